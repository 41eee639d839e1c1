#include <algorithm>
#include <sstream>

#include "cli/commands.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/save_rows.h"
#include "common/latin1.h"
#include "translate/script_file.h"
#include "translate/script_import.h"

namespace mf::cli {
namespace {

constexpr const char* kNothingWritten = "; nothing was written";

// "; nothing was written" on the first line of a message, so that a list
// of problems below it stays a list.
std::string nothing_written(const std::string& message) {
    const std::size_t end = message.find('\n');
    if (end == std::string::npos) {
        return message + kNothingWritten;
    }
    const bool colon = end > 0 && message[end - 1] == ':';
    std::string first = message.substr(0, colon ? end - 1 : end) + kNothingWritten + ":";
    std::vector<std::string> lines;
    std::istringstream rest(message.substr(end + 1));
    for (std::string line; std::getline(rest, line);) {
        lines.push_back(line);
    }
    return indented_list(first, lines);
}

std::string numbers(const std::vector<std::size_t>& entries) {
    std::string text;
    for (const std::size_t n : entries) {
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    }
    return text;
}

// What --force would change about the refusal, said so that nobody takes
// it for a fix of the other problems.
std::string force_hint(std::size_t changed, std::size_t problems) {
    if (changed == 0) {
        return {};
    }
    if (changed == problems) {
        return problems == 1 ? "; --force imports it anyway" : "; --force imports them anyway";
    }
    return "; --force would take the " +
           (changed == 1 ? std::string("entry") : std::to_string(changed) + " entries") +
           " whose original changed, but not mend the other problems";
}

std::string refusal(const std::string& file, const std::vector<ImportProblem>& problems) {
    const auto changed = static_cast<std::size_t>(std::count_if(
        problems.begin(), problems.end(),
        [](const ImportProblem& p) { return p.fault == ImportFault::ChangedOriginal; }));
    const std::string hint = force_hint(changed, problems.size());
    auto line = [](const ImportProblem& p) {
        return "entry " + std::to_string(p.number) + ": " + p.message;
    };
    const std::string head = "cannot import " + in_quotes(file) + ": ";
    if (problems.size() == 1) {
        return head + line(problems.front()) + kNothingWritten + hint;
    }
    std::vector<std::string> lines;
    for (const auto& p : problems) {
        if (lines.size() == kListedDetails) {
            lines.push_back("(and " + with_thousands(problems.size() - kListedDetails) + " more)");
            break;
        }
        lines.push_back(line(p));
    }
    return indented_list(
        head + std::to_string(problems.size()) + " problems" + kNothingWritten + hint + ":", lines);
}

std::string summary(const ImportArgs& args, const ScriptImport& imported) {
    const std::size_t n = imported.changed.size();
    std::string text = "Imported " + std::to_string(n) +
                       (n == 1 ? " translation" : " translations") + " from " +
                       in_quotes(args.file) + "\n";
    if (!imported.forced.empty()) {
        text += "Taken with --force although the original is no longer the ROM's text: " +
                std::string(imported.forced.size() == 1 ? "entry " : "entries ") +
                numbers(imported.forced) + "\n";
    }
    if (!imported.fuzzy_left.empty()) {
        const std::size_t f = imported.fuzzy_left.size();
        text += "Left out " + std::to_string(f) +
                (f == 1 ? " fuzzy translation (entry " : " fuzzy translations (entries ") +
                numbers(imported.fuzzy_left) + "); --fuzzy takes them\n";
    }
    return text;
}

}  // namespace

int run_import(const ImportArgs& args, std::ostream& out, std::ostream& err) {
    if (!script_format(args.file)) {
        return usage_fail(err, "FILE " + in_quotes(args.file) +
                                   " names no script file format: end it in .po or .csv");
    }
    if (!args.output.empty() && same_file(args.output, args.file)) {
        return usage_fail(err, "OUT " + in_quotes(args.output) + " is the script file " +
                                   in_quotes(args.file) + "; name the ROM to write");
    }
    auto loaded = load_with_warnings(args.rom, err);
    if (!loaded) {
        return fail(err, loaded.error());
    }
    auto entries = read_script(args.file);
    if (!entries) {
        return fail(err, nothing_written(printable_utf8(error_text(entries.error()))));
    }
    const auto& script = loaded->entries;
    const ImportOptions options{.force = args.force, .use_fuzzy = args.fuzzy};
    if (auto problems = check_import(script, *entries, options); !problems.empty()) {
        return fail(err, refusal(args.file, problems));
    }
    auto imported = import_script(script, *entries, options);
    if (!imported) {
        return fail(err, nothing_written(error_text(in_file(imported.error(), args.file))));
    }
    std::ostringstream saved;
    const int status = save_rows({args.rom, args.output, args.fix_checksum}, imported->entries,
                                 imported->entries.size(), *loaded, args.file, saved, err);
    if (status == kExitOk) {
        out << summary(args, *imported) << saved.str();
    }
    return status;
}

}  // namespace mf::cli
