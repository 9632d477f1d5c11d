#pragma once

#include "Resultaat.h"

#include <QList>
#include <QString>

// The score file: five results as 20 lines, each ended by CR LF, names in UTF-8.
//
// Bad files never crash and never cost a valid table: a missing file reads as five empty results and
// is created by the first result that qualifies; missing lines read as empty fields, a number line
// without digits as 0; only the first 20 lines are read. A file that is there but cannot be read is
// left alone. Only a regular file is opened, never in a way that waits (a FIFO in its place would
// hang the game). The table is rewritten only where it is a regular file of its own or absent: a
// symbolic link is read through but never written through or replaced, and a table without write
// permission for its owner, or in a folder without it, is locked, even for root. The rewrite goes to
// a new file in the same folder that then replaces the old one, so a crash or a full disk leaves the
// old table or the new one, never half of one; what an interrupted rewrite left behind goes at a
// later one. A result that could not be kept says why, so that the game can tell the child.

// What became of an offered result.
struct BewaarUitslag {
    enum class Staat { Bewaard, NietNodig, Mislukt } staat;
    QString reden; // when Mislukt: why, in short plain Dutch a parent understands, one sentence
};

// Offers `nieuw` to the score file at `path`: it enters when it has more points than at least one
// stored result (Bewaard), else nothing is written (NietNodig). An empty path means there is no
// home folder to keep a table in. Mislukt leaves whatever lies at the path as it was.
BewaarUitslag BewaarScore(const QString& path, const Resultaat& nieuw);

// The five positions of the score file at `path`, top row first.
QList<Resultaat> leesScores(const QString& path);
