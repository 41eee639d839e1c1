#include "translate/script_entries.h"

namespace mf {

std::vector<ScriptEntry> script_entries(std::span<const Row> rows, std::span<const Row> loaded) {
    const std::span<const Row> base = loaded.size() == rows.size() ? loaded : rows;
    std::vector<ScriptEntry> entries;
    entries.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ScriptEntry e;
        e.number = i + 1;
        e.portrait = rows[i].portrait;
        e.coloured = rows[i].coloured;
        e.original = base[i].text;
        if (rows[i].text != base[i].text) {
            e.translation = rows[i].text;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace mf
