#include "Rapport.h"

#include "KindPaneel.h"
#include "KlasTabel.h"
#include "Opmaak.h"

#include <QBuffer>
#include <QHeaderView>
#include <QLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTreeWidget>

#include <algorithm>

namespace {
// One A4 page with a head, a period line and the day it was made at the foot, above it what the
// record left out when there is something to say; `inhoud` draws the rest into the rectangle between
// them. Made in memory first: a name that cannot be written is refused before anything is drawn.
template <typename Inhoud>
CsvExport::Uitkomst pagina(const QString& bestand, const QString& titel, const QString& kopTekst,
                           const QString& periode, const QString& buiten, QDate gemaakt, Inhoud inhoud)
{
    CsvExport::Uitkomst u;
    u.melding = CsvExport::nietTeBewaren(bestand);
    if (!u.melding.isEmpty())
        return u;
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // In the screen's own units, so that the widgets' fonts and sizes keep their proportions.
    pdf.setResolution(96);
    pdf.setTitle(titel);
    pdf.setCreator(QStringLiteral("Reken-uil"));
    QPainter p;
    if (!p.begin(&pdf)) {
        u.melding = QStringLiteral("de pagina kan niet gemaakt worden; er is niets bewaard");
        return u;
    }
    const QRect vlak = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const QRect blad(0, 0, vlak.width(), vlak.height());
    p.setPen(Kleur::marine);
    p.setFont(arial(16));
    const QFontMetrics kop(p.font());
    p.drawText(QRect(0, 0, blad.width(), kop.height()), Qt::AlignLeft, kopTekst);
    p.setFont(arial(11, false));
    const QFontMetrics regel(p.font());
    p.drawText(QRect(0, kop.height() + 4, blad.width(), regel.height()), Qt::AlignLeft, periode);
    const int boven = kop.height() + regel.height() + 16;
    // What the record left out, in at most two lines above the foot.
    const int onder = (buiten.isEmpty() ? 1 : 3) * regel.height() + 8;
    p.save();
    inhoud(p, QRect(0, boven, blad.width(), blad.height() - boven - onder));
    p.restore();
    p.setPen(Kleur::marine);
    p.setFont(arial(9, false));
    if (!buiten.isEmpty())
        p.drawText(QRect(0, blad.height() - 3 * regel.height(), blad.width(), 2 * regel.height()),
                   Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, buiten);
    p.drawText(QRect(0, blad.height() - regel.height(), blad.width(), regel.height()), Qt::AlignLeft,
               QStringLiteral("Gemaakt op %1 met Reken-uil.").arg(Tijdvakken::datum(gemaakt)));
    if (!p.end()) {
        u.melding = QStringLiteral("de pagina kan niet gemaakt worden; er is niets bewaard");
        return u;
    }
    bytes.close();
    return CsvExport::bewaar(bestand, bytes.data());
}
} // namespace

CsvExport::Uitkomst Rapport::schrijf(const Overzicht& o, const QString& bestand, QDate gemaakt)
{
    const QString periode = QStringLiteral("Periode: %1, van %2 tot en met %3.")
                                .arg(Tijdvakken::naam(o.periode), Tijdvakken::datum(o.van), Tijdvakken::datum(o.tot));
    return pagina(bestand, QStringLiteral("Voortgang van %1").arg(o.speler),
                  QStringLiteral("Reken-uil: hoe gaat het rekenen?"), periode, o.buiten.zin(o.vanKlas), gemaakt,
                  [&o](QPainter& p, const QRect& vlak) {
                      KindPaneel paneel;
                      paneel.setAttribute(Qt::WA_DontShowOnScreen);
                      paneel.resize(vlak.size());
                      paneel.show();
                      paneel.toon(o);
                      paneel.layout()->activate();
                      paneel.render(&p, vlak.topLeft(), QRegion(), QWidget::DrawChildren);
                  });
}

CsvExport::Uitkomst Rapport::schrijfKlas(const Lezer::Lijst& klas, const QString& bestand, QDate gemaakt)
{
    // "Alles" begins with each child's first answer: the page names only its end.
    const QString periode =
        klas.periode == Tijdvakken::Periode::Alles
            ? QStringLiteral("Periode: %1, tot en met %2.")
                  .arg(Tijdvakken::naam(klas.periode), Tijdvakken::datum(gemaakt))
            : QStringLiteral("Periode: %1, van %2 tot en met %3.")
                  .arg(Tijdvakken::naam(klas.periode),
                       Tijdvakken::datum(Tijdvakken::van(klas.periode, gemaakt, QDate())), Tijdvakken::datum(gemaakt));
    return pagina(bestand, QStringLiteral("Voortgang van de klas"), QStringLiteral("Reken-uil: hoe rekent de klas?"),
                  periode, klas.buiten.zin(true), gemaakt, [&klas](QPainter& p, const QRect& vlak) {
                      KlasTabel tabel;
                      tabel.setAttribute(Qt::WA_DontShowOnScreen);
                      tabel.vul(klas);
                      QTreeWidget* boom = tabel.tabel();
                      // On paper no child is chosen and the order is the alphabet's.
                      boom->setCurrentItem(nullptr);
                      boom->clearSelection();
                      boom->header()->setSortIndicatorShown(false);
                      boom->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                      boom->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                      tabel.show();
                      // The whole table at its own size, made smaller only where a large class needs it.
                      boom->resize(tabel.nodigeBreedte(), 1 << 14);
                      int hoog = boom->header()->sizeHint().height() + 2 * boom->frameWidth();
                      for (int i = 0; i < boom->topLevelItemCount(); ++i)
                          hoog += boom->visualItemRect(boom->topLevelItem(i)).height();
                      const QSize maat(std::max(tabel.nodigeBreedte(), 1), std::max(hoog, 1));
                      boom->resize(maat);
                      const double schaal =
                          std::min({1.0, double(vlak.width()) / maat.width(), double(vlak.height()) / maat.height()});
                      p.translate(vlak.topLeft());
                      p.scale(schaal, schaal);
                      boom->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
                  });
}
