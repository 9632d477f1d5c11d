#pragma once

#include "HelpScroll.h"

#include <QFont>
#include <QHash>
#include <QStaticText>

class QPainter;

// Prints the help lines on a frame: each centred, in the colour of its height. A line keeps its
// layout while it crosses the pane, so a tick mostly just blits glyphs.
class RegelTekenaar {
public:
    explicit RegelTekenaar(const QFont& letter) : letter_(letter) {}

    // Lines eerste..laatste of the scroll, on a frame `breedte` pixels wide.
    void teken(QPainter& p, const HelpScroll& scroll, int eerste, int laatste, int breedte);
    // The lines were read anew: no layout is kept.
    void vergeet() { opmaak_.clear(); }

private:
    struct Opmaak {
        QStaticText tekst;
        qreal breedte; // with its spaces, also those at the end
    };
    QFont letter_;
    QHash<int, Opmaak> opmaak_; // by line number, for the lines of the last frame
};
