#pragma once

#include <QString>

class Configuratie;

// Where the class record goes: a libpq connection string or service name, from REKENUIL_KLAS or
// from the line `verbinding=` under [klas] in the settings. Without either the class record is off.
// Passwords belong in libpq's own ~/.pgpass or pg_service.conf, never in our file: a connection
// string that holds one is refused.
struct KlasInstelling {
    QString verbinding; // empty: no class record
    QString melding;    // one line when the configuration could not be used; the game plays on

    bool aan() const { return !verbinding.isEmpty(); }

    // What the settings say.
    static KlasInstelling uit(const Configuratie& configuratie);
};
