#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace mf::app {

// The client area at the first start, 640 by 480 pixels with the status bar.
inline constexpr QSize kClientSize{640, 460};
// Tall enough for the status font; the client area keeps its height.
inline constexpr int kStatusHeight = 20;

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

// The widths of the list's columns where `room` pixels show the rows, from
// their widths at the first start (`first`): those while the columns do not
// fit; with more room, first the Portrait column (`portrait_column`) as
// wide as `portrait` (its longest name) asks, then the Text column
// (`text_column`) takes the rest.
QList<int> grown_columns(const QList<int>& first, int room, int portrait_column, int portrait,
                         int text_column);

}  // namespace mf::app
