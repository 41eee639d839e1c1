#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace mf {

// "a string", "an object", "null": what a JSON value is, for a message.
std::string kind_of(const nlohmann::json& value);

// Reads the fields of one JSON object, noting every field that is missing
// or of another type as a problem of its own ("ENTRY has no "note"") and
// going on, so that a file's problems are told all at once.
class Fields {
  public:
    // `where` begins each problem ("glossary term 2"); empty for none.
    Fields(const nlohmann::json& object, std::string where, std::vector<std::string>& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    // The field, when it is there and of `type` (described as `what`).
    const nlohmann::json* get(const char* key, nlohmann::json::value_t type, const char* what);
    std::optional<std::string> text(const char* key);
    // A text of the script: UTF-8 of Latin-1 characters only, as 8-bit text.
    std::optional<std::string> script_text(const char* key);
    std::optional<std::size_t> count(const char* key);
    std::optional<bool> flag(const char* key);

    void problem(const std::string& what);

  private:
    const nlohmann::json& object_;
    std::string where_;
    std::vector<std::string>& problems_;
};

}  // namespace mf
