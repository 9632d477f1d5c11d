/*
 * Draws one child's figures on a single A4 page, from top to bottom: a heading and the period, the
 * panel of the screen view, and a foot line with the date. The heights of the text lines decide
 * how much room is left for the panel, so they are measured first.
 */
#include "Rapport.h"

#include "KindPaneel.h"
#include "Opmaak.h"

#include <QLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

bool Rapport::schrijf(const Overzicht& o, const QString& bestand, QDate gemaakt)
{
    QPdfWriter pdf(bestand);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // With 15 mm on either side 180 mm of width remains, about 680 units at 96 per inch.
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // In the screen's own units, so that the panel's fonts and sizes keep their proportions.
    pdf.setResolution(96);
    pdf.setTitle(QStringLiteral("Voortgang van %1").arg(o.speler));
    pdf.setCreator(QStringLiteral("Reken-uil"));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    const QRect vlak = pdf.pageLayout().paintRectPixels(pdf.resolution());
    // The painter's origin lies at the corner inside the margins, so the page is counted from 0,
    // 0.
    const QRect pagina(0, 0, vlak.width(), vlak.height());
    p.setPen(Kleur::marine);
    p.setFont(arial(16));
    const QFontMetrics kop(p.font());
    p.drawText(QRect(0, 0, pagina.width(), kop.height()), Qt::AlignLeft,
               QStringLiteral("Reken-uil: hoe gaat het rekenen?"));
    p.setFont(arial(11, false));
    const QFontMetrics regel(p.font());
    const QString periode = QStringLiteral("Periode: %1, van %2 tot en met %3.")
                                .arg(Tijdvakken::naam(o.periode), Tijdvakken::datum(o.van), Tijdvakken::datum(o.tot));
    p.drawText(QRect(0, kop.height() + 4, pagina.width(), regel.height()), Qt::AlignLeft, periode);
    const int boven = kop.height() + regel.height() + 16;
    const int onder = regel.height() + 8;

    KindPaneel paneel;
    // Showing the panel makes it lay itself out as on the screen, while this attribute keeps a
    // window from appearing.
    paneel.setAttribute(Qt::WA_DontShowOnScreen);
    paneel.resize(pagina.width(), pagina.height() - boven - onder);
    paneel.show();
    paneel.toon(o);
    // The layout must be settled after the figures are in and before drawing, as no event loop
    // runs in between.
    paneel.layout()->activate();
    paneel.render(&p, QPoint(0, boven), QRegion(), QWidget::DrawChildren);

    p.setPen(Kleur::marine);
    p.setFont(arial(9, false));
    p.drawText(QRect(0, pagina.height() - regel.height(), pagina.width(), regel.height()), Qt::AlignLeft,
               QStringLiteral("Gemaakt op %1 met Reken-uil.").arg(Tijdvakken::datum(gemaakt)));
    return p.end();
}
