#include "cli/plain_json_script.h"

#include <rapidjson/document.h>

#include <array>

#include "common/latin1.h"
#include "rom/layout.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

using Value = rapidjson::Value;

std::string_view view(const Value& string) {
    return {string.GetString(), string.GetStringLength()};
}

// One entry, if it is the plain kind: each of the four fields once, of
// its type, with values a save takes.
std::optional<Entry> plain_entry(const Value& element) {
    if (!element.IsObject()) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    std::array<std::string_view, 3> values;  // portrait, text, coloured
    unsigned seen = 0;
    // Members by index: the iterators' comparisons are ambiguous in C++20.
    for (rapidjson::SizeType i = 0; i < element.MemberCount(); ++i) {
        const auto& field = *(element.MemberBegin() + i);
        const std::string_view key = view(field.name);
        unsigned bit = 0;
        if (key == "number") {
            bit = 1;
            if (!field.value.IsInt64()) {
                return std::nullopt;
            }
            number = field.value.GetInt64();
        } else if (key == "portrait" || key == "text" || key == "coloured") {
            const std::size_t at = key == "portrait" ? 0 : key == "text" ? 1 : 2;
            bit = 2u << at;
            if (!field.value.IsString()) {
                return std::nullopt;
            }
            values[at] = view(field.value);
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
    rapidjson::Document doc;
    // Strict UTF-8, as the full reading is.
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return std::nullopt;
    }
    const Value* list = nullptr;
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i) {
        const auto& field = *(doc.MemberBegin() + i);
        if (view(field.name) != "entries") {
            continue;
        }
        if (list || !field.value.IsArray()) {
            return std::nullopt;
        }
        list = &field.value;
    }
    if (!list || list->Size() > kMaxStrings) {
        return std::nullopt;
    }
    JsonScript script;
    script.entries.reserve(list->Size());
    std::array<bool, kMaxStrings + 1> taken{};
    for (const auto& element : list->GetArray()) {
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
