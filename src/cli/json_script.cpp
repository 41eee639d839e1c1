#include "cli/json_script.h"

#include <array>
#include <nlohmann/json.hpp>

#include "cli/messages.h"
#include "common/latin1.h"
#include "rom/layout.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

using Json = nlohmann::json;

std::string kind_of(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string without_exception_id(const std::string& what) {
    const std::size_t close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

Error bad_shape(const std::string& file, const std::string& what) {
    return file_error(ErrorKind::BadInput, file, what);
}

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
    if (!it->is_number_integer() || it->get<long long>() < 1 ||
        it->get<long long>() > static_cast<long long>(kMaxStrings)) {
        return bad_shape(file, name + ": \"number\" is " +
                                   (it->is_number() ? printable_utf8(it->dump()) : kind_of(*it)) +
                                   ", not an entry number from 1 to " +
                                   std::to_string(kMaxStrings));
    }
    return static_cast<std::size_t>(it->get<long long>());
}

Result<Fields> fields_of(const Json& entry, const std::string& file, const std::string& name) {
    if (!entry.is_object()) {
        return bad_shape(file, name + " is " + kind_of(entry) + ", not an object");
    }
    auto number = number_of(entry, file, name);
    if (!number) {
        return number.error();
    }
    std::array<std::string, 3> values;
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

}  // namespace

std::string script_to_json(std::span<const Entry> entries) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& entry : entries) {
        const EntryCells cells = entry_cells(entry);
        list.push_back({
            {"number", entry.number},
            {"portrait", latin1_to_utf8(cells.portrait)},
            {"text", latin1_to_utf8(cells.text)},
            {"coloured", latin1_to_utf8(cells.coloured)},
            {"pointer_value", latin1_to_utf8(cells.pointer_value)},
        });
    }
    nlohmann::ordered_json doc;
    doc["entries"] = std::move(list);
    return doc.dump(2) + "\n";
}

Result<JsonScript> parse_script_json(std::string_view json, const std::string& file) {
    if (json.find('\0') != std::string_view::npos) {
        return bad_shape(file, "is not a JSON script: it holds binary data, like a ROM image");
    }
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
        if (const std::size_t first = position_of[fields->number]) {
            return bad_shape(file, "entry " + std::to_string(fields->number) +
                                       " is given twice (elements " + std::to_string(first) +
                                       " and " + std::to_string(i + 1) + " of \"entries\")");
        }
        position_of[fields->number] = i + 1;
        Entry entry;
        entry.number = fields->number;
        if (const auto portrait = portrait_named(fields->portrait)) {
            entry.portrait = *portrait;
        } else {
            script.faults.push_back({entry.number, EntryFault::Field::Portrait,
                                     "portrait " + in_quotes(fields->portrait) +
                                         " is not in the catalogue (" + catalogue_names() + ")"});
        }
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
