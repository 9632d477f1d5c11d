#include "Bedieningen.h"

#include "Twips.h"
#include "Variant.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

QFont arial(double punten, bool vet, bool onderlijnd)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punten);
    f.setBold(vet);
    f.setUnderline(onderlijnd);
    return f;
}

namespace {
template <typename T> T* maak(QWidget* ouder, const QString& naam)
{
    auto* w = new T(ouder);
    w->setObjectName(naam);
    // Moves over a control never count as moves over the bare window.
    w->setAttribute(Qt::WA_NoMousePropagation);
    return w;
}

// A label that sizes itself to its text, placed at (x, y) twips.
QLabel* tekst(QWidget* ouder, const QString& naam, const QString& t, int x, int y, const QFont& f,
              const QColor& kleur)
{
    auto* l = maak<QLabel>(ouder, naam);
    l->setFont(f);
    zetKleur(l, kleur);
    l->setText(t);
    l->move(Twips::point(x, y));
    l->adjustSize();
    return l;
}

QLabel* vak(QWidget* ouder, const QString& naam, const QString& t, int x, int y, int w, int h, const QFont& f,
            const QColor& kleur, Qt::Alignment a = Qt::AlignHCenter | Qt::AlignTop)
{
    auto* l = maak<QLabel>(ouder, naam);
    l->setFont(f);
    zetKleur(l, kleur);
    l->setAlignment(a);
    l->setText(t);
    l->setGeometry(Twips::rect(x, y, w, h));
    return l;
}

QFrame* rechthoek(QWidget* ouder, const QString& naam, int x, int y, int w, int h, const QColor& vul,
                  const QString& rand = {})
{
    auto* f = maak<QFrame>(ouder, naam);
    f->setGeometry(Twips::rect(x, y, w, h));
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; %3 }").arg(naam, vul.name(), rand));
    return f;
}

QString arrayNaam(const char* naam, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(naam)).arg(i); }
} // namespace

void zetKleur(QWidget* w, const QColor& kleur)
{
    QPalette p = w->palette();
    if (p.color(QPalette::WindowText) == kleur && p.color(QPalette::Text) == kleur)
        return;
    p.setColor(QPalette::WindowText, kleur);
    p.setColor(QPalette::Text, kleur);
    p.setColor(QPalette::ButtonText, kleur);
    w->setPalette(p);
}

void zetKnopKleur(QPushButton* knop, const QColor& kleur)
{
    if (knop->property("kleur").value<QColor>() == kleur)
        return;
    knop->setProperty("kleur", kleur);
    knop->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: black; border: 2px outset #d0d0a0; }"
                                       "QPushButton:disabled { color: #808080; }"
                                       "QPushButton:focus { border: 3px solid #0000ff; }")
                            .arg(kleur.name()));
}

Bedieningen Bedieningen::bouw(QWidget* s, const Variant& v)
{
    Bedieningen b{};
    const QFont instructie = arial(15.75);
    b.Label4 = tekst(s, QStringLiteral("Label4"), QStringLiteral("Doe je best en los zoveel mogelijk sommen op."), 240,
                     120, instructie, Kleur::marine);
    b.lblWoord2 = tekst(s, QStringLiteral("lblWoord2"), QStringLiteral("Eerst klik je op een vraagteken."), 240, 480,
                        instructie, Kleur::marine);
    b.Label1 = tekst(s, QStringLiteral("Label1"), QStringLiteral("Klik daarna op het juiste cijfer (gele knopjes)."),
                     240, 840, instructie, Kleur::marine);

    const QFont cijfer = arial(48);
    for (int i = 0; i < 2 * v.n; ++i) {
        const int y = i < v.n ? 1200 : 2280;
        auto* l = vak(s, arrayNaam("lblGetal1", i), QStringLiteral("0"), v.kolomX(i % v.n), y, 615, 975, cijfer,
                      Kleur::marine);
        l->setCursor(Qt::PointingHandCursor);
        b.lblGetal1.append(l);
    }
    for (int j = 0; j <= v.n; ++j)
        b.lblGetal3.append(
            vak(s, arrayNaam("lblGetal3", j), QStringLiteral("0"), v.resultaatX(j), 3600, 615, 975, cijfer, Kleur::rood));
    b.lblOperand = vak(s, QStringLiteral("lblOperand"), QStringLiteral("+"), v.plusX, 2280, 615, 975, cijfer, Kleur::rood);
    // The bar is 8 pixels thick, centred on its y.
    b.Line1 = maak<QLabel>(s, QStringLiteral("Line1"));
    b.Line1->setGeometry(Twips::toPx(v.lijnVan), Twips::toPx(3480) - 4, Twips::toPx(v.lijnTot - v.lijnVan), 8);
    b.Line1->setStyleSheet(QStringLiteral("background: %1;").arg(Kleur::rood.name()));

    b.Label8 = tekst(s, QStringLiteral("Label8"), QStringLiteral("Je punten :"), 9480, 1440, arial(15.75, true, true),
                     Kleur::rood);
    b.lblScore = tekst(s, QStringLiteral("lblScore"), QStringLiteral("0"), 9720, 1800, arial(27.75), Kleur::rood);
    b.lblScore->setAlignment(Qt::AlignCenter);

    b.imgAnimGif0 = maak<QLabel>(s, QStringLiteral("imgAnimGif(0)"));
    b.imgAnimGif0->setGeometry(Twips::rect(9120, 2640, 2370, 2865));
    b.imgAnimGif0->setScaledContents(true);
    b.imgAnimGif0->hide();

    b.shp01 = rechthoek(s, QStringLiteral("shp01"), 240, 5400, 11535, 1935, Kleur::teal,
                        QStringLiteral("border: 3px solid %1;").arg(Kleur::lichtgeel.name()));
    b.Frame1 = rechthoek(s, QStringLiteral("Frame1"), 360, 5520, 11295, 1215, Kleur::teal);
    const QFont knopFont = arial(36);
    for (int d = 0; d <= 9; ++d) {
        auto* k = maak<QPushButton>(b.Frame1, arrayNaam("cmdCijfer", d));
        k->setText(QString::number(d));
        k->setFont(knopFont);
        k->setGeometry(Twips::rect(360 + 1080 * d, 120, 885, 915));
        k->setMouseTracking(true);
        k->setFocusPolicy(Qt::NoFocus);
        zetKnopKleur(k, Kleur::geel);
        k->setEnabled(false);
        b.cmdCijfer.append(k);
    }

    const QFont zin = arial(15.75), getal = arial(21.75);
    b.lbl04 = tekst(s, QStringLiteral("lbl04"), QString(), 480, 6840, zin, Kleur::geel);
    b.lbl04->setAlignment(Qt::AlignRight | Qt::AlignTop);
    b.lblScore2 = tekst(s, QStringLiteral("lblScore2"), QStringLiteral("0"), 3060, 6720, getal, Kleur::cyaan);
    b.lbl01 = tekst(s, QStringLiteral("lbl01"), QString(), 3840, 6840, zin, Kleur::geel);
    b.lblScore3 = tekst(s, QStringLiteral("lblScore3"), QStringLiteral("0"), 9720, 6720, getal, Kleur::cyaan);
    b.lbl03 = tekst(s, QStringLiteral("lbl03"), QString(), 10560, 6840, zin, Kleur::geel);

    b.shp1 = rechthoek(s, QStringLiteral("shp1"), 240, 7440, 5175, 855, Kleur::lichtgeel);
    const struct {
        QLabel* Bedieningen::*veld;
        const char* naam;
        const char* tip;
        const char* beeld;
    } knoppen[] = {
        {&Bedieningen::imgInfo, "imgInfo", "INFO : over KLAVER", "tb_info"},
        {&Bedieningen::imgMuziek, "imgMuziek", "MUZIEK : aan / uit", "tb_muziek"},
        {&Bedieningen::imgMuziek2, "imgMuziek2", "ACHTERGRONDMUZIEK wisselen", "tb_muziek2"},
        {&Bedieningen::imgHelp, "imgHelp", "HELP : Uitleg", "tb_help"},
        {&Bedieningen::imgScores, "imgScores", "Het PUNTENBORD tonen", "tb_scores"},
        {&Bedieningen::imgInstellen, "imgInstellen", "INSTELLINGEN", "tb_instellen"},
        {&Bedieningen::imgSluiten, "imgSluiten", "AFSLUITEN", "tb_sluiten"},
    };
    int x = 360;
    for (const auto& k : knoppen) {
        auto* l = maak<QLabel>(s, QLatin1String(k.naam));
        l->setGeometry(Twips::rect(x, 7560, 630, 630));
        l->setToolTip(QString::fromUtf8(k.tip));
        l->setPixmap(QPixmap(QStringLiteral(":/ui/%1.png").arg(QLatin1String(k.beeld))));
        l->setScaledContents(true);
        l->setCursor(Qt::PointingHandCursor);
        b.*(k.veld) = l;
        x += 720;
    }

    b.fraInstellen = maak<QGroupBox>(s, QStringLiteral("fraInstellen"));
    b.fraInstellen->setTitle(QStringLiteral("Instellingen"));
    b.fraInstellen->setGeometry(Twips::rect(2880, 4920, 2535, 2415));
    b.fraInstellen->setFont(arial(12));
    b.fraInstellen->setStyleSheet(QStringLiteral("QGroupBox { background: %1; border: 1px solid #808080; "
                                                 "margin-top: 0px; padding-top: 8px; }"
                                                 "QGroupBox::title { color: %2; subcontrol-origin: padding; "
                                                 "left: 8px; top: -2px; }")
                                      .arg(Kleur::lichtgeel.name(), Kleur::rood.name()));
    b.Label2 = vak(b.fraInstellen, QStringLiteral("Label2"), QStringLiteral("Kies getallen met :"), 240, 360, 2175, 375,
                   arial(12), Kleur::blauw, Qt::AlignLeft | Qt::AlignTop);
    const int optY[] = {720, 1080, 1440}, optW[] = {1455, 1335, 1335};
    for (int k = 0; k < 3; ++k) {
        auto* o = maak<QRadioButton>(b.fraInstellen, arrayNaam("optAantalCijfers", k));
        o->setText(QStringLiteral("%1 cijfers").arg(k + 3));
        o->setFont(arial(12));
        zetKleur(o, Kleur::donkerrood);
        o->setGeometry(Twips::rect(240, optY[k], optW[k], 255));
        b.optAantalCijfers.append(o);
    }
    b.cmdSluiten = maak<QPushButton>(b.fraInstellen, QStringLiteral("cmdSluiten"));
    b.cmdSluiten->setText(QStringLiteral("Sluiten"));
    b.cmdSluiten->setFont(arial(15.75, false));
    b.cmdSluiten->setGeometry(Twips::rect(720, 1800, 1095, 495));
    b.cmdSluiten->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px outset #a0d0d0; }")
                                    .arg(Kleur::cyaan.name()));
    b.fraInstellen->hide();
    return b;
}
