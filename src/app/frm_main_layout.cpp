// The window's arrangement at any size, and the list's columns.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "app/frm_main.h"
#include "app/preview_box.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "app/settings_keys.h"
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
    const bool project = model_->inProject();
    const ControlPlaces places = control_places(centralWidget()->size(), project);
    fraText->setGeometry(places.fraText);
    cmdAdd->setGeometry(places.cmdAdd);
    cmdApply->setGeometry(places.cmdApply);
    chkColoured->setGeometry(places.chkColoured);
    hsPortrait->setGeometry(places.hsPortrait);
    txtText->setGeometry(places.txtText);
    imgPortrait->setGeometry(places.imgPortrait);
    txtText2->setGeometry(places.txtText2);
    lvText->setGeometry(places.lvText);
    if (project) {
        lblOriginal->setGeometry(places.lblOriginal);
        txtOriginal->setGeometry(places.txtOriginal);
        lblNote->setGeometry(places.lblNote);
        txtNote->setGeometry(places.txtNote);
        lblShow->setGeometry(places.lblShow);
        cboShow->setGeometry(places.cboShow);
    }
    // A wider list shows the whole of each row: the portraits' names, then
    // the text (and the original). Widths the person gave hold until the
    // list's width changes.
    if (listWidth_ != places.lvText.width()) {
        listWidth_ = places.lvText.width();
        const int room = listWidth_ - 2 * lvText->frameWidth() -
                         lvText->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvText);
        int longest = 0;
        for (const mf::Portrait portrait : mf::all_portraits()) {
            longest = std::max(longest, lvText->fontMetrics().horizontalAdvance(
                                            to_qstring(mf::portrait_name(portrait))));
        }
        const QList<int> texts =
            project ? QList<int>{RowModel::Text, RowModel::Original} : QList<int>{RowModel::Text};
        const QList<int> widths =
            grown_columns(firstColumnWidths(), room, RowModel::Portrait, longest + 12, texts);
        for (int column = 0; column < widths.size(); ++column) {
            lvText->setColumnWidth(column, widths[column]);
        }
    }
}

// Between a ROM with a project and one without, the columns change: the
// widths of the kind of list left (`leaving`, saved while the header still
// had its columns) are kept for when it comes back, and those kept of the
// kind shown now come back, or else the first start's. In a project the
// status stands after the number and the original before the text it is
// translated into.
void frmMain::arrangeColumns(const QByteArray& leaving) {
    const bool project = model_->inProject();
    arrangeControls();
    if (project == projectColumns_) {
        return;
    }
    projectColumns_ = project;
    const QByteArray kept = std::exchange(otherColumns_, leaving);
    QHeaderView& header = *lvText->header();
    if (!kept.isEmpty() && header.restoreState(kept)) {
        listWidth_ = lvText->width();
        return;
    }
    if (project) {
        header.moveSection(header.visualIndex(RowModel::Status), 1);
        header.moveSection(header.visualIndex(RowModel::Original), 3);
    }
    const QList<int> widths = firstColumnWidths();
    for (int column = 0; column < widths.size(); ++column) {
        lvText->setColumnWidth(column, widths[column]);
    }
    listWidth_ = 0;
    arrangeControls();
}

}  // namespace mf::app
