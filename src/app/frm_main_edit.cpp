// The entry editor, Apply, Undo and Redo, and the Insert commands.

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUndoStack>
#include <memory>
#include <optional>

#include "app/dialogs.h"
#include "app/frm_main.h"
#include "app/insert_tags.h"
#include "app/portrait_picture.h"
#include "app/preview_box.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "app/session_command.h"
#include "app/status_bar.h"
#include "app/tag_text_edit.h"
#include "edit/editor_entry.h"
#include "edit/find.h"
#include "table/portraits.h"

namespace mf::app {

// Moves entries between the list, the editor and the session. The list's selection and editorRow_,
// the row whose text the editor holds, are separate: selectRow moves the first, fillEditor sets
// the second, and UpdateTextEdit brings them together. Applying turns the editor's fields into an
// edit and pushes it on the undo stack, which carries it out. Going to another entry, Undo and
// Redo first call settleEditor, since they refill the editor and would overwrite text not yet
// applied.
int frmMain::selectedRow() const {
    const QModelIndexList selected = lvText->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

// A row out of range is ignored. Callers that need the entry in the editor call UpdateTextEdit
// afterwards.
void frmMain::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    lvText->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvText->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// `number` counts from 1 as the user sees it, so entry 1 is row 0. settleEditor stands last in the
// test, so that a number out of range leaves the editor's text alone. False means that the entry
// was not shown.
bool frmMain::showEntry(int number) {
    if (busy_ || number < 1 || number > model_->rowCount() || !settleEditor()) {
        return false;
    }
    selectRow(number - 1);
    UpdateTextEdit();
    return true;
}

void frmMain::showPortrait(int index) {
    // A missing picture leaves the box empty; the editor still fills.
    imgPortrait->setPixmap(load_portrait(pictureFolder_, index));
}

QColor frmMain::previewBase() const {
    return chkColoured->isChecked() ? preview_coloured() : preview_white();
}

void frmMain::UpdateTextEdit() {
    fillEditor(selectedRow());
}

// A row out of range, such as the -1 of an empty selection, leaves the editor as it was.
void frmMain::fillEditor(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    // A status message about another entry would mislead here; one tied to no row (-1) stays.
    if (statusRow_ >= 0 && statusRow_ != row) {
        sbStatusBar->clearMessage();
        statusRow_ = -1;
    }
    editorRow_ = row;
    const mf::EditorState editor = mf::editor_state(model_->row(row));
    const int portrait = mf::portrait_index(editor.portrait);
    showPortrait(portrait);
    {
        // Unblocked, the slider and the text box would signal a change while the other fields
        // still hold the last entry. The portrait is therefore shown directly above, and one
        // editorChanged at the end stands for all the fields.
        const QSignalBlocker quiet(hsPortrait);
        hsPortrait->setValue(portrait);
    }
    {
        const QSignalBlocker quiet(txtText);
        txtText->setPlainText(model_->text(row));
    }
    chkColoured->setChecked(editor.coloured);
    fillProjectEditor(row);
    // After the check box is set, since previewBase reads it.
    txtText2->setBaseColour(previewBase());
    editorChanged();
}

// The preview follows the text box as it is, coloured as the box says.
void frmMain::FixPreview() {
    showEditorPreview();
}

void frmMain::lvText_Click() {
    followList();
}

void frmMain::txtText_Change() {
    editorChanged();
}

void frmMain::chkColoured_Click() {
    txtText2->setBaseColour(previewBase());
    editorChanged();
}

void frmMain::hsPortrait_Change() {
    showPortrait(hsPortrait->value());
    editorChanged();
}

void frmMain::cmdApply_Click() {
    if (!busy_) {
        applyEditor();
    }
}

void frmMain::mnuEditApply_Click() {
    cmdApply_Click();
}

// Goes on only if applyEditor returns true, which it also does when nothing was changed; a refused
// text keeps the user on the entry.
void frmMain::mnuEditApplyNext_Click() {
    if (busy_ || editorRow_ < 0 || !applyEditor()) {
        return;
    }
    const auto next = nextEntryToWork(editorRow_);
    if (!next) {
        showStatus(model_->inProject()
                       ? QStringLiteral("No other entry is untranslated or needs review.")
                       : QStringLiteral("Entry %1 is the last one.").arg(editorRow_ + 1));
        return;
    }
    selectRow(static_cast<int>(next->row));
    UpdateTextEdit();
    txtText->setFocus();
    if (next->wrapped) {
        showStatus(QStringLiteral("Passed the last entry; went on from the first."));
    }
}

// In a project the next entry that is untranslated or needs review, past
// the last from the first; else the next one down.
std::optional<mf::RowHit> frmMain::nextEntryToWork(int row) const {
    // Without a project there is no wrapping: in a list of 5 rows, row 3 leads to row 4, and row 4
    // to nothing.
    if (!model_->inProject()) {
        return row + 1 < model_->rowCount()
                   ? std::optional<mf::RowHit>(mf::RowHit{static_cast<std::size_t>(row + 1)})
                   : std::nullopt;
    }
    const auto hit =
        mf::next_row(static_cast<std::size_t>(model_->rowCount()), static_cast<std::size_t>(row),
                     [this](std::size_t at) { return needsWork(static_cast<int>(at)); });
    // A search that comes round to the row it started from has found no other entry, so that hit
    // counts as none.
    return hit && hit->row != static_cast<std::size_t>(row) ? hit : std::nullopt;
}

// True means that nothing is left to apply, whether an edit was pushed or there was none to make;
// false means no entry, no session or a refused text.
bool frmMain::applyEditor() {
    const int row = editorRow_;
    if (row < 0 || !session_) {
        return false;
    }
    auto edit = editorEdit();
    if (!edit) {
        showMessage(MessageIcon::Warning, QStringLiteral("Apply"), edit.error(),
                    QStringLiteral("Entry %1 was not changed.").arg(row + 1));
        return false;
    }
    if (edit->empty()) {
        return true;
    }
    pushEdit(QStringLiteral("Apply to Entry %1").arg(row + 1), std::move(*edit), row);
    editorChanged();
    return true;
}

// The stack takes ownership of the command and runs its redo at once, so the edit is carried out
// by this push and callers must not apply it themselves. A `row` of -1 names no entry.
void frmMain::pushEdit(const QString& what, mf::Edit edit, int row) {
    undoStack_->push(new SessionCommand(what, *model_, std::move(edit), row,
                                        [this](int shown) { showUndone(shown); }));
}

// After Undo or Redo the editor shows the row as it is now.
void frmMain::showUndone(int row) {
    // An edit without a row, such as an import, leaves the selection where it is; the editor is
    // refilled all the same, as its text may have changed.
    if (row >= 0) {
        selectRow(row);
    }
    UpdateTextEdit();
}

// Undo and Redo would refill the editor; applying its text first would
// only be undone again, so it is kept or dropped.
void frmMain::mnuEditUndo_Click() {
    // canUndo is asked before settleEditor, so that the editor's text is not settled for an Undo
    // that has nothing to do.
    if (!busy_ && undoStack_->canUndo() && settleEditor(false)) {
        undoStack_->undo();
    }
}

void frmMain::mnuEditRedo_Click() {
    if (!busy_ && undoStack_->canRedo() && settleEditor(false)) {
        undoStack_->redo();
    }
}

// The stack's text is empty when there is no step to take, which leaves the bare command;
// otherwise the menu reads, for instance, "Undo Apply to Entry 3".
void frmMain::updateUndoTexts() {
    const QString undo = undoStack_->undoText();
    const QString redo = undoStack_->redoText();
    mnuEditUndo->setText(undo.isEmpty() ? QStringLiteral("&Undo")
                                        : QStringLiteral("&Undo ") + undo);
    mnuEditRedo->setText(redo.isEmpty() ? QStringLiteral("&Redo")
                                        : QStringLiteral("&Redo ") + redo);
    setCaption();
}

void frmMain::insertTag(const InsertPrompt& prompt) {
    if (busy_) {
        return;
    }
    // An empty answer inserts nothing.
    const QString answer =
        dialogs_.inputBox(this, prompt.prompt(), prompt.title, default_insert_answer());
    if (!answer.isEmpty()) {
        txtText->insertAtCaret(prompt.tagText(answer));
    }
}

void frmMain::mnuInsertPause_Click() {
    insertTag(pause_prompt());
}

void frmMain::mnuInsertTextSpeed_Click() {
    insertTag(text_speed_prompt());
}

void frmMain::mnuInsertAnimation_Click() {
    insertTag(animation_prompt());
}

void frmMain::mnuInsertReturn_Click() {
    if (!busy_) {
        txtText->insertAtCaret(QStringLiteral("(return)"));
    }
}

void frmMain::showMessage(MessageIcon icon, const QString& title, const mf::Error& error,
                          const QString& after) {
    Message message = error_listing(error);
    if (!after.isEmpty()) {
        message.text += QStringLiteral("\n\n") + after;
    }
    dialogs_.messageBox(this, icon, title, message);
}

}  // namespace mf::app
