// The third status panel: how much of the script block the rows take, with
// the editor's unapplied text in place of its row.

#include <QCheckBox>
#include <QScrollBar>

#include "app/capacity_panel.h"
#include "app/frm_main.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "table/portraits.h"

namespace mf::app {

void frmMain::sizesReset() {
    sizes_.assign(model_->rows());
    updateCapacity();
}

void frmMain::sizesChanged(const QModelIndex& top, const QModelIndex& bottom) {
    for (int row = top.row(); row <= bottom.row(); ++row) {
        sizes_.set(static_cast<std::size_t>(row), mf::encoded_size(model_->row(row)));
    }
    updateCapacity();
}

// Nothing when the editor shows its row as filled; otherwise the size of
// what "Apply" would write, nothing inside when that cannot be encoded.
std::optional<std::optional<std::size_t>> frmMain::editorSize(int row) const {
    const mf::Row& entry = model_->row(row);
    const QString text = txtText->toPlainText();
    const auto portrait = static_cast<std::int16_t>(hsPortrait->value());
    const bool coloured = chkColoured->isChecked();
    if (text == to_qstring(entry.text) && portrait == mf::GetPortraitNumber(entry.portrait) &&
        coloured == (entry.coloured == "Yes")) {
        return std::nullopt;
    }
    if (!fits_latin1(text)) {
        return std::optional<std::size_t>();
    }
    return mf::encoded_size(portrait, coloured ? "Yes" : "No", to_latin1(text));
}

void frmMain::updateCapacity() {
    if (sizes_.rows() == 0) {
        sbPanel3->clear();
        return;
    }
    const int row = selectedRow();
    const auto editor = row >= 0 ? editorSize(row) : std::nullopt;
    sbPanel3->showTally(editor ? sizes_.tally_with(static_cast<std::size_t>(row), *editor)
                               : sizes_.tally());
}

}  // namespace mf::app
