#pragma once

#include <QRect>
#include <QSize>

#include "app/row_model.h"

namespace mf::app {

// The client area at the first start, 640 by 480 pixels with the status bar.
inline constexpr QSize kClientSize{640, 460};
// Tall enough for the status font; the client area keeps its height.
inline constexpr int kStatusHeight = 20;
inline constexpr int kColumnWidths[RowModel::ColumnCount] = {77, 96, 467, 96, 96};

// Where each control goes in a client area of `size`: at the first size
// exactly where it always was; beyond it the text boxes and the list take
// the width, the list three quarters of the height and the text box the
// rest, and the column beside the text stays at the frame's right, its
// buttons at the frame's foot.
struct ControlPlaces {
    QRect fraText, cmdAdd, cmdApply, chkColoured, hsPortrait, txtText, imgPortrait;  // in fraText
    QRect txtText2, lvText;  // in the client
};
ControlPlaces control_places(QSize size);

// The widths of the list's Portrait and Text columns where `room` pixels
// show the rows: as at the first start while the columns do not fit; with
// more room, first the Portrait column as wide as `portrait` (its longest
// name) asks, then the Text column takes the rest.
struct GrownColumns {
    int portrait;
    int text;
};
GrownColumns grown_columns(int room, int portrait);

}  // namespace mf::app
