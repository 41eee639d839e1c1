#pragma once

#include <string>

namespace mf {

// One entry of the string table: the five cells of a list row.
struct Row {
    std::string number;
    std::string portrait;
    std::string text;
    std::string coloured;
    std::string pointer_value;

    bool operator==(const Row&) const = default;
};

}  // namespace mf
