/*
 * Converts between script entries and their JSON form. Writing appends straight to one string,
 * with append_json_string turning Latin-1 values into escaped UTF-8. Reading first turns away
 * input with a zero byte, then tries the fast plain reader, and otherwise parses in full and
 * checks the shape element by element. A wrong shape ends the reading with an error that names the
 * file, while a value that an entry cannot hold is noted as a fault and the reading goes on.
 */
#include "cli/json_script.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "cli/messages.h"
#include "cli/plain_json_script.h"
#include "common/latin1.h"
#include "rom/layout.h"
#include "table/entry_cells.h"
#include "table/portraits.h"
#include "translate/json_fields.h"

namespace mf::cli {
namespace {

using Json = nlohmann::json;

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string without_exception_id(const std::string& what) {
    const std::size_t close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

Error bad_shape(const std::string& file, const std::string& what) {
    return file_error(ErrorKind::BadInput, file, what);
}

// The values of one element after its shape was checked: the number is in range, but the strings
// are still UTF-8 as read, neither converted nor looked up.
struct Fields {
    std::size_t number = 0;
    std::string portrait;
    std::string text;
    std::string coloured;
};

Result<std::size_t> number_of(const Json& entry, const std::string& file, const std::string& name) {
    const auto it = entry.find("number");
    if (it == entry.end()) {
        return bad_shape(file, name + " has no \"number\"");
    }
    // is_number_integer comes first because it guards the calls of get; 2.0 and "2" both stop
    // there. An unsigned value too large for long long turns negative in the conversion and is
    // refused by the comparison with 1. The message quotes a number as it stands, and for any
    // other type names the kind.
    if (!it->is_number_integer() || it->get<long long>() < 1 ||
        it->get<long long>() > static_cast<long long>(kMaxStrings)) {
        return bad_shape(file, name + ": \"number\" is " +
                                   (it->is_number() ? printable_utf8(it->dump()) : kind_of(*it)) +
                                   ", not an entry number from 1 to " +
                                   std::to_string(kMaxStrings));
    }
    return static_cast<std::size_t>(it->get<long long>());
}

// Checks one element and takes out its four required fields, stopping at the first that is missing
// or of the wrong type. Other keys are not looked at, so the "pointer_value" that script_to_json
// writes has no effect when it is read back here.
Result<Fields> fields_of(const Json& entry, const std::string& file, const std::string& name) {
    if (!entry.is_object()) {
        return bad_shape(file, name + " is " + kind_of(entry) + ", not an object");
    }
    auto number = number_of(entry, file, name);
    if (!number) {
        return number.error();
    }
    std::array<std::string, 3> values;
    // The order must match the members of Fields after number, since the values are handed over by
    // index in the return below.
    static constexpr std::array<const char*, 3> kNames{"portrait", "text", "coloured"};
    for (std::size_t f = 0; f < kNames.size(); ++f) {
        const auto it = entry.find(kNames[f]);
        if (it == entry.end()) {
            return bad_shape(file, name + " has no " + in_quotes(kNames[f]));
        }
        if (!it->is_string()) {
            return bad_shape(file, name + ": " + in_quotes(kNames[f]) + " is " + kind_of(*it) +
                                       ", not a string");
        }
        values[f] = it->get<std::string>();
    }
    return Fields{*number, values[0], values[1], values[2]};
}

// An 8-bit text as a JSON string, in UTF-8, written as nlohmann's dump
// writes it (no ASCII-only escaping): quotes, backslashes and control
// characters escaped, everything else as it is.
// How many characters from `from` on need no escape and no conversion:
// eight at a time, then one by one.
std::size_t plain_run(std::string_view text, std::size_t from) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    // Marks the high bit of each zero byte. A borrow may also mark a byte above a real zero, which
    // does no harm: the result is only tested for being non-zero, and the loop over single bytes
    // finds the exact place.
    auto zero_byte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w = 0;
        // Copied, not read through a cast pointer, because the address need not be aligned for
        // eight bytes. The byte order of the machine does not matter, as the same tests apply to
        // each byte.
        std::memcpy(&w, text.data() + i, 8);
        // A high bit, a byte below 0x20 (of those without one), '"' or '\\'.
        const std::uint64_t special = (w & kHigh) | ((w - kOnes * 0x20) & ~w & kHigh) |
                                      zero_byte(w ^ (kOnes * '"')) | zero_byte(w ^ (kOnes * '\\'));
        // In the test for control characters '\n' gives 0x0A - 0x20 = 0xEA, whose high bit is set,
        // while 'A' gives 0x41 - 0x20 = 0x21 and stays unmarked. A quote becomes zero after the
        // XOR with a word of quotes, so zero_byte marks it.
        if (special) {
            break;
        }
    }
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
            break;
        }
    }
    return i - from;
}

// Appends the text to out as a quoted JSON string: runs that need no change are copied whole, and
// the one byte that ends a run is handled by itself.
void append_json_string(std::string& out, std::string_view latin1) {
    static constexpr char kHex[] = "0123456789abcdef";
    // At most six characters for one ("\u001f"): room for all, then
    // written in place.
    const std::size_t start = out.size();
    // The 2 is for the quotes, and the resize at the end cuts off what was not used. Until then
    // nothing else may grow out, because `at` points into its buffer.
    out.resize(start + 2 + 6 * latin1.size());
    char* at = out.data() + start;
    *at++ = '"';
    for (std::size_t i = 0; i < latin1.size();) {
        const std::size_t run = plain_run(latin1, i);
        std::memcpy(at, latin1.data() + i, run);
        at += run;
        i += run;
        // The run reached the end of the text, so no byte is left to escape and latin1[i] would
        // lie past the end.
        if (i == latin1.size()) {
            break;
        }
        // The byte that stopped the run: a quote, a backslash, a control character or one from
        // 0x80 on. The last kind becomes two bytes of UTF-8: 0xE9 gives 0xC3 0xA9.
        const auto c = static_cast<unsigned char>(latin1[i++]);
        const char* escape = c == '"'    ? "\\\""
                             : c == '\\' ? "\\\\"
                             : c == '\b' ? "\\b"
                             : c == '\f' ? "\\f"
                             : c == '\n' ? "\\n"
                             : c == '\r' ? "\\r"
                             : c == '\t' ? "\\t"
                                         : nullptr;
        if (escape) {
            *at++ = escape[0];
            *at++ = escape[1];
        } else if (c < 0x20) {
            std::memcpy(at, "\\u00", 4);
            at[4] = kHex[c >> 4];
            at[5] = kHex[c & 0xF];
            at += 6;
        } else {
            *at++ = static_cast<char>(0xC0 | (c >> 6));
            *at++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *at++ = '"';
    out.resize(static_cast<std::size_t>(at - out.data()));
}

}  // namespace

// Written out here rather than through a document of nlohmann's: dump is
// run on every push of a team's CI, and building the document cost more
// than reading and decoding the ROM. The bytes are those of dump(2).
std::string script_to_json(std::span<const Entry> entries) {
    std::string out;
    std::size_t text_size = 0;
    for (const Entry& e : entries) {
        text_size += e.text.size();
    }
    // An estimate that spares regrowth, not a limit: two entries with 80 bytes of text reserve 32
    // + 320 + 80 + 10 = 442. A script that needs more makes the string grow.
    out.reserve(32 + entries.size() * 160 + text_size + text_size / 8);
    out += "{\n  \"entries\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The comma goes in front of each entry but the first, so none is left after the last.
        out += i == 0 ? "\n    {\n      \"number\": " : ",\n    {\n      \"number\": ";
        out += std::to_string(e.number);
        out += ",\n      \"portrait\": ";
        append_json_string(out, portrait_name(e.portrait));
        out += ",\n      \"text\": ";
        append_json_string(out, e.text);
        out += ",\n      \"coloured\": ";
        append_json_string(out, colour_cell(e.colour));
        out += ",\n      \"pointer_value\": ";
        append_json_string(out, pointer_cell(e.pointer));
        out += "\n    }";
    }
    out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

Result<JsonScript> parse_script_json(std::string_view json, const std::string& file) {
    // Valid JSON in UTF-8 holds no raw zero byte, so one here means another kind of file, and this
    // message says so more plainly than a parser's would.
    if (json.find('\0') != std::string_view::npos) {
        return bad_shape(file, "is not a JSON script: it holds binary data, like a ROM image");
    }
    // No value here means only that the fast reader did not take the input, not that the input is
    // wrong: the full reader decides that and words the errors.
    if (auto plain = read_plain_json_script(json)) {
        return std::move(*plain);
    }
    return read_json_script_fully(json, file);
}

Result<JsonScript> read_json_script_fully(std::string_view json, const std::string& file) {
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        // Not only parse errors: a number beyond a double ("1e999") is out_of_range.
        return bad_shape(file, "not valid JSON: " + printable_utf8(without_exception_id(e.what())));
    }
    if (!doc.is_object()) {
        return bad_shape(file,
                         "the top level is " + kind_of(doc) + ", not an object with \"entries\"");
    }
    const auto list = doc.find("entries");
    if (list == doc.end()) {
        return bad_shape(file, "there is no \"entries\"");
    }
    if (!list->is_array()) {
        return bad_shape(file, "\"entries\" is " + kind_of(*list) + ", not an array");
    }
    if (list->size() > kMaxStrings) {
        return bad_shape(file, "it holds " + with_thousands(list->size()) +
                                   " entries; the ROM holds at most " +
                                   std::to_string(kMaxStrings));
    }
    JsonScript script;
    script.entries.reserve(list->size());
    std::array<std::size_t, kMaxStrings + 1> position_of{};  // 0: not seen yet
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string name = "element " + std::to_string(i + 1) + " of \"entries\"";
        auto fields = fields_of((*list)[i], file, name);
        if (!fields) {
            return fields.error();
        }
        // number_of has held the number to 1 to kMaxStrings, so it fits the array. Positions are
        // stored from 1 so that 0 can mean not seen: if elements 2 and 5 both have number 7,
        // position_of[7] is 2 at the fifth, and the error names 2 and 5.
        if (const std::size_t first = position_of[fields->number]) {
            return bad_shape(file, "entry " + std::to_string(fields->number) +
                                       " is given twice (elements " + std::to_string(first) +
                                       " and " + std::to_string(i + 1) + " of \"entries\")");
        }
        position_of[fields->number] = i + 1;
        Entry entry;
        entry.number = fields->number;
        // From here on a bad value no longer ends the reading: it is noted as a fault and the
        // entry keeps its initial value, so one pass gathers the faults of the whole script.
        if (const auto portrait = portrait_named(fields->portrait)) {
            entry.portrait = *portrait;
        } else {
            script.faults.push_back({entry.number, EntryFault::Field::Portrait,
                                     "portrait " + in_quotes(fields->portrait) +
                                         " is not in the catalogue (" + catalogue_names() + ")"});
        }
        // Receives the byte offset of the trouble in the UTF-8 text, which describe_non_latin1
        // turns into a position in characters.
        std::size_t bad = 0;
        if (auto text = utf8_to_latin1(fields->text, &bad)) {
            entry.text = std::move(*text);
        } else {
            script.faults.push_back({entry.number, EntryFault::Field::Text,
                                     "in the text, " + describe_non_latin1(fields->text, bad)});
        }
        if (const auto colour = colour_named(fields->coloured)) {
            entry.colour = *colour;
        } else {
            script.faults.push_back({entry.number, EntryFault::Field::Coloured,
                                     "coloured " + in_quotes(fields->coloured) +
                                         " is none of \"Yes\", \"No\", \"?\" and \"\""});
        }
        script.entries.push_back(std::move(entry));
    }
    return script;
}

}  // namespace mf::cli
