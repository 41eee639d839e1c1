/*
 * Checks the entries of a ROM or of a JSON script and prints the problems by entry, then the space
 * used. run_lint tells the two kinds of file apart by name, size and first bytes, and both ways
 * end in report. There the faults from reading the JSON and the problems from lint_script are
 * gathered in one map, and the exit code says whether anything was wrong.
 */
#include <algorithm>
#include <limits>
#include <map>

#include "cli/commands.h"
#include "cli/json_script.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/problem_labels.h"
#include "common/file_io.h"
#include "common/latin1.h"
#include "edit/lint.h"
#include "rom/layout.h"

namespace mf::cli {
namespace {

// One problem as printed: a short label and the UTF-8 message.
struct Finding {
    std::string label;
    std::string message;
};

const char* label_of(EntryFault::Field field) {
    return field == EntryFault::Field::Coloured ? "bad flag" : "cannot encode";
}

// A script is a JSON object, so after leading blanks only '{' counts; an array's '[' does not.
bool looks_like_json(const std::string& content) {
    const std::size_t first = content.find_first_not_of(" \t\r\n");
    return first != std::string::npos && content[first] == '{';
}

// A faulty value was read as a neutral one, so that lint does not report
// the same fault again.
int report(const std::vector<Entry>& entries, const std::vector<EntryFault>& faults,
           std::ostream& out) {
    // The map puts the entries in rising order of number, whatever their order in the file, and
    // brings both sources under one heading. Faults go in first, so they stand above lint's
    // problems for the same entry.
    std::map<std::size_t, std::vector<Finding>> findings;
    for (const auto& fault : faults) {
        findings[fault.entry].push_back({label_of(fault.field), fault.message});
    }
    const ScriptLint lint = lint_script(entries);
    for (const auto& entry : lint.entries) {
        for (const auto& problem : entry.problems) {
            findings[entry.number].push_back({problem_label(problem.kind), problem.message});
        }
    }
    for (const auto& [number, list] : findings) {
        out << "Entry " << number << ":\n";
        for (const auto& finding : list) {
            out << "  " << finding.label << ": " << finding.message << '\n';
        }
    }
    out << "Used " << with_thousands(lint.used) << " of " << with_thousands(kScriptBlockSize)
        << " bytes";
    if (lint.used > kScriptBlockSize) {
        out << ", " << with_thousands(lint.used - kScriptBlockSize) << " too many";
    }
    out << '\n';
    // If lint is not clean but no entry has a finding, neither closing line is printed: the line
    // on the space used and the exit code have to tell.
    const bool clean = findings.empty() && lint.clean();
    if (clean) {
        out << "No problems found\n";
    } else if (!findings.empty()) {
        out << findings.size() << (findings.size() == 1 ? " entry has" : " entries have")
            << " problems\n";
    }
    return clean ? kExitOk : kExitFailure;
}

}  // namespace

int run_lint(const std::string& path, std::ostream& out, std::ostream& err) {
    // A ROM or a script: its name, its size or its first bytes tell, and a
    // ROM is not read whole.
    // Opening reads nothing: the size limit is the kind of file's, below.
    auto file = ReadableFile::open(path, std::numeric_limits<std::size_t>::max());
    if (!file) {
        return fail(err, file.error());
    }
    // The smaller of the two sizes keeps the read inside a file of fewer than 256 bytes.
    auto head = file->read(0, std::min<std::size_t>(file->size(), 256));
    if (!head) {
        return fail(err, head.error());
    }
    const std::string start(head->begin(), head->end());
    const bool only_blanks = start.find_first_not_of(" \t\r\n") == std::string::npos;
    // Setting the bit 0x20 turns ASCII capitals into small letters, so ".JSON" matches as well.
    // The test of the size comes first because path.end() - 5 needs five characters.
    const bool named_json =
        path.size() >= 5 && std::equal(path.end() - 5, path.end(), ".json",
                                       [](char a, char b) { return (a | 0x20) == b; });
    // Blanks alone leave the kind open: if the file goes on after them it is read as JSON, while
    // an empty file, or one of at most 256 blanks, goes to the ROM loader unless its name ends in
    // .json.
    if (named_json || looks_like_json(start) || (only_blanks && file->size() > start.size())) {
        // Checked before read_all, so that an oversized file is not brought into memory.
        if (file->size() > kMaxScriptFileSize) {
            return fail(err, file_error(ErrorKind::TooLarge, path,
                                        "holds " + with_thousands(file->size()) +
                                            " bytes, far more than a script file (at most " +
                                            with_thousands(kMaxScriptFileSize) +
                                            " are read); nothing was read"));
        }
        auto content = file->read_all();
        if (!content) {
            return fail(err, content.error());
        }
        auto script = parse_script_json(
            std::string_view(reinterpret_cast<const char*>(content->data()), content->size()),
            path);
        if (!script) {
            return fail(err, script.error());
        }
        return report(script->entries, script->faults, out);
    }
    auto loaded = load_with_warnings(path, err);
    if (!loaded) {
        return fail(err, loaded.error());
    }
    return report(loaded->entries, {}, out);
}

}  // namespace mf::cli
