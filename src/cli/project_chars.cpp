/*
 * Lists, exports and changes the character map of a project. run_project_char settles from the
 * arguments alone which single action is meant, and refuses contradictory ones before it opens the
 * session. Listing and exporting then return early. Importing a table, removing a character and
 * setting one each plan an edit, perform it on the session and leave their success message in one
 * string, and all of them end in the same save_session call.
 */
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/session_open.h"
#include "codec/char_table.h"
#include "common/atomic_file.h"
#include "common/file_io.h"
#include "common/latin1.h"
#include "common/text_file.h"
#include "translate/thingy_table.h"
#include "translate/utf8_field.h"

namespace mf::cli {
namespace {

// The byte is looked at first, because a mapping to a byte leaves its text empty and would
// otherwise read as "nothing (left out)". The text is held as Latin-1 and goes back to UTF-8 for
// display.
std::string shown_target(const CharTarget& to) {
    if (to.byte) {
        return "byte " + escape_of(*to.byte);
    }
    return to.text.empty() ? std::string("nothing (left out)") : in_quotes(latin1_to_utf8(to.text));
}

int list_map(const Session& session, std::ostream& out) {
    const CharMap& map = session.project().chars;
    if (map.empty()) {
        out << "The character map of " << in_quotes(session.project_path()) << " is empty\n";
        return kExitOk;
    }
    for (const CharMapping& m : map.mappings()) {
        // The three escaped bytes are the UTF-8 form of the arrow U+2192.
        out << in_quotes(m.from) << " \xE2\x86\x92 " << shown_target(m.to) << '\n';
    }
    out << map.mappings().size() << (map.mappings().size() == 1 ? " mapping" : " mappings") << '\n';
    return kExitOk;
}

// Takes exactly two hexadecimal digits: "80" gives 128, while "8" and "0x80" give nothing. The
// digits are checked before std::stoul, which would throw on text that is no number; two digits
// reach 255 at most, so the cast loses nothing.
std::optional<std::uint8_t> byte_of(const std::string& hex) {
    if (hex.size() != 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16));
}

int export_table(const Session& session, const std::string& path, std::ostream& out,
                 std::ostream& err) {
    // The export must not replace the ROM or the project it was made from, so both are compared
    // with the path before the table is built.
    for (const std::string& input : {session.rom_path(), session.project_path()}) {
        if (same_file(path, input)) {
            return usage_fail(err, "--export " + in_quotes(path) + " is " + in_quotes(input) +
                                       "; name a new file for the table");
        }
    }
    const std::string text = thingy_table(session.project().chars);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto written = write_file_atomic(path, std::span(bytes, text.size()), false); !written) {
        return fail(err, nothing_written(written.error()));
    }
    out << "Wrote the table " << in_quotes(path) << '\n';
    return kExitOk;
}

}  // namespace

int run_project_char(const ProjectCharArgs& args, std::ostream& out, std::ostream& err) {
    const bool given = !args.character.empty();
    // Counts the ways in which a target was given. An empty REPLACEMENT still counts when
    // replacement_given is set, which lets a character be mapped to nothing. With "--byte 80
    // --remove" the sum is 0 + 1 + 1 = 2, and the command is refused.
    const int targets = (args.replacement_given || !args.replacement.empty() ? 1 : 0) +
                        (args.byte.empty() ? 0 : 1) + (args.remove ? 1 : 0);
    const bool tables = !args.import_table.empty() || !args.export_table.empty();
    if (tables && (given || targets > 0)) {
        return usage_fail(err, "--import and --export take no CHAR");
    }
    if (given && targets != 1) {
        return usage_fail(err, "CHAR takes one of REPLACEMENT, --byte XX and --remove");
    }
    if (!given && targets > 0) {
        return usage_fail(err, "REPLACEMENT, --byte and --remove need the CHAR they map");
    }
    // Checked before either text is quoted in a later message; printable_utf8 keeps this refusal
    // itself readable.
    for (const std::string* text : {&args.character, &args.replacement}) {
        if (!valid_utf8(*text)) {
            return usage_fail(err, in_quotes(printable_utf8(*text)) + " is not UTF-8");
        }
    }
    // Stays empty unless --byte was given, and that is how the last branch below tells a byte from
    // a replacement text.
    std::optional<std::uint8_t> byte;
    if (!args.byte.empty()) {
        byte = byte_of(args.byte);
        if (!byte) {
            return usage_fail(err, "--byte " + in_quotes(args.byte) +
                                       " is not a byte in two hexadecimal digits, such as 80");
        }
    }
    auto session = named_session(args.project, err);
    if (!session) {
        return fail(err, session.error());
    }
    if (!args.export_table.empty()) {
        return export_table(*session, args.export_table, out, err);
    }
    // With no CHAR, no target and no table, the command only shows the map and saves nothing.
    if (!given && args.import_table.empty()) {
        return list_map(*session, out);
    }
    std::string done;
    if (!args.import_table.empty()) {
        auto text = read_text_file(args.import_table);
        if (!text) {
            return fail(err, text.error());
        }
        // The reader is given the project's present map, and the map it returns is handed on whole
        // to plan_chars.
        auto table = read_thingy_table(*text, session->project().chars);
        if (!table) {
            return fail(err, nothing_written(in_file(table.error(), args.import_table)));
        }
        // Ignored lines are only warned about; the rest of the table is still taken and the exit
        // status is unchanged.
        for (const std::string& line : table->ignored) {
            warn(err, args.import_table, line);
        }
        session->perform(session->plan_chars(std::move(table->map)));
        done = "Took " + std::to_string(table->added.size()) +
               (table->added.size() == 1 ? " byte" : " bytes") + " of " +
               in_quotes(args.import_table) + " into the character map";
        for (const std::string& added : table->added) {
            done += "\n  " + added;
        }
    } else if (args.remove) {
        // An empty edit means that the map had no such character. That is reported as a failure
        // instead of saving an unchanged project.
        const Edit edit = session->plan_remove_char(args.character);
        if (edit.empty()) {
            return fail(err, in_quotes(session->project_path()) + ": its character map has no " +
                                 in_quotes(args.character) + "; nothing was written");
        }
        session->perform(edit);
        done = "Removed " + in_quotes(args.character) + " from the character map";
    } else {
        CharMapping mapping{args.character, {}};
        if (byte) {
            mapping.to.byte = *byte;
        } else {
            // Replacements are stored as Latin-1, so one holding a character above U+00FF, such as
            // the euro sign U+20AC, has no stored form and is refused.
            auto latin1 = utf8_to_latin1(args.replacement);
            if (!latin1) {
                return usage_fail(err, "the replacement " + in_quotes(args.replacement) +
                                           " holds a character the game has no glyph for; "
                                           "a replacement is written in the game's characters");
            }
            mapping.to.text = std::move(*latin1);
        }
        // The map can still refuse the mapping. This is answered as a usage error, and nothing has
        // been performed or saved by then.
        auto edit = session->plan_set_char(mapping);
        if (!edit) {
            return usage_fail(err, edit.error().message);
        }
        session->perform(*edit);
        done = "Mapped " + in_quotes(args.character) + " \xE2\x86\x92 " + shown_target(mapping.to);
    }
    return save_session(*session, {}, done, out, err);
}

}  // namespace mf::cli
