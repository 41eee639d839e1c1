#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "table/entry.h"

namespace mf {

// The five cells of an entry as the list, `mftext dump` and the script
// files show them: "12", "Tamsel", the text, "Yes", "1204".
struct EntryCells {
    std::string number;
    std::string portrait;
    std::string text;
    std::string coloured;
    std::string pointer_value;

    bool operator==(const EntryCells&) const = default;
};

EntryCells entry_cells(const Entry& entry);

// "Yes", "No", "?" or the empty text.
std::string_view colour_cell(Colour colour);

// The colour a "Coloured" cell names, exactly; nothing for any other text.
std::optional<Colour> colour_named(std::string_view cell);

// Four uppercase hexadecimal digits, low byte first: 0x1234 gives "3412".
std::string pointer_cell(std::uint16_t pointer);

// The pointer a "Pointer Value" cell shows; nothing unless it is four
// hexadecimal digits.
std::optional<std::uint16_t> pointer_of_cell(std::string_view cell);

}  // namespace mf
