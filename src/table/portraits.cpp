/*
 * Looks portraits up by enum value, name, index or code argument. One table ties each portrait to
 * its name and argument, and the lookups by portrait, name and argument scan it from the top.
 * Lookups by index rely on the enum's own values instead, and a second array lists the portraits
 * in that order.
 */
#include "table/portraits.h"

namespace mf {
namespace {

struct CatalogueEntry {
    Portrait portrait;
    std::string_view name;
    // Empty for a portrait that no code stands for.
    std::optional<std::uint8_t> argument;
};

// In the order in which names are compared.
constexpr std::array<CatalogueEntry, 9> kCatalogue{{
    {Portrait::Irvela, "Irvela", 0x00},
    {Portrait::MsOdrun, "Ms. Odrun", 0x01},
    {Portrait::MrQuillon, "Mr. Quillon", 0x02},
    {Portrait::Tamsel, "Tamsel", 0x03},
    {Portrait::Ysa, "Ysa", 0x04},
    {Portrait::Veska, "Veska", 0x05},
    {Portrait::MadMsOdrun, "Mad Ms. Odrun", 0x0A},
    {Portrait::Unknown, "?", std::nullopt},
    {Portrait::None, "None", std::nullopt},
}};

const CatalogueEntry& entry_of(Portrait portrait) {
    for (const auto& e : kCatalogue) {
        if (e.portrait == portrait) {
            return e;
        }
    }
    // Also keeps the reference valid: it always points into the static table, here at None.
    return kCatalogue.back();  // the enum holds nothing else
}

constexpr std::array<Portrait, 9> kByIndex{
    Portrait::None, Portrait::Irvela, Portrait::MsOdrun, Portrait::MrQuillon,  Portrait::Tamsel,
    Portrait::Ysa,  Portrait::Veska,  Portrait::Unknown, Portrait::MadMsOdrun,
};

}  // namespace

std::string_view portrait_name(Portrait portrait) {
    return entry_of(portrait).name;
}

std::optional<Portrait> portrait_named(std::string_view name) {
    for (const auto& e : kCatalogue) {
        if (e.name == name) {
            return e.portrait;
        }
    }
    return std::nullopt;
}

std::optional<Portrait> portrait_at(int index) {
    if (index < kPortraitMin || index > kPortraitMax) {
        return std::nullopt;
    }
    // The cast needs the enum's values to run from -1 to 7 without a gap, in step with the two
    // limits.
    return static_cast<Portrait>(index);
}

std::optional<std::uint8_t> portrait_argument(Portrait portrait) {
    return entry_of(portrait).argument;
}

std::optional<Portrait> portrait_of_argument(std::uint8_t argument) {
    for (const auto& e : kCatalogue) {
        // An empty optional never equals a byte, so "?" and None cannot be found here.
        if (e.argument == argument) {
            return e.portrait;
        }
    }
    return std::nullopt;
}

const std::array<Portrait, 9>& all_portraits() {
    return kByIndex;
}

}  // namespace mf
