/*
 * Reads typed fields out of a JSON object and collects what is wrong with them. The typed readers
 * go through one lookup, which notes a missing or unfitting field and gives null, and they pass
 * that on as an empty optional. The caller therefore has to look at the problem list as well as
 * the values. The object and the list are held by reference and must outlive the reader.
 */
#include "translate/json_fields.h"

#include "translate/utf8_field.h"

namespace mf {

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
        case Json::value_t::discarded:
            break;
        default:
            return "a number";
    }
    return "nothing";
}

const Json* Fields::get(const char* key, Json::value_t type, const char* what) {
    const auto it = object_.find(key);
    if (it == object_.end()) {
        problem("has no \"" + std::string(key) + "\"");
        return nullptr;
    }
    // A non-negative number may also be stored as a signed integer, so that is accepted as well;
    // -1 and 3.0 are refused.
    const bool fits = it->type() == type || (type == Json::value_t::number_unsigned &&
                                             it->is_number_integer() && it->get<long long>() >= 0);
    if (!fits) {
        problem("\"" + std::string(key) + "\" is " + kind_of(*it) + ", not " + what);
        return nullptr;
    }
    // Points into the object itself, so it holds only while that is alive and unchanged.
    return &*it;
}

std::optional<std::string> Fields::text(const char* key) {
    const Json* v = get(key, Json::value_t::string, "a string");
    return v ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

std::optional<std::string> Fields::script_text(const char* key) {
    auto utf8 = text(key);
    if (!utf8) {
        return std::nullopt;
    }
    std::vector<std::string> faults;
    auto latin1 = latin1_field(*utf8, "\"" + std::string(key) + "\"", faults);
    // Goes through `problem`, so that each fault gets the same beginning as the others.
    for (const auto& f : faults) {
        problem(f);
    }
    return latin1;
}

std::optional<std::size_t> Fields::count(const char* key) {
    const Json* v = get(key, Json::value_t::number_unsigned, "a whole number");
    return v ? std::optional<std::size_t>(v->get<std::size_t>()) : std::nullopt;
}

std::optional<bool> Fields::flag(const char* key) {
    const Json* v = get(key, Json::value_t::boolean, "true or false");
    return v ? std::optional<bool>(v->get<bool>()) : std::nullopt;
}

void Fields::problem(const std::string& what) {
    problems_.push_back(where_.empty() ? what : where_ + " " + what);
}

}  // namespace mf
