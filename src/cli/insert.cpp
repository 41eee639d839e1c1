#include "cli/commands.h"
#include "cli/json_script.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/save_rows.h"
#include "common/text_file.h"

namespace mf::cli {
namespace {

constexpr const char* kNothingWritten = "; nothing was written";

std::string fault_message(const JsonScript& script, const std::string& file) {
    const EntryFault& first = script.faults.front();
    std::string message =
        in_quotes(file) + ", entry " + std::to_string(first.entry) + ": " + first.message;
    if (script.faults.size() > 1) {
        const std::size_t more = script.faults.size() - 1;
        message += " (and " + std::to_string(more) + (more == 1 ? " more fault" : " more faults") +
                   "; mftext lint lists them)";
    }
    return message + kNothingWritten;
}

}  // namespace

int run_insert(const InsertArgs& args, std::ostream& out, std::ostream& err) {
    if (!args.output.empty() && same_file(args.output, args.script)) {
        return usage_fail(err, "OUT " + in_quotes(args.output) + " is the script " +
                                   in_quotes(args.script) + "; name the ROM to write");
    }
    auto loaded = load_with_warnings(args.rom, err);
    if (!loaded) {
        return fail(err, loaded.error());
    }
    auto json = read_text_file(args.script);
    if (!json) {
        return fail(err, json.error());
    }
    auto script = parse_script_json(*json, args.script);
    if (!script) {
        Error error = script.error();
        error.message += kNothingWritten;
        return fail(err, error);
    }
    if (!script->faults.empty()) {
        return fail(err, fault_message(*script, args.script));
    }
    // Entries go where their numbers say; the rest keep the ROM's.
    std::vector<Entry> entries = loaded->entries;
    for (const Entry& given : script->entries) {
        if (given.number > entries.size()) {
            return fail(err, in_quotes(args.script) + ", entry " + std::to_string(given.number) +
                                 ": the ROM's script has only " + std::to_string(entries.size()) +
                                 " entries" + kNothingWritten);
        }
        Entry& entry = entries[given.number - 1];
        entry.portrait = given.portrait;
        entry.colour = given.colour;
        entry.text = given.text;
    }
    return save_rows({args.rom, args.output, args.fix_checksum}, entries, script->entries.size(),
                     *loaded, args.script, out, err);
}

}  // namespace mf::cli
