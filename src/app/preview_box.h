#pragma once

// The preview box shows the core's preview texts, whose lines are split by
// CR LF, as a QTextDocument, where a paragraph break is one character.

#include <QColor>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/preview.h"

class QTextEdit;

namespace mf::app {

inline QColor preview_white() {
    return {255, 255, 255};
}
inline QColor preview_coloured() {
    return {160, 168, 232};
}
inline QColor preview_overflow() {
    return {255, 0, 0};
}
inline constexpr double kPreviewPoints = 14.0;

// Ranges of `preview` (CR LF counts two) as document ranges {start, length}.
std::vector<std::pair<int, int>> document_ranges(std::string_view preview,
                                                 const std::vector<mf::Range>& ranges);

void set_preview_text(QTextEdit& box, std::string_view preview);

// Gives the whole text `colour`, and the size `points` when it is above 0.
void colour_preview(QTextEdit& box, const QColor& colour, double points = 0);

// Marks red, in the text the box holds, what the game's window cannot show.
void mark_overflow(QTextEdit& box);

}  // namespace mf::app
