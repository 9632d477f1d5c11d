#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The program's settings, read once at the start and handed to whoever needs them; nothing else reads
// a settings file. First the system-wide files that a school lays on every computer of a room, then
// the user's own file, then the environment: a later one wins key by key, except that a key under
// [beheer] in a system file holds for every user of that computer.
// A file is a small INI text: [groep] lines, sleutel=waarde lines, comments after # or ;. A line that
// is no sleutel=waarde leaves out its whole group of that file: it may be a connection string written
// without its key, and what stands around it was perhaps meant otherwise. Whatever is left out, and
// why, is said in one line each.
class Configuratie {
public:
    struct Waarde {
        QString tekst; // null when nothing sets the key
        QString bron;  // the file it stands in, or the environment variable
        bool gezet() const { return !tekst.isNull(); }
    };

    // No file and no environment: every setting as it is by default.
    Configuratie() = default;
    // The files ProgramFolder names, and this process's environment.
    static Configuratie lees();
    // The pieces, for tests: the system files most important first, as XDG_CONFIG_DIRS lists their
    // folders; the user's file (empty: none).
    static Configuratie lees(const QStringList& systeem, const QString& gebruiker, const QProcessEnvironment& omgeving);

    // The value of `sleutel` under [groep], names in any case.
    Waarde waarde(const QString& groep, const QString& sleutel) const;
    // One line for each file, line or value that was left out, and why.
    const QStringList& meldingen() const { return meldingen_; }

    // [klas] leerlingen: the class list's file, absolute: ~/ in the home folder, a name without a
    // folder beside the file that named it. Empty when none is named.
    QString klasLijst() const;
    // [beheer] poort: whether the adults' gate is asked before the view opens from the menu entry.
    bool poort() const { return poort_; }
    // [beheer] voortgang: whether the game itself may open the view.
    bool voortgangInSpel() const { return voortgangInSpel_; }
    // [voortgang] bewaren: how many months the record keeps what was answered; none when unset.
    std::optional<int> bewarenMaanden() const { return bewaren_; }

    // The environment variables that stand for a key: REKENUIL_KLAS for [klas] verbinding.
    struct Variabele {
        const char* naam;
        const char* groep;
        const char* sleutel;
    };
    static const Variabele variabelen[1];
    // A settings file is a few lines; anything much larger is none.
    static constexpr qint64 maxBytes = 64 * 1024;
    static constexpr int maxMaanden = 1200;

private:
    void leesBestand(const QString& pad, bool systeem);
    void zet(const QString& groep, const QString& sleutel, const Waarde& w, bool systeem);
    void ontleed();

    QHash<QString, Waarde> waarden_; // by "groep/sleutel" in lower case
    QSet<QString> vast_;             // the [beheer] keys a system file set
    QStringList meldingen_;
    bool poort_ = true;
    bool voortgangInSpel_ = true;
    std::optional<int> bewaren_;
};
