#pragma once

#include "Resultaat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>

class QIODevice;

// The five best results as the score file holds them, and the rule by which a new result enters.
// Knows the file format but opens no file: reading and writing go through a QIODevice or bytes.
class ScoreTabel {
public:
    static constexpr int Posities = 5;
    static constexpr int VeldenPerResultaat = 4;
    static constexpr int Regels = Posities * VeldenPerResultaat;
    // A longer line is cut here; the score file never needs more.
    static constexpr int MaxRegelLengte = 4096;

    ScoreTabel() = default;
    explicit ScoreTabel(const std::array<Resultaat, Posities>& rij) : rij_(rij) {}

    // Reads the first 20 lines of the device, line by line; a position it does not fill stays empty.
    static ScoreTabel lees(QIODevice& in);

    // How many stored results have strictly fewer points than `punten`.
    int lager(int punten) const;
    // Puts `nieuw` in the sixth place and orders the six with the exchange loop; the sixth falls off.
    // Does nothing and returns false when no stored result has fewer points.
    bool neemOp(const Resultaat& nieuw);

    // The 20 lines of the file, each ended by CR LF.
    QByteArray bytes() const;

    const Resultaat& positie(int nummer) const { return rij_.at(nummer - 1); }
    QList<Resultaat> posities() const { return QList<Resultaat>(rij_.begin(), rij_.end()); }

    // A number line: blanks dropped, then an optional sign and the decimal digits that follow;
    // anything after the digits is ignored, a line without digits counts as 0.
    static int leesGetal(QByteArrayView regel);
    // " 9 " for 9, "-9 " for -9.
    static QByteArray schrijfGetal(int getal);
    // A name line as UTF-8; a line that is not valid UTF-8 is taken as Latin-1.
    static QString leesNaam(QByteArrayView regel);
    static QByteArray schrijfNaam(const QString& naam);

private:
    std::array<Resultaat, Posities> rij_{};
};
