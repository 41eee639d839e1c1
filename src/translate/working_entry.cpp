/*
 * Turns project entries into the entries the working ROM gets, passing each translation through
 * the character map.
 */
#include "translate/working_entry.h"

namespace mf {

Result<Entry> working_entry(const ProjectEntry& e, const CharMap& map) {
    Entry out = e.original;
    if (!e.translation) {
        return out;
    }
    auto text = mapped_markup(*e.translation, map);
    if (!text) {
        Error error = text.error();
        // mapped_markup sees only text and map, so the entry's number is added here.
        error.entry = e.original.number;
        return error;
    }
    out.portrait = e.portrait;
    out.colour = e.colour;
    out.text = std::move(*text);
    return out;
}

WorkingScript working_script(const Project& project) {
    WorkingScript out;
    out.entries.reserve(project.entries.size());
    for (const ProjectEntry& e : project.entries) {
        auto entry = working_entry(e, project.chars);
        if (entry) {
            out.entries.push_back(std::move(*entry));
        } else {
            out.refused.push_back(std::move(entry.error()));
            // The original fills the gap so that both lists keep the same index for an entry.
            out.entries.push_back(e.original);
        }
    }
    return out;
}

}  // namespace mf
