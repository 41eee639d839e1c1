#include <algorithm>
#include <sstream>

#include "cli/commands.h"
#include "cli/import_refusal.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/rom_project.h"
#include "cli/same_file.h"
#include "cli/save_rows.h"
#include "common/latin1.h"
#include "translate/csv_records.h"
#include "translate/project_save.h"
#include "translate/project_script.h"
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

std::string summary(const ImportArgs& args, const ScriptImport& imported, bool project) {
    const std::size_t n = imported.changed.size();
    std::string text = "Imported " + std::to_string(n) +
                       (n == 1 ? " translation" : " translations") + " from " +
                       in_quotes(args.file);
    if (imported.csv_separator) {
        text += " (" + std::string(separator_name(imported.csv_separator)) + "-separated)";
    }
    text += "\n";
    if (!imported.forced.empty()) {
        text += std::string("Taken with --force although the original is ") +
                (project ? "not the project's: " : "no longer the ROM's text: ") +
                (imported.forced.size() == 1 ? "entry " : "entries ") + numbers(imported.forced) +
                "\n";
    }
    if (!imported.fuzzy_left.empty()) {
        const std::size_t f = imported.fuzzy_left.size();
        text += "Left out " + std::to_string(f) +
                (f == 1 ? " fuzzy translation (entry " : " fuzzy translations (entries ") +
                numbers(imported.fuzzy_left) + "); --fuzzy takes them\n";
    }
    return text;
}

std::string marked(const ProjectImport& imported) {
    std::string text;
    if (!imported.translated.empty()) {
        text += "Marked translated: " + numbers(imported.translated) + "\n";
    }
    if (!imported.needs_review.empty()) {
        text += "Marked needs review (fuzzy in the file): " + numbers(imported.needs_review) + "\n";
    }
    return text;
}

// Import in a project: the file's msgids against the project's originals,
// the statuses it brings, and the ROM saved together with its project.
int import_in_project(const ImportArgs& args, LoadedRom& loaded, ProjectFile& project,
                      std::ostream& out, std::ostream& err) {
    char separator = 0;
    auto entries = read_script(args.file, &separator);
    if (!entries) {
        return fail(err, nothing_written(printable_utf8(error_text(entries.error()))));
    }
    const auto& script = loaded.entries;
    const ImportOptions options{.force = args.force, .use_fuzzy = args.fuzzy, .project = true};
    const auto originals = project.project.originals();
    if (auto problems = check_import(script, *entries, options, originals); !problems.empty()) {
        return fail(err, import_refusal("import", args.file, problems));
    }
    auto imported = import_into_project(project.project, script, *entries, options);
    if (!imported) {
        return fail(err, nothing_written(error_text(in_file(imported.error(), args.file))));
    }
    imported->script.csv_separator = separator;
    SaveOptions save = project_save_options(loaded);
    save.fix_checksum = save.fix_checksum || args.fix_checksum;
    auto saved = save_rom_and_project(args.rom, imported->script.entries, loaded.pointer_buffer,
                                      save, project.path, imported->project);
    if (!saved) {
        return fail(err, cli::nothing_written(in_file(saved.error(), args.file)));
    }
    warn_other_names(err, args.rom, saved->rom);
    out << summary(args, imported->script, true) << marked(*imported) << "Wrote "
        << imported->script.entries.size() << " entries into " << in_quotes(args.rom) << '\n';
    if (saved->project_unsaved) {
        return fail(err, *saved->project_unsaved);
    }
    out << "Wrote the project " << in_quotes(project.path) << '\n';
    return kExitOk;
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
    auto project = open_rom_project(args.rom, args.project, *loaded, err);
    if (!project) {
        return fail(err, nothing_written(project.error()));
    }
    if (*project) {
        if (!args.output.empty()) {
            return usage_fail(err, "in a project, import saves into the working ROM " +
                                       in_quotes(args.rom) + " and its project " +
                                       in_quotes((*project)->path) +
                                       "; --output is for ROMs "
                                       "without a project");
        }
        return import_in_project(args, *loaded, **project, out, err);
    }
    char separator = 0;
    auto entries = read_script(args.file, &separator);
    if (!entries) {
        return fail(err, nothing_written(printable_utf8(error_text(entries.error()))));
    }
    const auto& script = loaded->entries;
    const ImportOptions options{.force = args.force, .use_fuzzy = args.fuzzy};
    if (auto problems = check_import(script, *entries, options); !problems.empty()) {
        return fail(err, import_refusal("import", args.file, problems));
    }
    auto imported = import_script(script, *entries, options);
    if (!imported) {
        return fail(err, nothing_written(error_text(in_file(imported.error(), args.file))));
    }
    imported->csv_separator = separator;
    std::ostringstream saved;
    const int status = save_rows({args.rom, args.output, args.fix_checksum}, imported->entries,
                                 imported->entries.size(), *loaded, args.file, saved, err);
    if (status == kExitOk) {
        out << summary(args, *imported, false) << saved.str();
    }
    return status;
}

}  // namespace mf::cli
