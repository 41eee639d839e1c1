/*
 * Searches and replaces in markup without damaging tags or escapes. visit_hits() does the scanning
 * for both the list of hits and the replacing: it finds each occurrence, checks it against
 * whole_parts() and tells the visitor whether it may be replaced. The visitor returns false to
 * stop the scan. refuse_replacement() is a separate check on the replacement text, which
 * replace_all_in() does not call itself.
 */
#include "edit/replace.h"

#include "common/quoted.h"
#include "edit/markup_parts.h"
#include "edit/text_letters.h"

namespace mf {
namespace {

bool whole_word_at(std::string_view text, Range hit) {
    return !word_character_before(text, hit.start) && !word_character_at(text, hit.end());
}

// A hit must begin and end with whole characters of the UTF-8 text.
bool on_character_bounds(std::string_view text, Range hit) {
    // A byte of the form 10xxxxxx continues a UTF-8 character, so a hit may neither start nor end
    // in front of one. The end of the text counts as a boundary.
    auto starts = [&](std::size_t at) {
        return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    };
    return starts(hit.start) && starts(hit.end());
}

// Every occurrence in turn, each told whether it may be replaced; the next
// search starts behind a replaceable one and one character on from one
// that is not.
template <class Visit>
void visit_hits(std::string_view text, std::string_view needle, const SearchOptions& options,
                std::size_t from, Visit visit) {
    // An empty needle would match everywhere with length 0, and the scan would never move on.
    if (needle.empty() || needle.size() > text.size()) {
        return;
    }
    // Taken from the whole text even when the scan starts later, so a start inside a tag is still
    // seen as inside it.
    const std::vector<Range> parts = whole_parts(text);
    // Compared folded where case does not matter; folding keeps every
    // position where it was.
    const std::string folded_text = options.match_case ? std::string() : folded_letters(text);
    const std::string folded_needle = options.match_case ? std::string() : folded_letters(needle);
    // These views may point into the folded strings above, which therefore have to outlive the
    // loop.
    const std::string_view hay = options.match_case ? text : std::string_view(folded_text);
    const std::string_view find = options.match_case ? needle : std::string_view(folded_needle);
    std::size_t part = 0;
    for (std::size_t at = from; at + find.size() <= hay.size();) {
        if (hay.compare(at, find.size(), find) != 0) {
            ++at;
            continue;
        }
        const Range hit{at, needle.size()};
        if (!on_character_bounds(text, hit) || (options.whole_words && !whole_word_at(text, hit))) {
            ++at;
            continue;
        }
        // Positions only grow and the parts are sorted, so parts left behind never need another
        // look.
        while (part < parts.size() && parts[part].end() <= hit.start) {
            ++part;
        }
        // A hit may take escapes whole, never a part of one, nor any of a tag.
        bool cuts = false;
        // Checks every part the hit touches. In "x{1F}y" the needle "x{1F}" holds the escape whole
        // and may be replaced, while "1F" lies inside it and may not.
        for (std::size_t p = part; !cuts && p < parts.size() && parts[p].start < hit.end(); ++p) {
            const bool inside = hit.start <= parts[p].start && parts[p].end() <= hit.end();
            cuts = !inside || text[parts[p].start] != '{';
        }
        if (!visit(hit, !cuts)) {
            return;
        }
        // Replaceable hits never overlap: "aa" is found in "aaaa" at 0 and 2.
        at += cuts ? 1 : hit.length;
    }
}

}  // namespace

std::vector<Range> replaceable_hits(std::string_view text, std::string_view needle,
                                    const SearchOptions& options) {
    std::vector<Range> hits;
    visit_hits(text, needle, options, 0, [&](Range hit, bool replaceable) {
        if (replaceable) {
            hits.push_back(hit);
        }
        return true;
    });
    return hits;
}

std::optional<Range> next_hit(std::string_view text, std::string_view needle, std::size_t from,
                              const SearchOptions& options) {
    std::optional<Range> found;
    visit_hits(text, needle, options, from, [&](Range hit, bool replaceable) {
        if (replaceable) {
            found = hit;
        }
        // Goes on past hits that may not be replaced and stops at the first that may.
        return !replaceable;
    });
    return found;
}

Replaced replace_all_in(std::string_view text, std::string_view needle,
                        std::string_view replacement, const SearchOptions& options) {
    Replaced out;
    out.text.reserve(text.size());
    std::size_t copied = 0;
    std::size_t last_skipped_end = 0;
    visit_hits(text, needle, options, 0, [&](Range hit, bool replaceable) {
        if (!replaceable) {
            // Counted once however many places of it the scan tries.
            if (hit.start >= last_skipped_end) {
                ++out.in_tags;
                last_skipped_end = hit.end();
            }
            return true;
        }
        // copied marks how far the original has been taken over, so skipped hits go along
        // unchanged with the text between. The scan reads only the original, so a replacement that
        // holds the needle is not searched again.
        out.text.append(text.substr(copied, hit.start - copied));
        out.text.append(replacement);
        copied = hit.end();
        ++out.replaced;
        return true;
    });
    out.text.append(text.substr(copied));
    return out;
}

std::optional<Error> refuse_replacement(std::string_view replacement) {
    const auto refuse = [&](const std::string& why) {
        return make_error(ErrorKind::BadInput, "the replacement " + quoted_text(replacement) + " " +
                                                   why + "; tags go in with the Insert menu");
    };
    if (replacement.find_first_of("()") != std::string_view::npos) {
        return refuse("holds a parenthesis, which would make or break a tag");
    }
    std::size_t braces = 0;
    for (const Range& escape : escape_ranges(replacement)) {
        braces += 2;
        if (replacement.substr(escape.start + 1, escape.length - 2).find_first_of("{}") !=
            std::string_view::npos) {
            return refuse("holds a brace that is not part of a whole escape");
        }
    }
    std::size_t all = 0;
    for (const char c : replacement) {
        all += c == '{' || c == '}' ? 1 : 0;
    }
    // Each escape accounts for two braces, and any beyond that stand alone. "{12}}" has one escape
    // but three braces and is refused.
    if (all != braces) {
        return refuse("holds a brace that is not part of a whole escape");
    }
    return std::nullopt;
}

}  // namespace mf
