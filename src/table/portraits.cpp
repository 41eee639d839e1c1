#include "table/portraits.h"

#include <array>

namespace mf {
namespace {

struct Portrait {
    std::string_view name;
    std::int16_t index;
    int rom_byte;
};

// In the order in which names are compared.
constexpr std::array<Portrait, 9> kCatalogue{{
    {"Irvela", 0, 0x00},
    {"Ms. Odrun", 1, 0x01},
    {"Mr. Quillon", 2, 0x02},
    {"Tamsel", 3, 0x03},
    {"Ysa", 4, 0x04},
    {"Veska", 5, 0x05},
    {"Mad Ms. Odrun", 7, 0x0A},
    {"?", 6, -1},
    {"None", -1, -1},
}};

const Portrait* by_index(std::int16_t number) {
    for (const auto& p : kCatalogue) {
        if (p.index == number) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace

std::int16_t GetPortraitNumber(std::string_view text) {
    for (const auto& p : kCatalogue) {
        if (p.name == text) {
            return p.index;
        }
    }
    return 0;
}

bool is_portrait_name(std::string_view text) {
    for (const auto& p : kCatalogue) {
        if (p.name == text) {
            return true;
        }
    }
    return false;
}

std::string GetPortraitName(std::int16_t number) {
    const Portrait* p = by_index(number);
    return p ? std::string(p->name) : std::string();
}

int portrait_rom_byte(std::int16_t number) {
    const Portrait* p = by_index(number);
    return p ? p->rom_byte : -1;
}

}  // namespace mf
