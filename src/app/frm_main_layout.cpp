// The window's arrangement at any size.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "app/frm_main.h"
#include "app/preview_box.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app/window_geometry.h"
#include "table/portraits.h"

namespace mf::app {

// As the model gives them, so that a column it adds comes with its width.
QList<int> frmMain::firstColumnWidths() const {
    QList<int> widths;
    for (int column = 0; column < model_->columnCount(); ++column) {
        widths.append(model_->headerData(column, Qt::Horizontal, RowModel::FirstWidthRole).toInt());
    }
    return widths;
}

void frmMain::arrangeControls() {
    const ControlPlaces places = control_places(centralWidget()->size());
    fraText->setGeometry(places.fraText);
    cmdAdd->setGeometry(places.cmdAdd);
    cmdApply->setGeometry(places.cmdApply);
    chkColoured->setGeometry(places.chkColoured);
    hsPortrait->setGeometry(places.hsPortrait);
    txtText->setGeometry(places.txtText);
    imgPortrait->setGeometry(places.imgPortrait);
    txtText2->setGeometry(places.txtText2);
    lvText->setGeometry(places.lvText);
    // A wider list shows the whole of each row: the portraits' names, then
    // the text. Widths the person gave hold until the list's width changes.
    if (listWidth_ != places.lvText.width()) {
        listWidth_ = places.lvText.width();
        const int room = listWidth_ - 2 * lvText->frameWidth() -
                         lvText->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvText);
        int longest = 0;
        for (const mf::Portrait portrait : mf::all_portraits()) {
            longest = std::max(longest, lvText->fontMetrics().horizontalAdvance(
                                            to_qstring(mf::portrait_name(portrait))));
        }
        const QList<int> widths = grown_columns(firstColumnWidths(), room, RowModel::Portrait,
                                                longest + 12, RowModel::Text);
        for (int column = 0; column < widths.size(); ++column) {
            lvText->setColumnWidth(column, widths[column]);
        }
    }
}

}  // namespace mf::app
