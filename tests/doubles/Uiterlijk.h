#pragma once

#include "Twips.h"

#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

// How a control looks, as one text a table of cases can name: the letter, and for a label its text
// colour and alignment, e.g. "Arial 15.75 vet schuin #0000ff midden".
inline QString uiterlijk(const QWidget* w)
{
    const QFont f = w->font();
    QStringList delen{f.family(), QString::number(f.pointSizeF())};
    if (f.bold())
        delen << QStringLiteral("vet");
    if (f.italic())
        delen << QStringLiteral("schuin");
    if (f.underline())
        delen << QStringLiteral("onderlijnd");
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        delen << l->palette().color(QPalette::WindowText).name();
        const Qt::Alignment a = l->alignment() & Qt::AlignHorizontal_Mask;
        delen << (a == Qt::AlignHCenter ? QStringLiteral("midden")
                  : a == Qt::AlignRight ? QStringLiteral("rechts")
                                        : QStringLiteral("links"));
    }
    return delen.join(QLatin1Char(' '));
}

// A table of controls with their place in twips and their look, checked against a screen.
namespace Plaatsen {
inline void kolommen()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QRect>("plaats");
    QTest::addColumn<QString>("uiterlijk"); // empty: only the place counts (pictures, text boxes)
}

inline void rij(const char* naam, int x, int y, int w, int h, const char* uiterlijk)
{
    QTest::newRow(naam) << QString::fromLatin1(naam) << Twips::rect(x, y, w, h) << QString::fromLatin1(uiterlijk);
}

// Checks the control of the current row on `scherm`.
inline void controleer(const QWidget* scherm)
{
    QFETCH(QString, naam);
    QFETCH(QRect, plaats);
    QFETCH(QString, uiterlijk);
    auto* w = scherm->findChild<QWidget*>(naam);
    QVERIFY(w);
    QCOMPARE(w->geometry(), plaats);
    if (!uiterlijk.isEmpty())
        QCOMPARE(::uiterlijk(w), uiterlijk);
}
} // namespace Plaatsen
