#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "edit/preview.h"

namespace mf {

struct SearchOptions {
    bool match_case = false;
    bool whole_words = false;  // no letter, digit, "'" or "_" right before or after
};

// Occurrences of `needle` in the markup `text`, left to right and not
// overlapping, that a replacement may take: none lies in a tag or cuts an
// escape in two, so that replacing them never breaks a tag.
std::vector<Range> replaceable_hits(std::string_view text, std::string_view needle,
                                    const SearchOptions& options);

// The first replaceable hit that starts at or after `from`.
std::optional<Range> next_hit(std::string_view text, std::string_view needle, std::size_t from,
                              const SearchOptions& options);

struct Replaced {
    std::string text;
    std::size_t replaced = 0;  // hits replaced
    std::size_t in_tags = 0;   // occurrences left alone, since they lie in a tag or an escape
};

// Every replaceable hit of `needle` replaced by `replacement`.
Replaced replace_all_in(std::string_view text, std::string_view needle,
                        std::string_view replacement, const SearchOptions& options);

// A replacement must not make a tag nor join or end one: one that holds
// "(" or ")", or a brace that is not part of a whole escape of its own, is
// refused (BadInput).
std::optional<Error> refuse_replacement(std::string_view replacement);

}  // namespace mf
