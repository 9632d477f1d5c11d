#pragma once

#include <QString>

// Where the class record goes: a libpq connection string or service name, from REKENUIL_KLAS or
// from the line `verbinding=` under [klas] in $XDG_CONFIG_HOME/rekenuil/rekenuil.conf. Without
// either the class record is off. Passwords belong in libpq's own ~/.pgpass or pg_service.conf,
// never in our file: a connection string that holds one is refused.
struct KlasInstelling {
    QString verbinding; // empty: no class record
    QString melding;    // one line when the configuration could not be used; the game plays on

    bool aan() const { return !verbinding.isEmpty(); }

    // Reads the environment and the file.
    static KlasInstelling lees();
    // The pieces, for tests: `omgeving` is REKENUIL_KLAS (null when unset), `bestand` the file.
    static KlasInstelling lees(const QString& omgeving, const QString& bestand);
    // $XDG_CONFIG_HOME/rekenuil/rekenuil.conf (only an absolute XDG_CONFIG_HOME counts), else
    // <home>/.config/rekenuil/rekenuil.conf; empty without either.
    static QString bestand();
};
