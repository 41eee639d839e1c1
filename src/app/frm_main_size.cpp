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
std::optional<mf::EditorState> frmMain::editorState() const {
    const QString text = txtText->toPlainText();
    if (!fits_latin1(text)) {
        return std::nullopt;
    }
    return mf::EditorState{mf::portrait_at(hsPortrait->value()).value_or(mf::Portrait::None),
                           chkColoured->isChecked(), to_latin1(text)};
}

std::optional<std::optional<std::size_t>> frmMain::editorSize(int row) const {
    const mf::Entry& entry = model_->row(row);
    const auto editor = editorState();
    if (!editor) {
        return std::optional<std::size_t>();  // the text cannot be stored at all
    }
    const mf::Entry applied = mf::entry_from_editor(entry, *editor);
    if (applied == entry) {
        return std::nullopt;
    }
    return mf::encoded_size(applied);
}

void frmMain::updateCapacity() {
    if (sizes_.entries() == 0) {
        sbPanel3->clear();
        return;
    }
    const int row = selectedRow();
    const auto editor = row >= 0 ? editorSize(row) : std::nullopt;
    sbPanel3->showTally(editor ? sizes_.tally_with(static_cast<std::size_t>(row), *editor)
                               : sizes_.tally());
}

}  // namespace mf::app
