#pragma once

#include <QString>
#include <QStringList>

class Configuratie;

// The names of a class, from a plain text file with one name per line that the settings file names
// under [klas] as `leerlingen=` (see Configuratie::klasLijst). With a list, the name prompt offers these names as the
// child types, and a name typed whole takes the list's spelling, so that "Zoe" on one computer and "ZOË" on another are
// one child. Without a list the prompt is as it always was.
class KlasLijst {
public:
    KlasLijst() = default;
    // The names cleaned as a typed name is, in their order, each once; empty lines and lines that
    // start with # are no names.
    explicit KlasLijst(const QStringList& regels);

    struct Gelezen;
    // The list the settings name; no list when they name none. A list that cannot be read, or that is
    // not text, gives no list and one line that says why.
    static Gelezen lees(const Configuratie& configuratie);
    // The list in the regular file at `pad`: UTF-8 text, at most `maxNamen` names.
    static Gelezen leesBestand(const QString& pad);

    const QStringList& namen() const { return namen_; }
    bool leeg() const { return namen_.isEmpty(); }
    // The name on the list that `getypt` names, in the list's spelling; `getypt` itself when none does.
    QString kies(const QString& getypt) const;

    // What two spellings of one name share: without accents, without case, blanks at the ends gone
    // and runs of blanks as one; "Zoë", "zoe" and " ZOË" give the same, as do "ĳsbrand" and "IJSBRAND".
    static QString sleutel(const QString& naam);

    static constexpr int maxNamen = 1000;

private:
    QStringList namen_;
    QStringList sleutels_; // of namen_, index by index
};

struct KlasLijst::Gelezen {
    KlasLijst lijst;
    QString melding; // empty, or one line: the list that could not be used, and why
};
