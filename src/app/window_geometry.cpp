#include "app/window_geometry.h"

#include <algorithm>

namespace mf::app {
namespace {

// What a project adds to the frame: the original's caption and box, and
// the note's row; and the filter's row above the list.
constexpr int kCaption = 15;
constexpr int kOriginal = 42;
constexpr int kNote = 38;
constexpr int kGap = 4;
// A line shorter than without a project: the text is one line of markup,
// (return) tags and all.
constexpr int kShorterText = 23;
constexpr int kProjectFrame = kCaption + kOriginal + kGap + kNote + kGap - kShorterText;
constexpr int kFilterRow = 26;

}  // namespace

ControlPlaces control_places(QSize size, bool project) {
    const int dw = std::max(0, size.width() - kClientSize.width());
    const int dh = std::max(0, size.height() - kClientSize.height());
    const int frame = dh / 4;  // what the frame and the text box grow by
    const int extra = project ? kProjectFrame : 0;
    ControlPlaces p;
    p.fraText = {8, 0, 625 + dw, 205 + frame + extra};
    p.chkColoured = {504 + dw, 16, 80, 17};
    p.imgPortrait = {504 + dw, 40, 108, 108};
    p.hsPortrait = {504 + dw, 152, 111, 17};
    p.cmdAdd = {504 + dw, 176 + frame + extra, 33, 25};
    p.cmdApply = {560 + dw, 176 + frame + extra, 57, 25};
    p.txtText2 = {16, 16, 489 + dw, 97};
    if (!project) {
        p.txtText = {8, 120, 489 + dw, 81 + frame};
        p.lvText = {8, 208 + frame, 625 + dw, size.height() - 208 - frame};
        return p;
    }
    // The original takes half of what the frame grows by, the text the rest.
    const int original = kOriginal + frame / 2;
    p.lblOriginal = {8, 118, 489 + dw, kCaption};
    p.txtOriginal = {8, 118 + kCaption, 489 + dw, original};
    const int text = p.txtOriginal.bottom() + 1 + kGap;
    p.txtText = {8, text, 489 + dw, 81 - kShorterText + frame - frame / 2};
    const int note = p.txtText.bottom() + 1 + kGap;
    p.lblNote = {8, note + 2, 36, 17};
    p.txtNote = {46, note, 451 + dw, kNote};
    const int filter = p.fraText.bottom() + 4;
    p.lblShow = {8, filter + 3, 36, 17};
    p.cboShow = {46, filter, 160, 22};
    const int list = filter + kFilterRow;
    p.lvText = {8, list, 625 + dw, std::max(0, size.height() - list)};
    return p;
}

QList<int> grown_columns(const QList<int>& first, int room, int portrait_column, int portrait,
                         const QList<int>& text_columns) {
    int all = 0;
    for (const int width : first) {
        all += width;
    }
    QList<int> widths = first;
    const int extra = std::max(0, room - all);
    const int wider = std::clamp(portrait - first.value(portrait_column), 0, extra);
    widths[portrait_column] += wider;
    // What is left evens out the text columns, the narrower ones first,
    // then goes to all of them alike (the first taking what does not divide).
    int rest = extra - wider;
    QList<int> growing = text_columns;
    while (!growing.isEmpty() && rest > 0) {
        int total = rest;
        for (const int column : growing) {
            total += widths[column];
        }
        const int even = total / static_cast<int>(growing.size());
        // A column already wider than the even share keeps its width.
        const auto widest = std::max_element(growing.begin(), growing.end(),
                                             [&](int a, int b) { return widths[a] < widths[b]; });
        if (widths[*widest] > even) {
            growing.erase(widest);
            continue;
        }
        for (const int column : growing) {
            rest -= even - widths[column];
            widths[column] = even;
        }
        widths[growing.front()] += rest;
        rest = 0;
    }
    return widths;
}

}  // namespace mf::app
