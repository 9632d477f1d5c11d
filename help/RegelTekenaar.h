#pragma once

#include "HelpScroll.h"

#include <QFont>
#include <QHash>
#include <QStaticText>

class QFontMetricsF;
class QPainter;

// Prints the help lines on a frame: each centred, in the colour of its height. A line keeps its
// layout while it crosses the pane, so a tick mostly just blits glyphs.
class RegelTekenaar {
public:
    // Lines up to this length are laid out whole; of a longer one only the part that can reach the
    // pane, so that a line of any length costs about what a line across the pane does.
    static constexpr qsizetype MaxVolledig = 1000;

    explicit RegelTekenaar(const QFont& letter) : letter_(letter) {}

    // Lines eerste..laatste of the scroll, on a frame `breedte` pixels wide.
    void teken(QPainter& p, const HelpScroll& scroll, int eerste, int laatste, int breedte);
    // The lines were read anew: no layout is kept.
    void vergeet() { opmaak_.clear(); }

    // The part of `regel` that is drawn when the line is centred on a frame `breedte` pixels wide:
    // characters van..van+lengte, starting `links` pixels from the middle of the frame.
    struct Deel {
        qsizetype van;
        qsizetype lengte;
        qreal links;
    };
    static Deel deel(const QString& regel, const QFontMetricsF& maat, qreal breedte);

private:
    struct Opmaak {
        QStaticText tekst;
        qreal links;
    };
    QFont letter_;
    QHash<int, Opmaak> opmaak_; // by line number, for the lines of the last frame
};
