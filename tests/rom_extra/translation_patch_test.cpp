// Patches of a translation: 14 entries of the demo ROM rewritten, so that
// every string behind the first moves and the pointer table changes.
#include <gtest/gtest.h>

#include "bps_reference.h"
#include "patch/bps.h"
#include "patch/ips.h"
#include "translated_rom.h"

namespace mf {
namespace {

const bench::Translation& t() {
    static const bench::Translation made = bench::translated_demo_rom();
    return made;
}

TEST(TranslationPatch, TheTranslationMovesTheScript) {
    ASSERT_EQ(t().original.size(), t().translated.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < t().original.size(); ++i) {
        changed += t().original[i] != t().translated[i] ? 1 : 0;
    }
    EXPECT_GT(changed, 10'000u);  // what a patch of changed bytes alone would store
}

TEST(TranslationPatch, BpsCopiesWhatMovedAndComesBack) {
    auto patch = make_bps(t().original, t().translated);
    ASSERT_TRUE(patch) << patch.error().message;
    EXPECT_LT(patch->size(), 4000u);
    auto applied = apply_bps(*patch, t().original);
    ASSERT_TRUE(applied) << applied.error().message;
    EXPECT_EQ(*applied, t().translated);
    EXPECT_EQ(test::reference_apply_bps(*patch, t().original), t().translated);
}

TEST(TranslationPatch, IpsComesBack) {
    auto patch = make_ips(t().original, t().translated);
    ASSERT_TRUE(patch) << patch.error().message;
    auto applied = apply_ips(*patch, t().original);
    ASSERT_TRUE(applied) << applied.error().message;
    EXPECT_EQ(*applied, t().translated);
}

}  // namespace
}  // namespace mf
