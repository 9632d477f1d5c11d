#include "Opdrachtregel.h"

#include "Zichtbaar.h"

#include <ostream>
#include <string_view>

namespace {
constexpr std::string_view uitleg =
    "Gebruik: rekenuil [--help | --version]\n"
    "\n"
    "Reken-uil is een rekenspel voor jonge kinderen: optellen onder elkaar, met getallen\n"
    "van drie, vier of vijf cijfers. Het spel zelf krijgt geen argumenten: start het zo,\n"
    "of uit het menu Onderwijs van het bureaublad.\n"
    "\n"
    "  --help      deze uitleg\n"
    "  --version   het versienummer\n"
    "\n"
    "De vijf beste resultaten staan in $XDG_DATA_HOME/rekenuil/Rekenuil.sco\n"
    "(meestal ~/.local/share/rekenuil/Rekenuil.sco); wie het spel uit de map met\n"
    "Beeld, Geluid en Data start, vindt ze in Data/Rekenuil.sco naast het programma.\n";

enum class Vraag { Uitleg, Versie, Onbekend };

Vraag lees(std::string_view argument)
{
    if (argument == "--help" || argument == "-h")
        return Vraag::Uitleg;
    if (argument == "--version")
        return Vraag::Versie;
    return Vraag::Onbekend;
}
} // namespace

std::optional<int> Opdrachtregel::verwerk(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    if (argc <= 1)
        return std::nullopt;
    for (int i = 1; i < argc; ++i) {
        if (lees(argv[i]) == Vraag::Onbekend) {
            err << "rekenuil: onbekend argument \"" << zichtbaar(argv[i]) << "\"; het spel krijgt geen argumenten "
                << "(zie rekenuil --help)" << std::endl;
            return 2;
        }
    }
    if (lees(argv[1]) == Vraag::Uitleg)
        out << uitleg;
    else
        out << "Reken-uil " REKENUIL_VERSION "\n";
    // An answer that could not be written (a full disk, a closed pipe) is a failure.
    out.flush();
    return out ? 0 : 1;
}
