#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "translate/script_entries.h"

namespace mf {

// The entries as a UTF-8 gettext PO file: a header entry, then one message
// per entry with msgctxt the entry number, msgid the original and msgstr the
// translation; the portrait and the coloured flag as extracted comments
// ("#. portrait: Tamsel", "#. coloured: Yes"), the notes as translator
// comments. An entry with an empty original is left out: a message with an
// empty msgid is the header's place. Refuses a text that holds a NUL.
Result<std::string> script_po(std::span<const ScriptEntry> entries);

// Entries from the text of a PO file, read by libgettextpo. Obsolete
// messages are skipped; fuzzy ones are kept, marked. Refuses what the
// library finds wrong (all of it, with lines), a charset other than UTF-8,
// and a message without an entry number in its msgctxt. Texts that are not
// Latin-1, or that hold a NUL, become faults of their entry.
Result<std::vector<ScriptEntry>> parse_script_po(std::string_view text);

}  // namespace mf
