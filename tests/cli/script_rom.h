#pragma once

// Nine strings, one for each way the codes at a string's head are read,
// laid into one synthetic ROM, and small helpers for the CLI tests.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "rom_builder.h"

namespace mf::test {

// Game bytes of plain letters: A-Z are 0x20-0x39, a-z 0x40-0x59, space 0x5F.
inline Bytes letters(const std::string& text) {
    Bytes bytes;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            bytes.push_back(static_cast<std::uint8_t>(c - 'A' + 0x20));
        } else if (c >= 'a' && c <= 'z') {
            bytes.push_back(static_cast<std::uint8_t>(c - 'a' + 0x40));
        } else {
            bytes.push_back(0x5F);
        }
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct KnownEntry {
    Bytes bytes;
    std::string portrait;
    std::string text;
    std::string coloured;
    std::string pointer_value;
};

inline const std::vector<KnownEntry>& known_entries() {
    static const std::vector<KnownEntry> entries{
        // colour 1, portrait 3, "Hello", pause 5, "world."
        {{0x05, 0x01, 0x04, 0x03, 0x27, 0x44, 0x4B, 0x4B, 0x4E, 0x01, 0x05, 0x56, 0x4E, 0x51, 0x4B,
          0x43, 0x5C},
         "Tamsel",
         "Hello(Pause:5)world.",
         "Yes",
         "0004"},
        // colour 0, portrait 0, "I have ", text digit 2, " keys", line break,
        // animation 0x0A, "Ok"
        {Bytes{0x05, 0x00, 0x04, 0x00} + letters("I have ") + Bytes{0x62} + letters(" keys") +
             Bytes{0x0D, 0x03, 0x0A} + letters("Ok"),
         "Irvela", "I have 2 keys(return)(Animation:{A})Ok", "No", "1204"},
        {Bytes{0x05, 0x01, 0x04, 0x0A} + letters("Hi"), "Mad Ms. Odrun", "Hi", "Yes", "2904"},
        {{0x05, 0x01}, "None", "", "Yes", "3004"},
        {{}, "None", "", "?", "3304"},
        // Codes the cells cannot hold stay in the text where they stand:
        // colour 7, portrait 8, a second portrait, a colour behind the text.
        {Bytes{0x05, 0x07} + letters("Hi"), "None", "(Colour:7)Hi", "?", "3404"},
        {Bytes{0x04, 0x08} + letters("Hi"), "None", "(Portrait:8)Hi", "?", "3904"},
        {Bytes{0x04, 0x01, 0x04, 0x00} + letters("Hi"), "Ms. Odrun", "(Portrait:0)Hi", "?", "3E04"},
        {letters("Hi") + Bytes{0x05, 0x01} + letters("yo"), "None", "Hi(Colour:1)yo", "?", "4504"},
    };
    return entries;
}

// The strings of the known entries, then empty ones up to 512 when `full`.
inline std::vector<Bytes> known_strings(bool full) {
    std::vector<Bytes> strings;
    for (const auto& e : known_entries()) {
        strings.push_back(e.bytes);
    }
    if (full) {
        strings.resize(512);
    }
    return strings;
}

// A ROM holding `strings`, larger than the script's end, with every byte
// outside the two regions set to a pattern a stray write would break.
inline Bytes rom_image_of(const std::vector<Bytes>& strings) {
    RomBuilder builder(0x310000);
    for (const auto& s : strings) {
        builder.string(s);
    }
    Bytes image = builder.image();
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (i < 0x301200 || i >= 0x3083BF) {
            image[i] = static_cast<std::uint8_t>(i * 31 + 7);
        }
    }
    return image;
}

inline const Bytes& known_rom_image(bool full = false) {
    static const Bytes short_image = rom_image_of(known_strings(false));
    static const Bytes full_image = rom_image_of(known_strings(true));
    return full ? full_image : short_image;
}

inline std::string text_of(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// One element of "entries", as `mftext dump` writes it (without the
// pointer value, which insert does not read).
inline nlohmann::json entry(std::size_t number, const std::string& portrait,
                            const std::string& text, const std::string& coloured) {
    return {{"number", number}, {"portrait", portrait}, {"text", text}, {"coloured", coloured}};
}

inline std::string script_of(const std::vector<nlohmann::json>& entries) {
    return nlohmann::json{{"entries", entries}}.dump();
}

// A script of `n` empty entries, numbered from 1.
inline std::string empty_entries(std::size_t n) {
    std::vector<nlohmann::json> entries;
    for (std::size_t number = 1; number <= n; ++number) {
        entries.push_back(entry(number, "None", "", "?"));
    }
    return script_of(entries);
}

}  // namespace mf::test
