#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// The command line. The game itself takes no arguments; --help and --version answer on the
// terminal without a display, before any window system is touched. --voortgang opens the parents'
// view instead of the game, --export-voortgang writes the learning record as CSV without a display,
// --rapport writes one child's page as a PDF, --rapport-klas the class's page from the class
// database, both without a display,
// --klas-init makes the class database's tables on the server, --klas-opruimen removes from it
// what is older than the school keeps, --klas-wis NAAM removes one child from it (--ja: without
// asking).
namespace Opdrachtregel {
struct Keuze {
    enum class Start { Spel, Voortgang, Export, Rapport, RapportKlas, KlasInit, KlasOpruimen, KlasWis };
    Start start = Start::Spel;
    std::string bestand; // for Export, Rapport and RapportKlas
    std::string naam;    // for Rapport and KlasWis: the child
    bool ja = false;     // for KlasWis: no question on the terminal
};
// Nothing when the program should start as `keuze` says; otherwise the exit status, after answering
// on out or err.
std::optional<int> verwerk(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                           Keuze* keuze = nullptr);
} // namespace Opdrachtregel
