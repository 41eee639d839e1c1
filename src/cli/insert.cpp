/*
 * Puts a JSON script into a ROM: it checks the paths, loads the ROM, reads the script, has
 * insert_script combine it with the ROM's entries and hands the result to save_rows. Each step
 * returns on failure, so save_rows is reached only after the others have succeeded.
 */
#include "cli/commands.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/save_rows.h"
#include "cli/script_insert.h"
#include "common/text_file.h"

namespace mf::cli {

int run_insert(const InsertArgs& args, std::ostream& out, std::ostream& err) {
    // Both path checks come before any loading, so mixed-up arguments get a usage error and not a
    // complaint about a file's contents.
    if (same_file(args.rom, args.script)) {
        return usage_fail(err, "SCRIPT.json " + in_quotes(args.script) + " is the ROM " +
                                   in_quotes(args.rom) + "; name the JSON script to insert");
    }
    // An empty output names no file and is not compared.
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
    std::size_t taken = 0;
    auto entries = insert_script(loaded->entries, *json, args.script, &taken);
    if (!entries) {
        return fail(err, nothing_written(entries.error()), "mftext lint lists them");
    }
    return save_rows({args.rom, args.output, args.fix_checksum}, *entries, taken, *loaded,
                     args.script, out, err, "mftext lint lists them");
}

}  // namespace mf::cli
