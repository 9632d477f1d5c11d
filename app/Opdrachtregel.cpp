/*
 * Handles the command line in two passes. The first turns the words into a Vraag through lees,
 * steps over the values that belong to an option, and refuses with status 2 at the first word that
 * does not fit. The second looks at argv[1] alone: it either fills keuze and returns nothing, or
 * prints the help or the version. Options with values must come first and with an exact argc, and
 * the second pass relies on that when it reads argv[2] and argv[3] without checking again.
 */
#include "Opdrachtregel.h"

#include "Zichtbaar.h"

#include <ostream>
#include <string_view>

namespace {
constexpr std::string_view uitleg =
    "Gebruik: rekenuil [--help | --version | --voortgang | --export-voortgang BESTAND |\n"
    "                   --rapport NAAM BESTAND.pdf | --rapport-klas BESTAND.pdf |\n"
    "                   --klas-init | --klas-opruimen | --klas-wis NAAM [--ja]]\n"
    "\n"
    "Reken-uil is een rekenspel voor jonge kinderen: optellen onder elkaar, met getallen\n"
    "van drie, vier of vijf cijfers. Het spel zelf krijgt geen argumenten: start het zo,\n"
    "of uit het menu Onderwijs van het bureaublad.\n"
    "\n"
    "  --help      deze uitleg\n"
    "  --version   het versienummer\n"
    "  --voortgang de voortgang van de kinderen bekijken (voor ouders en leerkrachten)\n"
    "  --export-voortgang BESTAND\n"
    "              elk antwoord bewaren als CSV-bestand voor een rekenblad (puntkomma's,\n"
    "              UTF-8); een bestaand bestand met die naam wordt vervangen\n"
    "  --rapport NAAM BESTAND.pdf\n"
    "              een pagina (A4, PDF) over de laatste 30 dagen van één kind maken\n"
    "  --rapport-klas BESTAND.pdf\n"
    "              een pagina (A4, PDF) met de hele klas over de laatste 30 dagen maken,\n"
    "              uit de klasdatabase\n"
    "  --klas-init de tabellen van de klasdatabase op de PostgreSQL-server maken\n"
    "  --klas-opruimen\n"
    "              uit de klasdatabase verwijderen wat ouder is dan bewaren= (maanden)\n"
    "              onder [voortgang] in rekenuil.conf\n"
    "  --klas-wis NAAM [--ja]\n"
    "              alles van één kind uit de klasdatabase verwijderen (hoofdletters en\n"
    "              accenten tellen niet); --ja: zonder het eerst te vragen\n"
    "\n"
    "De vijf beste resultaten staan in $XDG_DATA_HOME/rekenuil/Rekenuil.sco\n"
    "(meestal ~/.local/share/rekenuil/Rekenuil.sco); wie het spel uit de map met\n"
    "Beeld, Geluid en Data start, vindt ze in Data/Rekenuil.sco naast het programma.\n"
    "De voortgang staat ernaast, in voortgang.sqlite. Ze verlaat de computer alleen\n"
    "als er een klasdatabase is ingesteld: REKENUIL_KLAS of verbinding= onder [klas] in\n"
    "$XDG_CONFIG_HOME/rekenuil/rekenuil.conf (zie man rekenuil).\n";

enum class Vraag { Uitleg, Versie, Voortgang, Export, Rapport, RapportKlas, KlasInit, KlasOpruimen, KlasWis, Onbekend };

// Compares whole words, case included, so --Help and --voortgang=x both come out as Onbekend.
// Position and number of values are left to verwerk.
Vraag lees(std::string_view argument)
{
    if (argument == "--help" || argument == "-h")
        return Vraag::Uitleg;
    if (argument == "--version")
        return Vraag::Versie;
    if (argument == "--voortgang")
        return Vraag::Voortgang;
    if (argument == "--export-voortgang")
        return Vraag::Export;
    if (argument == "--rapport")
        return Vraag::Rapport;
    if (argument == "--rapport-klas")
        return Vraag::RapportKlas;
    if (argument == "--klas-init")
        return Vraag::KlasInit;
    if (argument == "--klas-opruimen")
        return Vraag::KlasOpruimen;
    if (argument == "--klas-wis")
        return Vraag::KlasWis;
    return Vraag::Onbekend;
}
} // namespace

// keuze may be null: the line is then checked and answered in the same way, with nothing filled
// in. After a refusal, the help or the version it is left untouched.
std::optional<int> Opdrachtregel::verwerk(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                          Keuze* keuze)
{
    // Also keeps argv[1] from being read when there is none; keuze stays as the caller made it, by
    // default Start::Spel.
    if (argc <= 1)
        return std::nullopt;
    for (int i = 1; i < argc; ++i) {
        const Vraag vraag = lees(argv[i]);
        // For --export-voortgang uit.csv argc is 3, and the extra step over argv[2] ends the loop,
        // so even a file called --help is taken as a name. With any other argc, or after another
        // option, the word falls through to the refusal below.
        if ((vraag == Vraag::Export || vraag == Vraag::RapportKlas) && i == 1 && argc == 3) {
            if (*argv[2] == '\0') {
                err << "rekenuil: " << argv[1] << " kreeg een lege bestandsnaam; geef de naam van het "
                    << (vraag == Vraag::Export ? "CSV" : "PDF") << "-bestand (zie rekenuil --help)" << std::endl;
                return 2;
            }
            ++i; // its file name
            continue;
        }
        // argc 4 is the program, the option, the name and the file: i goes from 1 to 3, and the
        // loop's own step ends it.
        if (vraag == Vraag::Rapport && i == 1 && argc == 4) {
            i += 2; // the name and the file
            continue;
        }
        // argv[3] is read only once argc is known to be 4. Setting i to argc ends the loop for
        // both lengths, with or without --ja.
        if (vraag == Vraag::KlasWis && i == 1 && (argc == 3 || (argc == 4 && std::string_view(argv[3]) == "--ja"))) {
            i = argc; // the name, and --ja
            continue;
        }
        // Reached when the accepted form did not match: no name, a last word other than --ja, too
        // many words, or another option in front, as in --help --klas-wis Jan.
        if (vraag == Vraag::KlasWis) {
            err << "rekenuil: --klas-wis vraagt een naam, en verder alleen --ja (zie rekenuil --help)" << std::endl;
            return 2;
        }
        if (vraag == Vraag::Rapport) {
            err << "rekenuil: --rapport vraagt een naam en een bestandsnaam, en verder niets (zie rekenuil --help)"
                << std::endl;
            return 2;
        }
        if (vraag == Vraag::Export || vraag == Vraag::RapportKlas) {
            err << "rekenuil: " << argv[i] << " vraagt één bestandsnaam, en verder niets (zie rekenuil --help)"
                << std::endl;
            return 2;
        }
        if (vraag == Vraag::Onbekend) {
            err << "rekenuil: onbekend argument \"" << zichtbaar(argv[i]) << "\"; het spel krijgt geen argumenten "
                << "(zie rekenuil --help)" << std::endl;
            return 2;
        }
    }
    // Options without a value pass the loop in any number, and the first one decides: --version
    // --help prints only the version.
    const Vraag eerste = lees(argv[1]);
    if (eerste == Vraag::Rapport) {
        if (keuze) {
            keuze->start = Keuze::Start::Rapport;
            keuze->naam = argv[2];
            keuze->bestand = argv[3];
        }
        return std::nullopt;
    }
    if (eerste == Vraag::RapportKlas) {
        if (keuze) {
            keuze->start = Keuze::Start::RapportKlas;
            keuze->bestand = argv[2];
        }
        return std::nullopt;
    }
    if (eerste == Vraag::KlasInit || eerste == Vraag::KlasOpruimen) {
        if (keuze)
            keuze->start = eerste == Vraag::KlasInit ? Keuze::Start::KlasInit : Keuze::Start::KlasOpruimen;
        return std::nullopt;
    }
    if (eerste == Vraag::KlasWis) {
        if (keuze) {
            keuze->start = Keuze::Start::KlasWis;
            keuze->naam = argv[2];
            // The count is enough here, since the loop let a fourth word through only when it was
            // --ja.
            keuze->ja = argc == 4;
        }
        return std::nullopt;
    }
    if (eerste == Vraag::Voortgang || eerste == Vraag::Export) {
        if (keuze) {
            keuze->start = eerste == Vraag::Voortgang ? Keuze::Start::Voortgang : Keuze::Start::Export;
            // argv[2] is read for Export alone; with just --voortgang it is the null pointer that
            // ends argv, which must not go into a std::string.
            keuze->bestand = eerste == Vraag::Export ? argv[2] : "";
        }
        return std::nullopt;
    }
    // Only Uitleg and Versie can still be here: the loop refused Onbekend, and the other choices
    // have returned.
    if (eerste == Vraag::Uitleg)
        out << uitleg;
    else
        out << "Reken-uil " REKENUIL_VERSION "\n";
    // An answer that could not be written (a full disk, a closed pipe) is a failure.
    out.flush();
    // The stream is tested after the flush, because text still in its buffer has not met the disk
    // or the pipe yet.
    return out ? 0 : 1;
}
