#pragma once

#include <QByteArray>
#include <QString>

// Reads the sound effect `name` from the Geluid folder beside the program, whole and unchanged,
// so that a click can play it from memory. Returns empty bytes on any failure; tells nobody.
QByteArray LaadGeluid(const QString& name);
