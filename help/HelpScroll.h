#pragma once

#include <QByteArray>
#include <QRgb>
#include <QStringList>

#include <functional>

// The help text scrolling up through the pane, without a window: where each line stands, its colour
// by height, which lines a frame needs, and when a pass ends and starts again from the bottom.
class HelpScroll {
public:
    static constexpr int MaxRegels = 3000;
    // The text's font size in points, taken as pixels for the spacing: lines stand 18 pixels apart.
    static constexpr int Punten = 12;
    static constexpr int Afstand = Punten + 6;

    // The lines of a help file: UTF-8, or Latin-1 when the bytes are not valid UTF-8; CR LF or LF
    // line ends; only the first MaxRegels lines.
    static QStringList leesTekst(const QByteArray& bytes);
    // The colour of a line whose top stands at y in the pane: white low down, turning blue as it
    // rises, black in the top 30 pixels.
    static QRgb kleur(int y);

    // The scroll's part of the load steps: the lines, the text just below a pane of `hoogte` pixels,
    // the close button hidden, unless there is nothing to scroll (a window without it could not close).
    void laad(QStringList regels, int hoogte);

    int AantalRegels() const { return static_cast<int>(HelpRegels.size()); }
    int H() const { return H_; }
    // Line k, counted from 1, and the top of it in the pane.
    const QString& regel(int k) const { return HelpRegels.at(k - 1); }
    int y(int k) const { return TekstY + k * Afstand; }

    // The lines whose glyphs, reaching from `boven` pixels above a line's top to `onder` below it, may
    // touch the pane: eerste..laatste, empty when eerste > laatste. Computed, whatever the length.
    struct Bereik {
        int eerste;
        int laatste;
    };
    Bereik teTekenen(int boven, int onder) const;

    // The end of a tick, after its frame is drawn. When the last line's top has passed 25 pixels above
    // the pane, the pass ends: the screen's load steps run again (they read the file and call laad, so
    // the text starts again just below the pane) and the close button shows from then on. Then the
    // text moves one pixel up.
    enum class Tik { Verder, NieuweRonde };
    Tik tik(const std::function<void()>& laadStappen);

    bool sluitKnop() const { return sluitKnop_; }

    // The top of the text block in the pane; line k stands at TekstY + 18 k.
    int TekstY = 0;

private:
    QStringList HelpRegels;
    int H_ = 0;
    bool sluitKnop_ = false;
};
