#pragma once

#include "KlasInstelling.h"

#include <iosfwd>
#include <optional>
#include <string>

// What the teacher does to the class database from the command line, with the owner's rights and
// without a display.
namespace Klasopdrachten {
// The class database's settings, or nothing after saying why there is none.
std::optional<KlasInstelling> ingesteld(const KlasInstelling& klas);
// Removes what is older than `maanden` months (0: the setting is missing, so nothing).
int opruimen(const QString& verbinding, int maanden, std::ostream& out);
// Removes every row of the child `naam`, spelt as the class list and the prompt accept it. Without
// `ja`, asks on `in` first, and only when `in` is a terminal.
int wis(const QString& verbinding, const std::string& naam, bool ja, bool terminal, std::istream& in,
        std::ostream& out);
} // namespace Klasopdrachten
