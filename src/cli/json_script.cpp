#include "cli/json_script.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "cli/messages.h"
#include "common/latin1.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

using Json = nlohmann::json;

long number_of(const Row& row, std::size_t position) {
    long n = 0;
    const char* end = row.number.data() + row.number.size();
    const auto [ptr, ec] = std::from_chars(row.number.data(), end, n);
    return ec == std::errc() && ptr == end ? n : static_cast<long>(position);
}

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
    return make_error(ErrorKind::BadInput, in_quotes(file) + ": " + what);
}

bool is_coloured_flag(std::string_view flag) {
    return flag == "Yes" || flag == "No" || flag == "?" || flag.empty();
}

struct Fields {
    std::string portrait;
    std::string text;
    std::string coloured;
};

Result<Fields> fields_of(const Json& entry, const std::string& file, const std::string& name) {
    if (!entry.is_object()) {
        return bad_shape(file, name + " is " + kind_of(entry) + ", not an object");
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
    return Fields{values[0], values[1], values[2]};
}

}  // namespace

std::string script_to_json(std::span<const Row> rows) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        entries.push_back({
            {"number", number_of(row, i + 1)},
            {"portrait", latin1_to_utf8(row.portrait)},
            {"text", latin1_to_utf8(row.text)},
            {"coloured", latin1_to_utf8(row.coloured)},
            {"pointer_value", latin1_to_utf8(row.pointer_value)},
        });
    }
    nlohmann::ordered_json doc;
    doc["entries"] = std::move(entries);
    return doc.dump(2) + "\n";
}

Result<JsonScript> parse_script_json(std::string_view json, const std::string& file) {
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
    const auto entries = doc.find("entries");
    if (entries == doc.end()) {
        return bad_shape(file, "there is no \"entries\"");
    }
    if (!entries->is_array()) {
        return bad_shape(file, "\"entries\" is " + kind_of(*entries) + ", not an array");
    }
    JsonScript script;
    script.rows.reserve(entries->size());
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const std::size_t entry = i + 1;
        auto fields = fields_of((*entries)[i], file, "entry " + std::to_string(entry));
        if (!fields) {
            return fields.error();
        }
        Row row;
        row.number = std::to_string(entry);
        row.portrait = fields->portrait;
        row.coloured = fields->coloured;
        if (!is_portrait_name(row.portrait)) {
            script.faults.push_back({entry, EntryFault::Field::Portrait,
                                     "portrait " + in_quotes(row.portrait) +
                                         " is not in the catalogue (" + catalogue_names() + ")"});
        }
        std::size_t bad = 0;
        if (auto text = utf8_to_latin1(fields->text, &bad)) {
            row.text = std::move(*text);
        } else {
            script.faults.push_back({entry, EntryFault::Field::Text,
                                     "in the text, " + describe_non_latin1(fields->text, bad)});
        }
        if (!is_coloured_flag(row.coloured)) {
            script.faults.push_back({entry, EntryFault::Field::Coloured,
                                     "coloured " + in_quotes(row.coloured) +
                                         " is none of \"Yes\", \"No\", \"?\" and \"\""});
        }
        script.rows.push_back(std::move(row));
    }
    return script;
}

}  // namespace mf::cli
