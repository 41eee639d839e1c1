#pragma once

#include <string>
#include <string_view>

namespace mf {

// The text with a line break after every "(return)" that more text
// follows, so that PO editors show the game's lines as lines. None is
// added at the very end: gettext wants a msgid and its msgstr to end alike.
std::string with_return_breaks(std::string_view text);

// The text with the line break (LF or CR LF) right after each "(return)"
// taken out again; texts written either way read the same.
std::string without_return_breaks(std::string_view text);

// A text as a translation tool gave it, in markup: the line break after a
// "(return)" taken out, and every other line break (LF, CR LF or CR), as
// Enter in Poedit or Alt+Enter in a spreadsheet makes it, a "(return)".
std::string returns_of_line_breaks(std::string_view text);

}  // namespace mf
