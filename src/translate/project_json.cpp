/*
 * Turns a project into JSON text and back. project_json writes the keys in a fixed order;
 * parse_project checks the format and version first and then reads field by field, gathering
 * problems in lists instead of stopping at the first, so that one run reports them all. A single
 * problem anywhere means that no project is returned. Files of version 1 carry no translations or
 * character map: their entries are read without them and the project is marked so that the
 * translations are taken from the ROM. What the writer leaves out, such as an unchanged portrait,
 * the reader fills in from the original.
 */
#include "translate/project_json.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "common/latin1.h"
#include "common/number_text.h"
#include "common/quoted.h"
#include "rom/layout.h"
#include "table/entry_cells.h"
#include "table/portraits.h"
#include "translate/json_fields.h"
#include "translate/utf8_field.h"

namespace mf {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Written to each file and compared exactly by check_identity, so changing it would make existing
// projects unreadable.
constexpr std::string_view kFormat = "Marrowfen translation project";

std::string hex_text(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t b : bytes) {
        // High digit first, the order bytes_of_hex reads: the byte 0x3F becomes "3F".
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> bytes_of_hex(std::string_view text) {
    // An odd length cannot be whole bytes. An empty text is accepted and gives no bytes, so
    // callers that need a certain number check the size themselves.
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hex_digit(text[2 * i]);
        const int low = hex_digit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The shift binds tighter than the "or": "A7" gives 10 << 4 | 7, which is 167.
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}

OrderedJson optional_text(const std::optional<std::string>& text) {
    // A missing text is written as null instead of being left out, because read_entry refuses an
    // entry of version 2 or later that has no "translation" key at all.
    return text ? OrderedJson(*text) : OrderedJson(nullptr);
}

OrderedJson entry_json(const ProjectEntry& e) {
    // The cells come from the original, so "portrait" and "coloured" describe the original even
    // where the translation has its own.
    const EntryCells cells = entry_cells(e.original);
    // The ordered kind of JSON keeps the keys as they are added here, which keeps saved files
    // comparable line by line.
    OrderedJson j;
    j["number"] = e.original.number;
    j["portrait"] = cells.portrait;
    j["coloured"] = cells.coloured;
    j["original"] = latin1_to_utf8(e.original.text);
    j["pointer_value"] = cells.pointer_value;
    j["translation"] = optional_text(e.translation);
    // Only where they differ from the original's, which is rare: the
    // usual entry stays a group of the same lines.
    if (e.portrait != e.original.portrait) {
        j["translation_portrait"] = std::string(portrait_name(e.portrait));
    }
    if (e.colour != e.original.colour) {
        j["translation_coloured"] = std::string(colour_cell(e.colour));
    }
    if (e.draft) {
        j["draft"] = *e.draft;
    }
    j["status"] = status_name(e.status);
    j["checked"] = e.checked;
    j["note"] = e.note;
    return j;
}

OrderedJson chars_json(const CharMap& map) {
    OrderedJson list = OrderedJson::array();
    for (const CharMapping& m : map.mappings()) {
        OrderedJson j;
        j["char"] = m.from;
        // A mapping leads either to a byte or to a text, and just one of the two keys is written.
        // read_chars tells them apart by whether "byte" is there.
        if (m.to.byte) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            j["byte"] = std::string{kHex[*m.to.byte >> 4], kHex[*m.to.byte & 15]};
        } else {
            j["text"] = latin1_to_utf8(m.to.text);
        }
        list.push_back(std::move(j));
    }
    return list;
}

std::optional<std::uint32_t> crc_of(const std::string& text) {
    // The check has to come before std::stoul, which would throw on a text without digits and
    // would accept a sign, leading blanks or "0x". Eight hexadecimal digits fit 32 bits exactly.
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

bool valid_timestamp(const std::string& t) {
    // "2024-05-01 12:00+0000"
    static constexpr std::string_view kShape = "0000-00-00 00:00+0000";
    if (t.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool ok = kShape[i] == '0'   ? t[i] >= '0' && t[i] <= '9'
                        : kShape[i] == '+' ? t[i] == '+' || t[i] == '-'
                                           : t[i] == kShape[i];
        if (!ok) {
            return false;
        }
    }
    return true;
}

// A UTF-8 text or null, as "translation" is.
std::optional<std::string> nullable_text(Fields& f, const Json& j, const char* key, bool& present) {
    const auto it = j.find(key);
    // Null and a missing key both return nothing, so `present` is what lets the caller accept the
    // first and refuse the second.
    present = it != j.end();
    if (!present || it->is_null()) {
        return std::nullopt;
    }
    return f.text(key);
}

std::optional<ProjectEntry> read_entry(const Json& j, std::size_t index, int version,
                                       std::vector<Error>& details) {
    // Problems of this entry are gathered apart from those of others, so that at the end they can
    // be given its number and decide whether the entry is returned.
    std::vector<std::string> problems;
    const std::size_t expected = index + 1;
    if (!j.is_object()) {
        details.push_back(
            entry_error(ErrorKind::BadInput, expected, "is " + kind_of(j) + ", not an object"));
        return std::nullopt;
    }
    Fields f(j, "", problems);
    ProjectEntry e;
    // The position in the array decides the number, and the written one only has to agree: the
    // third element must say 3. Messages use the position, so they stay right even when the
    // written number is wrong.
    if (const auto number = f.count("number"); number && *number != expected) {
        f.problem("has the number " + std::to_string(*number) +
                  "; the entries are numbered from 1 in order");
    }
    e.original.number = expected;
    if (const auto p = f.text("portrait")) {
        // Portraits are looked up by their Latin-1 names while the file is UTF-8. A name that
        // cannot be converted is not in the catalogue either and gets the same message.
        const auto portrait = utf8_to_latin1(*p);
        if (const auto named = portrait ? portrait_named(*portrait) : std::nullopt) {
            e.original.portrait = *named;
        } else {
            f.problem("\"portrait\" is " + mf::quoted(*p) + ", not a portrait of the catalogue");
        }
    }
    if (const auto c = f.text("coloured")) {
        if (const auto colour = colour_named(*c)) {
            e.original.colour = *colour;
        } else {
            f.problem("\"coloured\" is " + mf::quoted(*c) +
                      ", not one of \"Yes\", \"No\", \"?\" and \"\"");
        }
    }
    if (auto text = f.script_text("original")) {
        e.original.text = std::move(*text);
    }
    if (const auto cell = f.text("pointer_value")) {
        const auto pointer = pointer_of_cell(*cell);
        if (!pointer || *pointer < kPointerBase || *pointer > kPointerBase + kScriptBlockSize) {
            f.problem("\"pointer_value\" is " + mf::quoted(*cell) +
                      ", not a pointer into the script block (four hexadecimal digits, low "
                      "byte first)");
        } else {
            e.original.pointer = *pointer;
            // The offset is not stored in the file; it is worked out from the pointer, so that a
            // pointer equal to kPointerBase has offset 0.
            e.original.offset = static_cast<std::uint16_t>(*pointer - kPointerBase);
        }
    }
    // Has to come before the two optional keys are read: entry_json writes them only where the
    // translation differs, so a missing key means the same as the original.
    e.portrait = e.original.portrait;
    e.colour = e.original.colour;
    if (version >= 2) {
        bool present = false;
        e.translation = nullable_text(f, j, "translation", present);
        if (!present) {
            f.problem("has no \"translation\"");
        }
        if (e.translation && !valid_utf8(*e.translation)) {
            f.problem("\"translation\" is not UTF-8");
        }
        if (j.contains("draft")) {
            e.draft = f.text("draft");
        }
        if (j.contains("translation_portrait")) {
            const auto p = f.text("translation_portrait");
            const auto portrait = p ? utf8_to_latin1(*p) : std::nullopt;
            if (const auto named = portrait ? portrait_named(*portrait) : std::nullopt) {
                e.portrait = *named;
            } else if (p) {
                // Without a text there is nothing to quote, so this message is kept for a text
                // that names no portrait.
                f.problem("\"translation_portrait\" is " + mf::quoted(*p) +
                          ", not a portrait of the catalogue");
            }
        }
        if (j.contains("translation_coloured")) {
            if (const auto c = f.text("translation_coloured")) {
                if (const auto colour = colour_named(*c)) {
                    e.colour = *colour;
                } else {
                    f.problem("\"translation_coloured\" is " + mf::quoted(*c) +
                              ", not one of \"Yes\", \"No\", \"?\" and \"\"");
                }
            }
        }
    }
    if (const auto s = f.text("status")) {
        if (const auto status = status_named(*s)) {
            e.status = *status;
        } else {
            f.problem("\"status\" is " + mf::quoted(*s) +
                      ", not one of \"untranslated\", \"translated\" and \"needs review\"");
        }
    }
    if (const auto checked = f.flag("checked")) {
        e.checked = *checked;
    }
    if (auto note = f.text("note")) {
        e.note = std::move(*note);
    }
    // Both sides equal is the contradiction: untranslated with a translation (true and true), or
    // another status without one (false and false). It is tested only when nothing else is wrong,
    // since a status or translation that could not be read would look like a contradiction too.
    // Version 1 is exempt because its entries have a status but no translation in the file.
    if (version >= 2 && problems.empty() &&
        (e.status == EntryStatus::Untranslated) == e.translation.has_value()) {
        f.problem(e.translation
                      ? "is \"untranslated\" but has a translation"
                      : "is \"" + std::string(status_name(e.status)) + "\" but has no translation");
    }
    for (auto& p : problems) {
        details.push_back(entry_error(ErrorKind::BadInput, expected, std::move(p)));
    }
    // One problem is enough to withhold the entry; by then its errors are in `details`.
    return problems.empty() ? std::optional<ProjectEntry>(std::move(e)) : std::nullopt;
}

void read_chars(const Json& list, Project& project, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Names the item in messages by its place in the list, from 1, as the mapping itself may
        // be unreadable.
        const std::string where = "character mapping " + std::to_string(i + 1);
        if (!list[i].is_object()) {
            problems.push_back(where + " is " + kind_of(list[i]) + ", not an object");
            continue;
        }
        Fields f(list[i], where, problems);
        auto from = f.text("char");
        if (!from) {
            continue;
        }
        CharMapping m{*from, {}};
        if (list[i].contains("byte")) {
            const auto hex = f.text("byte");
            const auto bytes = hex ? bytes_of_hex(*hex) : std::nullopt;
            // "4" has an odd length and "4142" gives two bytes; both are refused. When "byte" was
            // no text at all there is nothing to quote, and the mapping is just skipped.
            if (!bytes || bytes->size() != 1) {
                if (hex) {
                    f.problem("\"byte\" is " + mf::quoted(*hex) + ", not two hexadecimal digits");
                }
                continue;
            }
            m.to.byte = bytes->front();
        } else if (auto text = f.script_text("text")) {
            m.to.text = std::move(*text);
        } else {
            continue;
        }
        // Asked before the mapping is set, so that a character listed twice is reported instead of
        // one of its mappings being chosen silently.
        if (project.chars.find(m.from)) {
            f.problem("maps " + mf::quoted(m.from) + " again");
            continue;
        }
        // The map can refuse a mapping for reasons of its own; its message is passed on under the
        // name of this item.
        if (auto set = project.chars.set(std::move(m)); !set) {
            f.problem(set.error().message);
        }
    }
}

void read_glossary(const Json& list, Project& project, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "glossary term " + std::to_string(i + 1);
        if (!list[i].is_object()) {
            problems.push_back(where + " is " + kind_of(list[i]) + ", not an object");
            continue;
        }
        Fields f(list[i], where, problems);
        auto term = f.text("term");
        auto rendering = f.text("rendering");
        auto note = f.text("note");
        // Tested only after all three fields have been read, so that a term with several bad
        // fields has them all looked at in one go.
        if (!term || !rendering || !note) {
            continue;
        }
        if (term->empty() || rendering->empty()) {
            f.problem("has an empty term or rendering");
            continue;
        }
        // add_term would take a repeated term as a change and overwrite the first one, so
        // repetition has to be caught before the call.
        const bool twice = std::any_of(project.glossary.begin(), project.glossary.end(),
                                       [&](const GlossaryTerm& g) { return g.term == *term; });
        if (twice) {
            f.problem("is " + mf::quoted(*term) + " again");
            continue;
        }
        // The result can be ignored because add_term refuses only an empty term or rendering, and
        // both were ruled out above. It also sorts the term in, so the order in the file does not
        // matter.
        [[maybe_unused]] const auto added = project.add_term({*term, *rendering, *note});
    }
}

// What is wrong with the file as a whole, before its entries are read.
std::optional<Error> check_identity(const Json& j, int& version_out) {
    if (!j.is_object()) {
        return make_error(ErrorKind::BadInput, "is not a translation project: it holds " +
                                                   kind_of(j) + ", not an object");
    }
    const auto format = j.find("format");
    // The order of the tests matters: the iterator must not be read at the end, and
    // get<std::string>() throws for a value that is no string.
    if (format == j.end() || !format->is_string() || format->get<std::string>() != kFormat) {
        return make_error(
            ErrorKind::BadInput,
            "is not a translation project: it has no \"format\": \"" + std::string(kFormat) + "\"");
    }
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<long long>() < 1) {
        return make_error(ErrorKind::BadInput,
                          "has no \"version\" that is a whole number from 1 on");
    }
    // Compared as long long, before the narrowing below: 4294967297 cut to a 32-bit int would be 1
    // and pass for an old version.
    if (version->get<long long>() > kProjectVersion) {
        return make_error(ErrorKind::NewerFormat,
                          "was written by a newer version of this program (project version " +
                              std::to_string(version->get<long long>()) +
                              "; this one reads up to " + std::to_string(kProjectVersion) +
                              "); nothing of it was read");
    }
    version_out = static_cast<int>(version->get<long long>());
    return std::nullopt;
}

// The line and column of byte `at` of `text`, from 1.
std::string place(std::string_view text, std::size_t at) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string crc32_text(std::uint32_t crc) {
    // Eight digits and the closing zero. Small values are padded, 0x1A2B to "00001A2B", because
    // crc_of accepts nothing but eight digits.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
    return text;
}

std::string project_json(const Project& project) {
    OrderedJson j;
    j["format"] = kFormat;
    j["version"] = kProjectVersion;
    j["language"] = project.language;
    j["created"] = project.created;
    j["original_rom"] = {{"file", project.original_rom.file},
                         {"size", project.original_rom.size},
                         {"crc32", crc32_text(project.original_rom.crc32)},
                         {"script_block", hex_text(project.original_rom.script_block)}};
    j["team"] = {{"translator", project.team.translator},
                 {"language_team", project.team.language_team},
                 {"report_bugs_to", project.team.report_bugs_to}};
    // Made an array explicitly: a new JSON value is null, and an empty glossary would otherwise be
    // saved as null, which parse_project refuses.
    j["glossary"] = OrderedJson::array();
    for (const auto& g : project.glossary) {
        j["glossary"].push_back({{"term", g.term}, {"rendering", g.rendering}, {"note", g.note}});
    }
    j["characters"] = chars_json(project.chars);
    j["entries"] = OrderedJson::array();
    for (const auto& e : project.entries) {
        j["entries"].push_back(entry_json(e));
    }
    // A note that is not UTF-8 comes out with U+FFFD rather than failing
    // the save it is part of.
    return j.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

Result<Project> parse_project(std::string_view text) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        const std::string what = e.what();
        const std::size_t colon = what.find(": ", what.find("parse error"));
        // The library counts bytes from 1 and place() from 0, hence the subtraction; 0 is kept as
        // it is, because subtracting from it would wrap around.
        return make_error(ErrorKind::BadInput,
                          "is not valid JSON: " + place(text, e.byte == 0 ? 0 : e.byte - 1) + ": " +
                              (colon == std::string::npos ? what : what.substr(colon + 2)));
    }
    int version = kProjectVersion;
    // Comes before any other field, so a foreign file gets one clear refusal instead of a list of
    // missing fields, and nothing is read from a newer format by the rules of this one.
    if (auto wrong = check_identity(j, version)) {
        return *wrong;
    }
    Project project;
    project.translations_in_rom = version < 2;
    // Shared by the readers of the top level, the ROM, the team, the glossary and the characters.
    // Anything that ends up in it refuses the whole file below.
    std::vector<std::string> problems;
    Fields top(j, "", problems);
    if (auto language = top.text("language")) {
        if (!valid_language_code(*language)) {
            top.problem("\"language\" is " + mf::quoted(*language) +
                        ", not a language code such as \"de\" or \"pt_BR\"");
        }
        // Stored even when it was just refused: the problem already on the list keeps the project
        // from being returned.
        project.language = std::move(*language);
    }
    if (auto created = top.text("created")) {
        if (!valid_timestamp(*created)) {
            top.problem("\"created\" is " + mf::quoted(*created) +
                        ", not a time such as \"2024-05-01 12:00+0000\"");
        }
        project.created = std::move(*created);
    }
    if (const Json* rom = top.get("original_rom", Json::value_t::object, "an object")) {
        Fields f(*rom, "\"original_rom\"", problems);
        // A field that cannot be read leaves an empty or zero value and the reading goes on, so
        // that later problems are found in the same run.
        project.original_rom.file = f.text("file").value_or("");
        project.original_rom.size = f.count("size").value_or(0);
        if (const auto crc = f.text("crc32")) {
            if (const auto value = crc_of(*crc)) {
                project.original_rom.crc32 = *value;
            } else {
                f.problem("\"crc32\" is " + mf::quoted(*crc) + ", not eight hexadecimal digits");
            }
        }
        if (const auto block = f.text("script_block")) {
            auto bytes = bytes_of_hex(*block);
            // The size is checked as well as the digits: a text that is valid but too short, even
            // an empty one, converts without error and would leave an incomplete block.
            if (bytes && bytes->size() == kScriptBlockSize) {
                project.original_rom.script_block = std::move(*bytes);
            } else {
                f.problem("\"script_block\" is not the " + with_thousands(kScriptBlockSize) +
                          " bytes of a script block in hexadecimal");
            }
        }
    }
    if (const Json* team = top.get("team", Json::value_t::object, "an object")) {
        Fields f(*team, "\"team\"", problems);
        project.team.translator = f.text("translator").value_or("");
        project.team.language_team = f.text("language_team").value_or("");
        project.team.report_bugs_to = f.text("report_bugs_to").value_or("");
    }
    if (const Json* glossary = top.get("glossary", Json::value_t::array, "an array")) {
        read_glossary(*glossary, project, problems);
    }
    if (version >= 2) {
        if (const Json* chars = top.get("characters", Json::value_t::array, "an array")) {
            read_chars(*chars, project, problems);
        }
    }
    std::vector<Error> entry_details;
    if (const Json* entries = top.get("entries", Json::value_t::array, "an array")) {
        // Checked before the loop, so that an oversized list gives one problem rather than
        // possibly one for each entry.
        if (entries->size() > kMaxStrings) {
            top.problem("\"entries\" has " + std::to_string(entries->size()) +
                        " entries; a script has at most 512");
        } else {
            for (std::size_t i = 0; i < entries->size(); ++i) {
                // An entry that fails is not added, which would shift those after it out of their
                // places; that does no harm, since its errors make the function return no project.
                if (auto e = read_entry((*entries)[i], i, version, entry_details)) {
                    project.entries.push_back(std::move(*e));
                }
            }
        }
    }
    // Problems of the file as a whole come first, then those of the entries in order of their
    // numbers.
    std::vector<Error> details;
    for (auto& p : problems) {
        details.push_back(make_error(ErrorKind::BadInput, std::move(p)));
    }
    details.insert(details.end(), std::make_move_iterator(entry_details.begin()),
                   std::make_move_iterator(entry_details.end()));
    if (!details.empty()) {
        // A single problem becomes the error itself and keeps its kind and entry number, so it can
        // be shown in one line. Several are counted in the message and carried as details.
        if (details.size() == 1) {
            Error only = std::move(details.front());
            only.message = "is not a valid translation project: " + only.message;
            return only;
        }
        Error error = make_error(
            ErrorKind::BadInput,
            "is not a valid translation project: " + std::to_string(details.size()) + " problems");
        error.details = std::move(details);
        return error;
    }
    return project;
}

}  // namespace mf
