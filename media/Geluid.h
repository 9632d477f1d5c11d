#pragma once

#include <QByteArray>
#include <QString>

// A sound effect lasts a second or two; a file far larger than that is not held in memory.
inline constexpr qint64 maxGeluidBytes = 16LL << 20;

// Reads the sound effect `name` from the Geluid folder beside the program, whole and unchanged,
// so that a click can play it from memory. Only a regular file is read (a FIFO in its place would
// hang the screen). A wave header whose rate or length no sound effect has counts as a failure.
// Returns empty bytes on any failure; tells nobody.
QByteArray LaadGeluid(const QString& name);
