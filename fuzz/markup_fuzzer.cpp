// Entry texts from anywhere: markup, portrait name and coloured flag into
// the encoder. Bytes or an error, and the bytes are a well-formed string.
//
// Input: a portrait choice byte, a flag choice byte, then the text. A choice
// below 200 picks a catalogue value; any other takes the text up to its
// first NUL as the value (name first, then flag) and the rest as the text.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "codec/char_table.h"
#include "codec/encoder.h"
#include "table/entry_cells.h"
#include "table/entry_codec.h"
#include "table/portraits.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "markup_fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

constexpr std::array<const char*, 10> kPortraits{"Irvela", "Ms. Odrun", "Mr. Quillon",   "Tamsel",
                                                 "Ysa",    "Veska",     "Mad Ms. Odrun", "?",
                                                 "None",   ""};
constexpr std::array<const char*, 5> kFlags{"Yes", "No", "?", "", "yes"};

std::string take_until_nul(std::string_view& rest) {
    const std::size_t nul = rest.find('\0');
    std::string value(rest.substr(0, nul));
    rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
    return value;
}

std::string pick(std::uint8_t choice, const auto& values, std::string_view& rest) {
    if (choice < 200) {
        return values[choice % values.size()];
    }
    return take_until_nul(rest);
}

void check_head(const std::string& e, mf::Portrait portrait, mf::Colour colour) {
    std::size_t at = 0;
    auto expect = [&](std::uint8_t b) {
        if (at >= e.size() || static_cast<std::uint8_t>(e[at]) != b) {
            fail("wrong head byte at", std::to_string(at));
        }
        ++at;
    };
    if (colour != mf::Colour::Absent) {
        expect(5);
        expect(colour == mf::Colour::Yes ? 1 : 0);
    }
    if (const auto argument = mf::portrait_argument(portrait)) {
        expect(4);
        expect(*argument);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string name = pick(data[0], kPortraits, rest);
    const std::string flag = pick(data[1], kFlags, rest);
    const std::string text(rest);
    // A name or flag outside the catalogue has no entry; the file readers
    // refuse them before any encoding.
    const auto portrait = mf::portrait_named(name);
    const auto colour = mf::colour_named(flag);
    if (!portrait || !colour) {
        return 0;
    }
    mf::Entry entry;
    entry.number = 1;
    entry.portrait = *portrait;
    entry.colour = *colour;
    entry.text = text;

    auto e = mf::encode_entry(entry);
    std::vector<mf::StrayCharacter> strays;
    auto body = mf::encode_body(text, &strays);
    if (e.ok() != body.ok()) {
        fail("encode_entry and encode_body disagree");
    }
    if (!e) {
        if (e.error().kind != mf::ErrorKind::EncodeFailed || e.error().message.empty() ||
            e.error().entry != 1u) {
            fail("a refusal without its kind, entry or message");
        }
        return 0;
    }
    const std::string& bytes = *e;
    if (bytes.empty() || static_cast<std::uint8_t>(bytes.back()) != mf::kTerminator) {
        fail("encoded string not ended by 0xFF");
    }
    if (bytes.find(static_cast<char>(mf::kTerminator)) != bytes.size() - 1) {
        fail("0xFF inside an encoded string");
    }
    check_head(bytes, *portrait, *colour);
    if (bytes.size() < body->size() + 1 ||
        bytes.compare(bytes.size() - 1 - body->size(), body->size(), *body) != 0) {
        fail("the body of encode_entry is not encode_body's");
    }
    for (const auto& s : strays) {
        if (s.position >= text.size() ||
            static_cast<unsigned char>(text[s.position]) != s.character) {
            fail("a stray character that is not in the text");
        }
    }
    return 0;
}
