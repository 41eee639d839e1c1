#include "translate/project_script.h"

#include "common/atomic_file.h"
#include "table/entry_cells.h"
#include "translate/project_json.h"
#include "translate/script_csv.h"
#include "translate/script_file.h"
#include "translate/timestamp.h"

namespace mf {

std::vector<ScriptEntry> project_script_entries(const Project& project,
                                                std::span<const Entry> entries) {
    std::vector<ScriptEntry> out;
    const std::size_t n = std::min(project.entries.size(), entries.size());
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const ProjectEntry& p = project.entries[i];
        const Entry& entry = entries[i];
        const EntryCells cells = entry_cells(entry);
        ScriptEntry e;
        e.number = entry.number;
        e.portrait = cells.portrait;
        e.coloured = cells.coloured;
        e.original = p.original.text;
        if (p.status != EntryStatus::Untranslated || entry.text != p.original.text) {
            e.translation = entry.text;
        }
        e.notes = p.note;
        e.fuzzy = p.status == EntryStatus::NeedsReview;
        out.push_back(std::move(e));
    }
    return out;
}

PoHeader project_po_header(const Project& project, const std::string& revised) {
    return {.project_id = "Marrowfen script (original ROM CRC32 " +
                          crc32_text(project.original_rom.crc32) + ")",
            .report_bugs_to = project.team.report_bugs_to,
            .created = project.created,
            .revised = revised,
            .translator = project.team.translator,
            .language_team = project.team.language_team,
            .language = project.language};
}

Status export_project_script(const std::string& path, const Project& project,
                             std::span<const Entry> entries) {
    const PoHeader header = project_po_header(project, po_timestamp_now());
    return write_script_file(path, project_script_entries(project, entries), &header);
}

Result<ProjectImport> import_into_project(const Project& project, std::span<const Entry> script,
                                          std::span<const ScriptEntry> file,
                                          ImportOptions options) {
    options.project = true;
    const auto originals = project.originals();
    auto imported = import_script(script, file, options, originals);
    if (!imported) {
        return imported.error();
    }
    ProjectImport out{std::move(*imported), project, {}, {}};
    for (const ScriptEntry& e : file) {
        if (!import_takes(e, options) || !out.project.entry(e.number)) {
            continue;
        }
        const EntryStatus status = e.fuzzy ? EntryStatus::NeedsReview : EntryStatus::Translated;
        EntryStatus& now = out.project.entries[e.number - 1].status;
        if (now != status) {
            now = status;
            (status == EntryStatus::Translated ? out.translated : out.needs_review)
                .push_back(e.number);
        }
    }
    return out;
}

Result<ProjectImport> import_project_file(const std::string& path, const Project& project,
                                          std::span<const Entry> script,
                                          const ImportOptions& options) {
    char separator = 0;
    auto entries = read_script(path, &separator);
    if (!entries) {
        return entries.error();
    }
    auto imported = import_into_project(project, script, *entries, options);
    if (!imported) {
        return in_file(imported.error(), path);
    }
    imported->script.csv_separator = separator;
    return imported;
}

}  // namespace mf
