/*
 * Finds the stretches of markup that editing must treat as one piece. group_ranges() and
 * escape_ranges() each scan from left to right, and whole_parts() merges their two sorted lists
 * into one without overlaps. The two functions for a caret look only at the text around one
 * position.
 */
#include "edit/markup_parts.h"

namespace mf {

std::vector<Range> group_ranges(std::string_view text) {
    std::vector<Range> groups;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find('(', from);
        // Without a "(" close takes over npos from open, so the one test below covers both cases.
        const std::size_t close = open == std::string_view::npos ? open : text.find(')', open + 1);
        if (close == std::string_view::npos) {
            return groups;
        }
        groups.push_back({open, close + 1 - open});
        from = close + 1;
    }
}

std::vector<Range> escape_ranges(std::string_view text) {
    std::vector<Range> escapes;
    std::size_t open = text.find('{');
    while (open != std::string_view::npos) {
        const std::size_t end = text.find_first_of("{}", open + 1);
        if (end == std::string_view::npos) {
            break;
        }
        if (text[end] == '{') {
            // Starting over at the later brace means that "{a{b}" yields only "{b}".
            open = end;  // an escape that never closes is a plain "{"
            continue;
        }
        escapes.push_back({open, end + 1 - open});
        open = text.find('{', end + 1);
    }
    return escapes;
}

std::vector<Range> whole_parts(std::string_view text) {
    const std::vector<Range> groups = group_ranges(text);
    const std::vector<Range> escapes = escape_ranges(text);
    std::vector<Range> parts;
    parts.reserve(groups.size() + escapes.size());
    // Relies on parts arriving in order of start. In "(a{b)c}" the group {0, 5} and the escape {2,
    // 5} overlap, and the two become {0, 7}.
    auto add = [&parts](Range part) {
        // Escapes inside a group, or overlapping one, join it.
        if (!parts.empty() && part.start < parts.back().start + parts.back().length) {
            Range& last = parts.back();
            const std::size_t end = std::max(last.start + last.length, part.start + part.length);
            last.length = end - last.start;
            return;
        }
        parts.push_back(part);
    };
    std::size_t g = 0;
    std::size_t e = 0;
    while (g < groups.size() || e < escapes.size()) {
        const bool take_group =
            e == escapes.size() || (g < groups.size() && groups[g].start <= escapes[e].start);
        add(take_group ? groups[g++] : escapes[e++]);
    }
    return parts;
}

std::optional<Range> group_ending_at(std::string_view text, std::size_t position) {
    // The shortest group, "()", ends at 2; the lower bound also keeps position - 2 from wrapping
    // round.
    if (position < 2 || position > text.size() || text[position - 1] != ')') {
        return std::nullopt;
    }
    // Looks backwards, so the nearest "(" counts: behind "((a)" this gives {1, 3}, where
    // group_ranges() gives {0, 4}.
    const std::size_t open = text.find_last_of("()", position - 2);
    if (open == std::string_view::npos || text[open] != '(') {
        return std::nullopt;
    }
    return Range{open, position - open};
}

std::optional<Range> group_starting_at(std::string_view text, std::size_t position) {
    if (position >= text.size() || text[position] != '(') {
        return std::nullopt;
    }
    const std::size_t close = text.find(')', position + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Range{position, close + 1 - position};
}

}  // namespace mf
