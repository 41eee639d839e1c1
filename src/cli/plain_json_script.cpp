#include "cli/plain_json_script.h"

#include <simdjson.h>

#include <array>

#include "common/latin1.h"
#include "rom/layout.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

// One entry, if it is the plain kind: each of the four fields once, of
// its type, with values a save takes.
std::optional<Entry> plain_entry(simdjson::dom::element element) {
    simdjson::dom::object object;
    if (element.get_object().get(object)) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    std::array<std::string_view, 3> values;  // portrait, text, coloured
    unsigned seen = 0;
    for (const auto field : object) {
        unsigned bit = 0;
        if (field.key == "number") {
            bit = 1;
            if (field.value.get_int64().get(number)) {
                return std::nullopt;
            }
        } else if (field.key == "portrait" || field.key == "text" || field.key == "coloured") {
            const std::size_t at = field.key == "portrait" ? 0 : field.key == "text" ? 1 : 2;
            bit = 2u << at;
            if (field.value.get_string().get(values[at])) {
                return std::nullopt;
            }
        }
        if (seen & bit) {
            return std::nullopt;  // which of the two counts is the full reading's to say
        }
        seen |= bit;
    }
    if (seen != 15 || number < 1 || number > static_cast<std::int64_t>(kMaxStrings)) {
        return std::nullopt;
    }
    const auto portrait = portrait_named(values[0]);
    auto text = utf8_to_latin1(values[1]);
    const auto colour = colour_named(values[2]);
    if (!portrait || !text || !colour) {
        return std::nullopt;
    }
    Entry entry;
    entry.number = static_cast<std::size_t>(number);
    entry.portrait = *portrait;
    entry.text = std::move(*text);
    entry.colour = *colour;
    return entry;
}

}  // namespace

std::optional<JsonScript> read_plain_json_script(std::string_view json) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(json);
    simdjson::dom::element doc;
    simdjson::dom::object root;
    if (parser.parse(padded).get(doc) || doc.get_object().get(root)) {
        return std::nullopt;
    }
    simdjson::dom::array list;
    bool found = false;
    for (const auto field : root) {
        if (field.key != "entries") {
            continue;
        }
        if (found || field.value.get_array().get(list)) {
            return std::nullopt;
        }
        found = true;
    }
    if (!found || list.size() > kMaxStrings) {
        return std::nullopt;
    }
    JsonScript script;
    script.entries.reserve(list.size());
    std::array<bool, kMaxStrings + 1> taken{};
    for (const auto element : list) {
        auto entry = plain_entry(element);
        if (!entry || taken[entry->number]) {
            return std::nullopt;
        }
        taken[entry->number] = true;
        script.entries.push_back(std::move(*entry));
    }
    return script;
}

}  // namespace mf::cli
