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
//
// In a translation project (`project`) the frame also holds the original
// above the text box and the note below it, the two boxes sharing what the
// frame grows by, and the list's status filter stands above the list.
// Without one the project's controls have no place.
struct ControlPlaces {
    QRect fraText, cmdAdd, cmdApply, chkColoured, hsPortrait, txtText, imgPortrait;  // in fraText
    QRect lblOriginal, txtOriginal, lblNote, txtNote;                                // in fraText
    QRect txtText2, lvText, lblShow, cboShow;  // in the client
};
ControlPlaces control_places(QSize size, bool project = false);

// The widths of the list's columns where `room` pixels show the rows, from
// their widths at the first start (`first`): those while the columns do not
// fit; with more room, first the Portrait column (`portrait_column`) as
// wide as `portrait` (its longest name) asks, then the text columns
// (`text_columns`: Text, and Original in a project) share the rest, so that
// they come out as wide as each other where the room allows.
QList<int> grown_columns(const QList<int>& first, int room, int portrait_column, int portrait,
                         const QList<int>& text_columns);

}  // namespace mf::app
