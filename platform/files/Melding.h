#pragma once

#include <QString>

// The program's lines on stderr: "rekenuil: " and the line, and an indented technical detail below a
// Dutch line. Every such line is made here.
QString foutRegel(const QString& regel);
void meldFout(const QString& regel);
void meldDetail(const QString& detail);
