/*
 * Prints a summary of one translation project: its language and team, the ROM it started from, how
 * far the translation is, and the sizes of its glossary and character map. The figures come from
 * the project that named_project reads, so a project that cannot be read ends the command before a
 * line is printed. Nothing in the project is changed or written back.
 */
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/session_open.h"
#include "translate/original_rom.h"
#include "translate/project_json.h"

namespace mf::cli {

int run_project_show(const std::string& project, std::ostream& out, std::ostream& err) {
    auto file = named_project(project);
    if (!file) {
        return fail(err, file.error());
    }
    const Project& p = file->project;
    const ProjectProgress progress = project_progress(p);
    // Empty entries are left out of this total and get a line of their own. With 60 translated, 10
    // needing review, 30 untranslated and 5 empty, the report says 60 of 100 entries.
    const std::size_t texts = progress.translated + progress.needs_review + progress.untranslated;
    auto or_none = [](const std::string& s) { return s.empty() ? std::string("(none)") : s; };
    out << "Project: " << in_quotes(file->path) << '\n'
        << "Language: " << p.language << '\n'
        << "Started: " << p.created << '\n'
        << "Original ROM: " << in_quotes(recorded_original_path(p, file->path)) << ", "
        << with_thousands(p.original_rom.size) << " bytes, CRC32 "
        << crc32_text(p.original_rom.crc32) << '\n'
        << "Translator: " << or_none(p.team.translator) << '\n'
        << "Language team: " << or_none(p.team.language_team) << '\n'
        << "Report bugs to: " << or_none(p.team.report_bugs_to) << '\n'
        << "Translated: " << progress.translated << " of " << texts << " entries ("
        << progress.percent() << "%)\n"
        << "Needs review: " << progress.needs_review << '\n'
        << "Untranslated: " << progress.untranslated << '\n'
        << "Empty entries: " << progress.empty << '\n'
        << "Glossary: " << p.glossary.size() << (p.glossary.size() == 1 ? " term" : " terms")
        << '\n'
        << "Character map: " << p.chars.mappings().size()
        << (p.chars.mappings().size() == 1 ? " mapping" : " mappings") << '\n';
    // Counted here from the entries themselves, apart from the progress figures, and mentioned
    // only when at least one entry has a draft.
    std::size_t drafts = 0;
    for (const ProjectEntry& e : p.entries) {
        drafts += e.draft ? 1 : 0;
    }
    if (drafts > 0) {
        out << "Drafts not taken: " << drafts << '\n';
    }
    return kExitOk;
}

}  // namespace mf::cli
