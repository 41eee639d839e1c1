/*
 * Pairs the current entries with their loaded texts to make the rows that script files hold.
 */
#include "translate/script_entries.h"

#include "common/latin1.h"
#include "table/entry_cells.h"

namespace mf {

std::vector<ScriptEntry> script_entries(std::span<const Entry> entries,
                                        std::span<const Entry> loaded) {
    // With a `loaded` of another size the entries are compared with themselves, so every
    // translation comes out empty.
    const std::span<const Entry> base = loaded.size() == entries.size() ? loaded : entries;
    std::vector<ScriptEntry> out;
    out.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EntryCells cells = entry_cells(entries[i]);
        ScriptEntry e;
        e.number = entries[i].number;
        e.portrait = cells.portrait;
        e.coloured = cells.coloured;
        e.original = latin1_to_utf8(base[i].text);
        // An unchanged text leaves the translation empty, which marks the entry as untranslated.
        if (entries[i].text != base[i].text) {
            e.translation = latin1_to_utf8(entries[i].text);
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace mf
