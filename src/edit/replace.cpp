#include "edit/replace.h"

#include "common/quoted.h"
#include "edit/latin1_letters.h"
#include "edit/markup_parts.h"

namespace mf {
namespace {

bool same_at(std::string_view text, std::size_t at, std::string_view needle, bool match_case) {
    for (std::size_t k = 0; k < needle.size(); ++k) {
        const char a = text[at + k];
        const char b = needle[k];
        if (match_case ? a != b : fold_case(a) != fold_case(b)) {
            return false;
        }
    }
    return true;
}

bool whole_word_at(std::string_view text, Range hit) {
    const bool before = hit.start > 0 && is_word_character(text[hit.start - 1]);
    const bool after = hit.end() < text.size() && is_word_character(text[hit.end()]);
    return !before && !after;
}

// Every occurrence in turn, each told whether it may be replaced; the next
// search starts behind a replaceable one and one character on from one
// that is not.
template <class Visit>
void visit_hits(std::string_view text, std::string_view needle, const SearchOptions& options,
                std::size_t from, Visit visit) {
    if (needle.empty() || needle.size() > text.size()) {
        return;
    }
    const std::vector<Range> parts = whole_parts(text);
    std::size_t part = 0;
    for (std::size_t at = from; at + needle.size() <= text.size();) {
        if (!same_at(text, at, needle, options.match_case)) {
            ++at;
            continue;
        }
        const Range hit{at, needle.size()};
        if (options.whole_words && !whole_word_at(text, hit)) {
            ++at;
            continue;
        }
        while (part < parts.size() && parts[part].end() <= hit.start) {
            ++part;
        }
        // A hit may take escapes whole, never a part of one, nor any of a tag.
        bool cuts = false;
        for (std::size_t p = part; !cuts && p < parts.size() && parts[p].start < hit.end(); ++p) {
            const bool inside = hit.start <= parts[p].start && parts[p].end() <= hit.end();
            cuts = !inside || text[parts[p].start] != '{';
        }
        if (!visit(hit, !cuts)) {
            return;
        }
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
    if (all != braces) {
        return refuse("holds a brace that is not part of a whole escape");
    }
    return std::nullopt;
}

}  // namespace mf
