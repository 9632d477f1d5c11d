#include "frmScores.h"

#include "Opmaak.h"
#include "ProgramFolder.h"
#include "ScherpBeeld.h"
#include "ScoreBestand.h"
#include "ScoreBordToegang.h"
#include "Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int rijY(int r)
{
    return 1320 + 720 * r;
}

// A long name gets a smaller letter rather than losing its ends; one that still does not fit is
// cut with an ellipsis, and the whole name shows as the tool tip.
void toonNaam(QLabel* l, const QString& naam)
{
    QFont f = l->font();
    const double normaal = f.pointSizeF();
    for (double p = normaal; p >= 9.0; p -= 0.75) {
        f.setPointSizeF(p);
        if (QFontMetrics(f).horizontalAdvance(naam) <= l->width())
            break;
    }
    l->setFont(f);
    const QString getoond = l->fontMetrics().elidedText(naam, Qt::ElideRight, l->width());
    l->setText(getoond);
    l->setToolTip(getoond == naam ? QString() : naam);
}
} // namespace

frmScores::frmScores(QWidget* parent) : ZijScherm(QStringLiteral("frmScores"), Kleur::lichtoranje, parent)
{
    setWindowTitle(QStringLiteral("   DE BESTE RESULTATEN BIJ REKEN-UIL"));
    // Made first, so that everything else lies over it.
    imgHelp = Bouw::beeld(vlak(), QStringLiteral("imgHelp"), 240, 120, 11610, 8160);

    const QFont kop = arial(14.25);
    const QFont groot = arial(15.75);
    Bouw::vak(vlak(), Bouw::arrayNaam("lblNaam2", 5), QStringLiteral("Naam :"), 3360, 600, 2400, 360, groot,
              Kleur::rood);
    const struct {
        int i, x, y, w, h;
        const char* tekst;
    } koppen[] = {{0, 5880, 360, 1440, 720, "Aantal sommen"},
                  {1, 7320, 360, 1200, 720, "Aantal cijfers"},
                  {2, 8640, 600, 1080, 360, "Punten"}};
    for (const auto& k : koppen)
        Bouw::vak(vlak(), Bouw::arrayNaam("lblNaam2", k.i), QString::fromUtf8(k.tekst), k.x, k.y, k.w, k.h, kop,
                  Kleur::rood)
            ->setWordWrap(true);

    // The rows lie on a see-through layer over the backdrop, which a screen reader reads as one table;
    // it starts at the window's corner, so every row keeps its place.
    auto* tabel = Bouw::maak<QWidget>(vlak(), QStringLiteral("tblScores"));
    tabel->setGeometry(Twips::rect(0, 0, 9720, 4800));
    tabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    const char* rangen[Rijen] = {"Label2", "Label4", "Label5", "Label6", "Label7"};
    for (int r = 0; r < Rijen; ++r) {
        // Only the best result stands out, by its colour.
        const QColor& kleur = r == 0 ? Kleur::blauw : Kleur::marine;
        const int y = rijY(r);
        Bouw::vak(vlak(), QLatin1String(rangen[r]), QString::number(r + 1), 2280, y, 255, 375, groot, kleur,
                  Qt::AlignLeft | Qt::AlignTop);
        // Rows without a result stay empty.
        lblNaam[r] = Bouw::vak(tabel, Bouw::arrayNaam("lblNaam", r), {}, 2880, y, 2850, 360, groot, kleur);
        // A name is shown as written, even when it looks like markup.
        lblNaam[r]->setTextFormat(Qt::PlainText);
        lblWoorden[r] = Bouw::vak(tabel, Bouw::arrayNaam("lblWoorden", r), {}, 6240, y, 735, 375, groot, kleur);
        lblLetters[r] = Bouw::vak(tabel, Bouw::arrayNaam("lblLetters", r), {}, 7560, y, 735, 375, groot, kleur);
        lblScore[r] = Bouw::vak(tabel, Bouw::arrayNaam("lblScore", r), {}, 8640, y, 615, 375, groot, kleur,
                                Qt::AlignRight | Qt::AlignTop);
    }

    QList<ScoreBordToegang::Rij> rijen;
    for (int r = 0; r < Rijen; ++r)
        rijen.append({lblNaam[r], lblWoorden[r], lblLetters[r], lblScore[r]});
    ScoreBordToegang::zet(tabel, rijen,
                          {QStringLiteral("Naam"), QStringLiteral("Aantal sommen"), QStringLiteral("Aantal cijfers"),
                           QStringLiteral("Punten")});

    const struct {
        int x1, y1, x2, y2;
    } lijnen[] = {{2640, 720, 2640, 5160}, {5880, 480, 5880, 4800},  {7320, 480, 7320, 4800},
                  {8520, 480, 8520, 4800}, {2280, 1080, 9600, 1080}, {2280, 4800, 9720, 4800}};
    int i = 0;
    for (const auto& l : lijnen)
        Bouw::lijn(vlak(), Bouw::arrayNaam("Line", i++), l.x1, l.y1, l.x2, l.y2, Kleur::rood, 3);

    Label1 = Bouw::vak(vlak(), QStringLiteral("Label1"), QStringLiteral("Proficiat met je resultaat !"), 3480, 4920,
                       4695, 495, arial(18, true, false, true), Kleur::blauw);
    cmdSluiten = Bouw::knop(vlak(), QStringLiteral("cmdSluiten"), QStringLiteral("Sluiten"), 5040, 5400, 1455, 615,
                            arial(18, false), Kleur::zilver);
    connect(cmdSluiten, &QPushButton::clicked, this, &ZijScherm::sluit);
    zetSluitKnop(this, cmdSluiten);

    Form_Load();
}

void frmScores::Form_Load()
{
    // Without its backdrop the board still shows the results on its own colour.
    imgHelp->setPixmap(ScherpBeeld::laad(ProgramFolder::beeld(QStringLiteral("scores.gif"))));

    const QList<Resultaat> posities = leesScores(ProgramFolder::boardFile());
    for (int r = 0; r < Rijen && r < posities.size(); ++r) {
        const Resultaat& res = posities.at(r);
        // A position the file does not fill reads as an empty result: its row stays empty.
        if (res == Resultaat{})
            continue;
        toonNaam(lblNaam[r], res.naam);
        lblWoorden[r]->setText(QString::number(res.sommen));
        lblLetters[r]->setText(QString::number(res.cijfers));
        lblScore[r]->setText(QString::number(res.punten));
    }
}
