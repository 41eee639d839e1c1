/*
 * Turns a project into a PO or CSV file for translators. The export picks the format from the
 * path's ending, flattens the project's entries into script entries, builds the PO header from the
 * project's details, and has the whole text made in memory before an atomic write puts it at the
 * path. The project is const throughout, so an export changes nothing in it.
 */
#include "translate/project_script.h"

#include "common/atomic_file.h"
#include "common/latin1.h"
#include "table/entry_cells.h"
#include "table/portraits.h"
#include "translate/project_json.h"
#include "translate/script_file.h"
#include "translate/timestamp.h"

namespace mf {

std::vector<ScriptEntry> project_script_entries(const Project& project) {
    std::vector<ScriptEntry> out;
    out.reserve(project.entries.size());
    for (const ProjectEntry& p : project.entries) {
        ScriptEntry e;
        e.number = p.original.number;
        e.portrait = std::string(portrait_name(p.portrait));
        e.coloured = std::string(colour_cell(p.colour));
        e.original = latin1_to_utf8(p.original.text);
        // The draft is tested first: an entry with both a draft and a translation exports the
        // draft alone, fuzzy whatever its status says. With neither, `translation` and `fuzzy`
        // keep the defaults of ScriptEntry.
        if (p.draft) {
            e.translation = *p.draft;
            e.fuzzy = true;
        } else if (p.translation) {
            e.translation = *p.translation;
            e.fuzzy = p.status == EntryStatus::NeedsReview;
        }
        e.notes = p.note;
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

Status export_project_script(const std::string& path, const Project& project, bool template_file) {
    const auto format = script_format(path);
    if (!format) {
        return file_error(ErrorKind::BadInput, path,
                          "cannot tell the format: a script file's name ends in .po, .pot or .csv");
    }
    // Either the argument or the name asks for a template: `a.pot` is one with `template_file`
    // false, `a.po` with it true. `a.csv` with it true is refused below, before any text is made.
    const bool pot = template_file || is_template_path(path);
    if (pot && *format != ScriptFormat::Po) {
        return file_error(ErrorKind::BadInput, path,
                          "a template is a PO file; name it with .pot or .po");
    }
    // A template says nothing of when or by whom it was translated.
    const PoHeader header = project_po_header(project, pot ? std::string() : po_timestamp_now());
    auto text = script_file_text(*format, project_script_entries(project), &header, pot);
    if (!text) {
        return in_file(text.error(), path);
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
    if (auto written = write_file_atomic(path, std::span(bytes, text->size()), false); !written) {
        return written.error();
    }
    return Done{};
}

}  // namespace mf
