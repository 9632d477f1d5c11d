#pragma once

#include <iosfwd>
#include <optional>

// The command line. The game itself takes no arguments; --help and --version answer on the
// terminal without a display, before any window system is touched.
namespace Opdrachtregel {
// Nothing when the game should start; otherwise the exit status, after answering on out or err.
std::optional<int> verwerk(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
} // namespace Opdrachtregel
