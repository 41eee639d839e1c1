#include "cli/commands.h"
#include "cli/json_script.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/save_rows.h"
#include "common/text_file.h"
#include "codec/encoder.h"
#include "rom/layout.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

constexpr const char* kNothingWritten = "; nothing was written";

// The save would refuse these too, but naming them by entry and file tells
// the user where to look in the JSON.
std::string encode_failures(const std::vector<Row>& rows, const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        auto e = StringtoMF(GetPortraitNumber(row.portrait), row.coloured, row.text);
        if (!e) {
            lines.push_back("entry " + std::to_string(i + 1) + ": " + from_core(e.error()).message);
        }
    }
    if (lines.empty()) {
        return {};
    }
    if (lines.size() == 1) {
        return in_quotes(file) + ": " + lines.front() + kNothingWritten;
    }
    std::string message = in_quotes(file) + ": " + std::to_string(lines.size()) +
                          " entries cannot be encoded" + kNothingWritten + ":";
    for (const auto& line : lines) {
        message += "\n  " + line;
    }
    return message;
}

std::string fault_message(const JsonScript& script, const std::string& file) {
    const EntryFault& first = script.faults.front();
    std::string message =
        in_quotes(file) + ": entry " + std::to_string(first.entry) + ": " + first.message;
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
        return fail(err, script.error().message + kNothingWritten);
    }
    if (script->rows.size() > kMaxStrings) {
        return fail(err, in_quotes(args.script) + " holds " + std::to_string(script->rows.size()) +
                             " entries; the ROM holds at most " + std::to_string(kMaxStrings) +
                             kNothingWritten);
    }
    if (!script->faults.empty()) {
        return fail(err, fault_message(*script, args.script));
    }
    if (auto failures = encode_failures(script->rows, args.script); !failures.empty()) {
        return fail(err, failures);
    }
    return save_rows({args.rom, args.output, args.fix_checksum}, script->rows, *loaded, args.script,
                     out, err);
}

}  // namespace mf::cli
