#include "app/window_geometry.h"

#include <algorithm>

namespace mf::app {

ControlPlaces control_places(QSize size) {
    const int dw = std::max(0, size.width() - kClientSize.width());
    const int dh = std::max(0, size.height() - kClientSize.height());
    const int frame = dh / 4;  // what the frame and the text box grow by
    ControlPlaces p;
    p.fraText = {8, 0, 625 + dw, 205 + frame};
    p.chkColoured = {504 + dw, 16, 80, 17};
    p.imgPortrait = {504 + dw, 40, 108, 108};
    p.hsPortrait = {504 + dw, 152, 111, 17};
    p.cmdAdd = {504 + dw, 176 + frame, 33, 25};
    p.cmdApply = {560 + dw, 176 + frame, 57, 25};
    p.txtText = {8, 120, 489 + dw, 81 + frame};
    p.txtText2 = {16, 16, 489 + dw, 97};
    p.lvText = {8, 208 + frame, 625 + dw, size.height() - 208 - frame};
    return p;
}

QList<int> grown_columns(const QList<int>& first, int room, int portrait_column, int portrait,
                         int text_column) {
    int all = 0;
    for (const int width : first) {
        all += width;
    }
    QList<int> widths = first;
    const int extra = std::max(0, room - all);
    const int wider = std::clamp(portrait - first.value(portrait_column), 0, extra);
    widths[portrait_column] += wider;
    widths[text_column] += extra - wider;
    return widths;
}

}  // namespace mf::app
