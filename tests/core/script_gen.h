#pragma once

// Random script blocks for property tests.

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace mf::test {

class ScriptGen {
  public:
    explicit ScriptGen(unsigned seed) : rng_(seed) {}

    // `size` bytes of any values. Terminators come at a rate that varies
    // from block to block (a block may hold more than 512 strings, or none),
    // and the bytes lean towards what the decoder treats specially: control
    // codes 1 to 5 with any argument, colour and portrait codes at the head
    // and anywhere else, bare bytes 0 to 15, runs of dots and apostrophes
    // before letters.
    std::vector<std::uint8_t> any_block(std::size_t size) {
        std::vector<std::uint8_t> block;
        block.reserve(size);
        const int terminator_rate = pick(0, 3) == 0 ? pick(0, 2) : pick(2, 60);
        bool at_head = true;
        while (block.size() < size) {
            if (pick(0, 999) < terminator_rate * 10) {
                block.push_back(0xFF);
                at_head = true;
                continue;
            }
            if (at_head && pick(0, 2) == 0) {
                block.push_back(pick(0, 1) ? 5 : 4);
                block.push_back(argument());
            }
            at_head = false;
            element(block);
        }
        block.resize(size);
        return block;
    }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::uint8_t byte(int lo, int hi) { return static_cast<std::uint8_t>(pick(lo, hi)); }

    // Tag arguments most often, but any byte but the terminator too.
    std::uint8_t argument() { return pick(0, 2) ? byte(0, 15) : byte(0, 254); }

    void element(std::vector<std::uint8_t>& block) {
        static constexpr std::array<std::uint8_t, 6> kContracting{75, 76, 81, 82, 83, 85};
        switch (pick(0, 9)) {
            case 0:
            case 1:
                block.push_back(byte(1, 5));
                block.push_back(argument());
                break;
            case 2:
                block.push_back(byte(0, 15));
                break;
            case 3:
                block.push_back(pick(0, 1) ? 92 : 94);
                break;
            case 4:
                block.push_back(90);
                block.push_back(pick(0, 1) ? kContracting[static_cast<std::size_t>(pick(0, 5))]
                                           : byte(0, 254));
                break;
            case 5:
                block.push_back(byte(0, 254));
                break;
            default:
                block.push_back(pick(0, 1) ? byte(32, 57) : byte(64, 105));
        }
    }

    std::mt19937 rng_;
};

}  // namespace mf::test
