// Files for translation tools and release patches, in and out of a
// session.

#include "session/session.h"
#include "translate/project_script.h"
#include "translate/script_file.h"
#include "translate/store_import.h"

namespace mf {

Result<ImportPlan> Session::plan_import(const std::string& path,
                                        const ImportOptions& options) const {
    auto file = read_script(path);
    if (!file) {
        return file.error();
    }
    // The path is added here only to a refusal of the plan; read_script's own error is returned as
    // it came.
    auto plan = plan_import(*file, options);
    if (!plan) {
        return in_file(plan.error(), path);
    }
    return plan;
}

Result<ImportPlan> Session::plan_import(const ScriptFile& file,
                                        const ImportOptions& options) const {
    return project_ ? plan_project_import(file, options) : plan_rom_import(file, options);
}

Result<ImportPlan> Session::plan_project_import(const ScriptFile& file,
                                                const ImportOptions& options) const {
    // import_into_store answers with a project of its own, so project_ stays as it is until the
    // Edit is done.
    auto imported = import_into_store(*project_, file, options);
    if (!imported) {
        return imported.error();
    }
    ImportPlan plan;
    // Entries are paired by position, so the imported project must keep the count and order of
    // this one. Any difference makes a step, a status or a draft as much as a translation; entries
    // that are the same stay out of the Edit.
    for (std::size_t i = 0; i < project_->entries.size(); ++i) {
        const ProjectEntry& before = project_->entries[i];
        const ProjectEntry& after = imported->project.entries[i];
        if (before != after) {
            plan.edit.entries.push_back({i, stored_state(before), stored_state(after)});
        }
    }
    plan.changed = std::move(imported->changed);
    plan.translated = std::move(imported->translated);
    plan.needs_review = std::move(imported->needs_review);
    plan.drafts = std::move(imported->drafts);
    plan.notes = std::move(imported->notes);
    plan.forced = std::move(imported->forced);
    plan.other_language = std::move(imported->other_language);
    plan.csv_separator = file.csv_separator;
    return plan;
}

Result<ImportPlan> Session::plan_rom_import(const ScriptFile& file,
                                            const ImportOptions& options) const {
    auto imported = import_script(entries_, file.entries, options, saved_entries_);
    if (!imported) {
        return imported.error();
    }
    ImportPlan plan;
    // import_script names entries by number from 1, while an Edit goes by index from 0: number 12
    // is entries_[11]. The list is moved into the plan only after this loop has read it, and
    // plan.changed keeps the numbers.
    for (const std::size_t number : imported->changed) {
        const std::size_t i = number - 1;
        plan.edit.entries.push_back(
            {i, {entries_[i], std::nullopt}, {imported->entries[i], std::nullopt}});
    }
    plan.changed = std::move(imported->changed);
    plan.forced = std::move(imported->forced);
    plan.fuzzy_left = std::move(imported->fuzzy_left);
    plan.csv_separator = file.csv_separator;
    return plan;
}

Status Session::export_script(const std::string& path, bool template_file) const {
    if (project_) {
        return export_project_script(path, *project_, template_file);
    }
    std::vector<ScriptEntry> entries = script_entries(entries_, saved_entries_);
    if (template_file || is_template_path(path)) {
        // A template keeps every entry in its place and loses only the translation and its fuzzy
        // mark. Either the flag or the file's name is enough to ask for one.
        for (ScriptEntry& e : entries) {
            e.translation.clear();
            e.fuzzy = false;
        }
    }
    return write_script_file(path, entries);
}

Result<ReleaseReport> Session::write_release(const LoadedRom& original,
                                             const std::string& out_path) const {
    if (!project_) {
        return make_error(ErrorKind::BadInput, "a release patch belongs to a translation project");
    }
    // The patch is made from image_, the ROM as last loaded or saved, so edits not yet saved are
    // not in the ROM it gives.
    return write_release_patch(*project_, original.original, image_, out_path);
}

}  // namespace mf
