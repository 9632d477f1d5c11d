#pragma once

#include <string>
#include <string_view>

// Text from outside (an argument, an environment variable) as it may be shown on a terminal: UTF-8
// stays as it is, but control characters, bytes that are no UTF-8, and the backslash and double quote
// that would make it ambiguous between quotes, are written as C escapes (\n, \x1b, \u009b, \\, \").
// An escape sequence in the text is then shown instead of obeyed.
std::string zichtbaar(std::string_view tekst);
