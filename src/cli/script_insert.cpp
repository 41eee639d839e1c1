/*
 * Merges the entries of a JSON script into a copy of the ROM's entries. Parse errors, faults in
 * entries and numbers past the end of the script each stop the merge, so the caller gets either a
 * whole script or an error.
 */
#include "cli/script_insert.h"

#include "cli/json_script.h"

namespace mf::cli {
namespace {

// Needs at least one fault in the script. With three faults, the message gives the first and adds
// "and 2 more faults".
Error first_fault(const JsonScript& script, const std::string& file) {
    const EntryFault& first = script.faults.front();
    Error error = file_error(ErrorKind::BadInput, file, first.message);
    error.entry = first.entry;
    if (script.faults.size() > 1) {
        const std::size_t more = script.faults.size() - 1;
        error.message += " (and " + std::to_string(more) +
                         (more == 1 ? " more fault" : " more faults") + "; mftext lint lists them)";
    }
    return error;
}

}  // namespace

Result<std::vector<Entry>> insert_script(const std::vector<Entry>& rom_entries,
                                         std::string_view json, const std::string& file,
                                         std::size_t* taken) {
    auto script = parse_script_json(json, file);
    if (!script) {
        return script.error();
    }
    if (!script->faults.empty()) {
        return first_fault(*script, file);
    }
    std::vector<Entry> entries = rom_entries;
    for (const Entry& given : script->entries) {
        if (given.number > entries.size()) {
            return Error{ErrorKind::BadInput,
                         "the ROM's script has only " + std::to_string(entries.size()) + " entries",
                         file,
                         given.number,
                         {}};
        }
        // Entry numbers start at 1, so entry 3 is at index 2. Only portrait, colour and text are
        // replaced; the other fields stay as the ROM has them.
        Entry& entry = entries[given.number - 1];
        entry.portrait = given.portrait;
        entry.colour = given.colour;
        entry.text = given.text;
    }
    if (taken) {
        *taken = script->entries.size();
    }
    return entries;
}

}  // namespace mf::cli
