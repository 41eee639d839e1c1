#include <gtest/gtest.h>

#include "rom/loader.h"
#include "rom/saver.h"
#include "rom_builder.h"
#include "script_gen.h"
#include "table/string_table.h"

namespace mf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Loads a block of strings and packs its rows again, unedited.
Bytes reload(const std::vector<Bytes>& strings) {
    Bytes block;
    for (const auto& s : strings) {
        block.insert(block.end(), s.begin(), s.end());
        block.push_back(0xFF);
    }
    auto records = cut_strings(block);
    const auto rows = UpdateStringtable(records);
    auto packed = pack_rows(rows, PointerTable{});
    if (!packed) {
        ADD_FAILURE() << packed.error().message;
        return {};
    }
    Bytes out;
    for (const auto& e : packed->strings) {
        out.insert(out.end(), e.begin(), e.end());
    }
    return out == block ? Bytes{} : out;
}

void expect_round_trip(bool broad, unsigned seed) {
    test::ScriptGen gen(seed);
    int failed = 0;
    for (int batch = 0; batch < 20; ++batch) {
        std::vector<Bytes> strings;
        for (int i = 0; i < 500; ++i) {
            strings.push_back(broad ? gen.broad_string() : gen.clean_string());
        }
        // Reload string by string where a batch differs, to name the string.
        if (!reload(strings).empty()) {
            for (const auto& s : strings) {
                if (!reload({s}).empty() && failed++ < 5) {
                    std::string hex;
                    for (auto b : s) {
                        hex += std::to_string(b) + " ";
                    }
                    ADD_FAILURE() << "does not survive: " << hex;
                }
            }
        }
    }
    EXPECT_EQ(failed, 0);
}

TEST(RoundTrip, ScriptsOfTokensCodesAndHeadsComeBackByteForByte) {
    expect_round_trip(false, 1);
}

TEST(RoundTrip, EscapesStrayControlBytesAndOddCodesComeBackToo) {
    expect_round_trip(true, 2);
}

struct RespellCase {
    Bytes in;
    Bytes out;
};

// Byte runs that the character table spells in two ways come back as the
// single spelling.
TEST(RoundTrip, RunsWithTwoSpellingsComeBackInOne) {
    const std::vector<RespellCase> cases{
        {{92, 92}, {94}}, {{92, 94}, {94, 92}},         {{90, 75}, {59}},
        {{90, 85}, {93}}, {{90, 83, 90, 82}, {63, 62}},
    };
    for (const auto& c : cases) {
        Bytes block = c.in;
        block.push_back(0xFF);
        auto records = cut_strings(block);
        const auto rows = UpdateStringtable(records);
        auto packed = pack_rows(rows, PointerTable{});
        ASSERT_TRUE(packed);
        Bytes expected = c.out;
        expected.push_back(0xFF);
        EXPECT_EQ(Bytes(packed->strings[0].begin(), packed->strings[0].end()), expected);
    }
}

TEST(RoundTrip, AFullRomSavedUneditedIsByteIdentical) {
    test::ScriptGen gen(3);
    test::RomBuilder builder(0x3083BF + 4096, 0x5A);
    while (builder.strings() < 512) {
        const Bytes s = gen.broad_string();
        if (builder.block_used() + s.size() + 1 + (511 - builder.strings()) > kScriptBlockSize) {
            builder.string(Bytes{});
        } else {
            builder.string(s);
        }
    }
    builder.raw({1, 2, 3});  // bytes behind the last string belong to no string
    test::TempDir dir;
    const auto path = builder.write(dir / "game.smc");
    const Bytes before = test::read_file(path);

    auto rom = load_rom(path.string());
    ASSERT_TRUE(rom) << rom.error().message;
    const auto rows = UpdateStringtable(rom->string_records);
    ASSERT_EQ(rows.size(), 512u);
    ASSERT_TRUE(save_rom(path.string(), rows, rom->pointer_buffer));
    EXPECT_EQ(test::read_file(path), before);
}

}  // namespace
}  // namespace mf
