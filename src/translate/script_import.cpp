#include "translate/script_import.h"

#include <algorithm>

#include "common/quoted.h"
#include "table/entry_codec.h"
#include "table/typed_entry.h"
#include "translate/script_file.h"

namespace mf {
namespace {

std::string in_quotes(std::string_view s) {
    return quoted_text(s, 40);
}

// The game's texts write a line break as a tag and raw bytes as escapes; a
// control character in a translation is a slip of the tool or the typist.
std::optional<std::string> control_character(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32) {
            continue;
        }
        const std::string where = " at position " + std::to_string(i + 1);
        if (c == '\n' || c == '\r') {
            return "the translation holds a line break" + where +
                   "; a line break is written (return)";
        }
        return "the translation holds the control character " + std::to_string(c) + where;
    }
    return std::nullopt;
}

Error refusal(const std::vector<ImportProblem>& problems) {
    const bool all_changed = std::all_of(problems.begin(), problems.end(), [](const auto& p) {
        return p.fault == ImportFault::ChangedOriginal;
    });
    Error error = make_error(all_changed ? ErrorKind::WrongSource : ErrorKind::BadInput,
                             "cannot be imported; nothing was changed");
    for (const auto& p : problems) {
        error.details.push_back(entry_error(ErrorKind::BadInput, p.number, p.message));
    }
    return error;
}

Result<ScriptImport> apply(std::span<const Entry> script, std::span<const ScriptEntry> entries,
                           const ImportOptions& options, std::span<const Entry> loaded) {
    const auto problems = check_import(script, entries, options, loaded);
    if (!problems.empty()) {
        return refusal(problems);
    }
    const std::span<const Entry> base = loaded.size() == script.size() ? loaded : script;
    ScriptImport out;
    out.entries.assign(script.begin(), script.end());
    for (const auto& e : entries) {
        Entry& entry = out.entries[e.number - 1];
        if (!import_takes(e, options)) {
            if (e.fuzzy && !e.translation.empty()) {
                out.fuzzy_left.push_back(e.number);
            }
            continue;
        }
        if (e.original != base[e.number - 1].text) {
            out.forced.push_back(e.number);
        }
        if (entry.text != e.translation) {
            entry.text = e.translation;
            out.changed.push_back(e.number);
        }
    }
    return out;
}

}  // namespace

bool import_takes(const ScriptEntry& e, const ImportOptions& options) {
    return !e.translation.empty() && (!e.fuzzy || options.use_fuzzy);
}

std::vector<ImportProblem> check_import(std::span<const Entry> script,
                                        std::span<const ScriptEntry> entries,
                                        const ImportOptions& options,
                                        std::span<const Entry> loaded) {
    const std::span<const Entry> base = loaded.size() == script.size() ? loaded : script;
    std::vector<ImportProblem> problems;
    auto add = [&](const ScriptEntry& e, ImportFault fault, const std::string& what) {
        problems.push_back({e.number, fault, what});
    };
    // The line (or 1 where unknown) of each number's first entry.
    std::vector<std::size_t> first_at(script.size() + 1, 0);
    for (const auto& e : entries) {
        if (e.number < 1 || e.number > script.size()) {
            add(e, ImportFault::UnknownEntry,
                "there is no such entry; the script has " + std::to_string(script.size()));
            continue;
        }
        if (const std::size_t first = first_at[e.number]) {
            add(e, ImportFault::DuplicateEntry,
                e.line && first != std::size_t(-1)
                    ? "is in the file twice (lines " + std::to_string(first) + " and " +
                          std::to_string(e.line) + ")"
                    : "is in the file more than once");
            continue;
        }
        first_at[e.number] = e.line ? e.line : std::size_t(-1);
        if (!e.faults.empty()) {
            for (const auto& fault : e.faults) {
                add(e, ImportFault::BadText, fault);
            }
            continue;
        }
        if (!import_takes(e, options)) {
            continue;  // nothing of it would be taken
        }
        const Entry& entry = script[e.number - 1];
        const Entry& base_entry = base[e.number - 1];
        if (e.original != base_entry.text && !options.force) {
            add(e, ImportFault::ChangedOriginal,
                "the original " + in_quotes(e.original) +
                    (options.project
                         ? " is not the project's original " + in_quotes(base_entry.text) +
                               ": the file was made from another ROM"
                         : " is no longer the ROM's text " + in_quotes(base_entry.text)));
        }
        if (auto control = control_character(e.translation)) {
            add(e, ImportFault::BadText, *control);
            continue;
        }
        Entry translated = entry;
        translated.text = e.translation;
        // What the ROM held or holds may stay, whatever it ends in.
        auto refusal = refuse_typed_entry(translated, entry);
        if (refusal && refuse_typed_entry(translated, base_entry)) {
            add(e, ImportFault::CannotEncode, refusal->message);
        } else if (auto encoded = encode_entry(translated); !encoded) {
            add(e, ImportFault::CannotEncode, encoded.error().message);
        }
    }
    return problems;
}

Result<ScriptImport> import_script(std::span<const Entry> script,
                                   std::span<const ScriptEntry> entries,
                                   const ImportOptions& options, std::span<const Entry> loaded) {
    return apply(script, entries, options, loaded);
}

Result<ScriptImport> import_script_file(const std::string& path, std::span<const Entry> script,
                                        const ImportOptions& options,
                                        std::span<const Entry> loaded) {
    char separator = 0;
    auto entries = read_script(path, &separator);
    if (!entries) {
        return entries.error();
    }
    auto imported = apply(script, *entries, options, loaded);
    if (!imported) {
        return in_file(imported.error(), path);
    }
    imported->csv_separator = separator;
    return imported;
}

}  // namespace mf
