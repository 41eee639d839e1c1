// The editor's text that is not applied yet is never dropped without the
// person choosing so: before the editor shows another entry, and before a
// save, a load or the end, it is applied, discarded or kept.

#include <QAction>
#include <QSettings>
#include <QTreeView>

#include "app/frm_main.h"
#include "app/row_model.h"
#include "app/settings_keys.h"

namespace mf::app {

bool frmMain::hasUnapplied() const {
    if (editorRow_ < 0 || editorRow_ >= model_->rowCount()) {
        return false;
    }
    const auto edit = editorEdit();
    return !edit || !edit->empty();
}

bool frmMain::settleEditor(bool canApply) {
    if (!hasUnapplied()) {
        return true;
    }
    if (canApply && mnuEditApplyOnLeave->isChecked()) {
        return applyEditor();
    }
    const UnappliedAnswer answer = dialogs_.askUnapplied(this, {editorRow_ + 1, canApply});
    switch (answer.choice) {
        case ApplyChoice::Apply:
            if (!canApply) {
                return false;
            }
            if (answer.alwaysApply) {
                mnuEditApplyOnLeave->setChecked(true);
                mnuEditApplyOnLeave_Click();
            }
            return applyEditor();
        case ApplyChoice::Discard:
            // The editor shows its row as it is; the caller moves on.
            fillEditor(editorRow_);
            return true;
        case ApplyChoice::Cancel:
        default:
            return false;
    }
}

// The list went to another row (a click, a key); the editor follows once
// its unapplied text is settled. The question waits until the click or key
// is done, so that the list is not left in the middle of it.
void frmMain::followList() {
    if (leavePending_ || busy_) {
        return;
    }
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    if (!hasUnapplied()) {
        UpdateTextEdit();
        return;
    }
    if (row == editorRow_) {
        return;  // a click on the row being edited keeps the edits
    }
    leavePending_ = true;
    QMetaObject::invokeMethod(this, &frmMain::answerLeave, Qt::QueuedConnection);
}

void frmMain::answerLeave() {
    leavePending_ = false;
    const int target = selectedRow();
    if (target < 0 || target == editorRow_ || busy_) {
        return;
    }
    if (settleEditor()) {
        selectRow(target);
        UpdateTextEdit();
        return;
    }
    // The editor keeps its text, and the list goes back to its row.
    selectRow(editorRow_);
}

}  // namespace mf::app
