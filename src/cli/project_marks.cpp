/*
 * Sets the marks that a project keeps on its entries: status, note and checked. Status and checked
 * take a list of entries, which named_entries reads and checks as a whole before anything is
 * changed. A status goes through a session, because the ROM is saved together with the project;
 * notes and checked marks change the project file alone and end in save_project.
 */
#include "cli/commands.h"
#include "cli/entry_list.h"
#include "cli/messages.h"
#include "cli/session_open.h"
#include "translate/entry_number.h"
#include "translate/utf8_field.h"

namespace mf::cli {
namespace {

std::string entries_word(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// The entries named, each one the project has; a refusal otherwise.
std::optional<std::vector<std::size_t>> named_entries(const std::vector<std::string>& words,
                                                      const Project& project,
                                                      const std::string& path, int& status,
                                                      std::ostream& err) {
    // On refusal the message has already been printed and the exit code is in status: a usage
    // error for words that are no list, a plain failure for an entry that the project lacks. The
    // caller only has to return it.
    const auto numbers = entry_list(words);
    if (!numbers) {
        status = usage_fail(err, "the entries are numbers from 1, or ranges such as 3-7");
        return std::nullopt;
    }
    // Every number is looked up before the caller changes any entry. In a project of 5 entries,
    // 3-7 is refused as a whole because there is no entry 6, and 3 to 5 stay as they were.
    for (const std::size_t n : *numbers) {
        if (!project.entry(n)) {
            Error error = entry_error(ErrorKind::BadInput, n,
                                      "there is no such entry; the project has " +
                                          std::to_string(project.entries.size()));
            status = fail(err, nothing_written(in_file(error, path)));
            return std::nullopt;
        }
    }
    return numbers;
}

}  // namespace

int run_project_status(const ProjectStatusArgs& args, std::ostream& out, std::ostream& err) {
    const auto status = status_named(args.status);
    if (!status) {
        return usage_fail(err, "STATUS " + in_quotes(args.status) +
                                   " is none of untranslated, translated and needs-review");
    }
    // A status moves a translation into the working ROM or out of it: the
    // ROM is saved with the project.
    auto session = named_session(args.project, err);
    if (!session) {
        return fail(err, nothing_written(session.error()));
    }
    // Read only when named_entries gives nothing, in which case it has been set to the exit code
    // of the refusal.
    int refused = kExitOk;
    const auto numbers =
        named_entries(args.entries, session->project(), session->project_path(), refused, err);
    if (!numbers) {
        return refused;
    }
    for (const std::size_t n : *numbers) {
        // Entries are numbered from 1 on the command line, but the session counts from 0, so entry
        // 1 is index 0. The stored checked mark is passed back in, so that only the status
        // changes. Each edit is performed before the next is planned.
        session->perform(session->plan_marks(n - 1, *status, session->stored(n - 1).checked));
    }
    return save_session(
        *session, {},
        "Marked " + entries_word(numbers->size()) + " " + std::string(status_name(*status)), out,
        err);
}

int run_project_note(const ProjectNoteArgs& args, std::ostream& out, std::ostream& err) {
    const auto number = entry_number(args.entry);
    if (!number) {
        return usage_fail(err, "ENTRY " + in_quotes(args.entry) + " is not an entry number");
    }
    if (!valid_utf8(args.note)) {
        return usage_fail(err, "the note is not UTF-8");
    }
    auto file = named_project(args.project);
    if (!file) {
        return fail(err, file.error());
    }
    // set_note takes the number as typed, counted from 1, and its error gets the path of the
    // project added. Nothing is saved when it fails.
    if (auto set = file->project.set_note(*number, args.note); !set) {
        return fail(err, nothing_written(in_file(set.error(), file->path)));
    }
    return save_project(
        *file,
        (args.note.empty() ? "Cleared the note of entry " : "Set the note of entry ") +
            std::to_string(*number),
        out, err);
}

int run_project_checked(const ProjectCheckedArgs& args, std::ostream& out, std::ostream& err) {
    auto file = named_project(args.project);
    if (!file) {
        return fail(err, file.error());
    }
    int refused = kExitOk;
    const auto numbers = named_entries(args.entries, file->project, file->path, refused, err);
    if (!numbers) {
        return refused;
    }
    for (const std::size_t n : *numbers) {
        // The result is dropped on purpose, since named_entries has already found each of these
        // entries in the same project. Unlike plan_marks, set_checked is given the number itself
        // and not n - 1.
        [[maybe_unused]] const auto set = file->project.set_checked(n, !args.clear);
    }
    return save_project(*file,
                        (args.clear ? "Cleared the checked mark of " : "Marked the tags of ") +
                            entries_word(numbers->size()) + (args.clear ? "" : " checked"),
                        out, err);
}

}  // namespace mf::cli
