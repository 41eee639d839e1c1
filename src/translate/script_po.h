#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "translate/script_entries.h"

namespace mf {

// What the header entry of a translation's PO file says (UTF-8). Empty
// fields are written empty.
struct PoHeader {
    std::string project_id;      // Project-Id-Version
    std::string report_bugs_to;  // Report-Msgid-Bugs-To
    std::string created;         // POT-Creation-Date, "2024-05-01 12:00+0000"
    std::string revised;         // PO-Revision-Date
    std::string translator;      // Last-Translator
    std::string language_team;   // Language-Team
    std::string language;        // Language
};

// The entries as a UTF-8 gettext PO file: a header entry, then one message
// per entry with msgctxt the entry number, msgid the original and msgstr the
// translation, each with a line break after every "(return)" inside it; the
// portrait and the coloured flag as extracted comments ("#. portrait:
// Tamsel", "#. coloured: Yes"), the entry as a reference ("#: script:12"),
// "#, fuzzy" where marked, the notes as translator comments. An entry with
// an empty original is left out: a message with an empty msgid is the
// header's place. Without `header`, the header is a template's, for a
// language not chosen yet. Refuses a text that holds a NUL.
Result<std::string> script_po(std::span<const ScriptEntry> entries,
                              const PoHeader* header = nullptr);

// A template (POT) of the entries: every msgstr empty, no translator
// comments and no fuzzy flags; the header names the project and when it
// was created, and leaves the translator's fields to the translator. The
// same entries and header give the same bytes.
Result<std::string> script_pot(std::span<const ScriptEntry> entries, const PoHeader& header);

// Entries from the text of a PO file, read by libgettextpo, with the
// header's Language. Obsolete messages are skipped; fuzzy ones are kept,
// marked. A line break right after a "(return)" is taken out, so that both
// ways of writing it read alike, and any other line break is a "(return)".
// A UTF-8 byte order mark at the start is skipped. Refuses what the library
// finds wrong (all of it, with lines), a charset other than UTF-8, and a
// message without an entry number in its msgctxt. Texts that are not
// UTF-8, or that hold a NUL, become faults of their entry.
Result<ScriptFile> parse_script_po(std::string_view text);

}  // namespace mf
