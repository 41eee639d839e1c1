// The entry editor, Undo and Redo, the Insert commands and Find.

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeView>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <string_view>

#include "app/dialogs.h"
#include "app/frm_main.h"
#include "app/insert_tags.h"
#include "app/portrait_picture.h"
#include "app/preview_box.h"
#include "app/qt_text.h"
#include "app/row_command.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "edit/editor_entry.h"
#include "edit/find.h"
#include "edit/lint.h"
#include "edit/preview.h"
#include "table/portraits.h"
#include "table/typed_entry.h"

namespace mf::app {

int frmMain::selectedRow() const {
    const QModelIndexList selected = lvText->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void frmMain::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    lvText->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvText->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

bool frmMain::showEntry(int number) {
    if (busy_ || number < 1 || number > model_->rowCount()) {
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

void frmMain::showPreview(const QColor& base) {
    set_preview_text(*txtText2, mf::edit_preview(to_latin1(txtText->toPlainText())));
    colour_preview(*txtText2, base, kPreviewPoints);
    FixPreview();
}

void frmMain::UpdateTextEdit() {
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    if (statusRow_ >= 0 && statusRow_ != row) {
        sbStatusBar->clearMessage();
        statusRow_ = -1;
    }
    const mf::EditorState editor = mf::editor_state(model_->row(row));
    const int portrait = mf::portrait_index(editor.portrait);
    showPortrait(portrait);
    {
        const QSignalBlocker quiet(hsPortrait);
        hsPortrait->setValue(portrait);
    }
    {
        const QSignalBlocker quiet(txtText);
        txtText->setPlainText(to_qstring(editor.text));
    }
    chkColoured->setChecked(editor.coloured);
    showPreview(editor.coloured ? preview_coloured() : preview_white());
    updateCapacity();
}

void frmMain::FixPreview() {
    mark_overflow(*txtText2);
}

void frmMain::lvText_Click() {
    UpdateTextEdit();
}

void frmMain::txtText_Change() {
    // Typing keeps the preview in the colour the check box gives.
    showPreview(chkColoured->isChecked() ? preview_coloured() : preview_white());
    updateCapacity();
}

void frmMain::chkColoured_Click() {
    colour_preview(*txtText2, chkColoured->isChecked() ? preview_coloured() : preview_white());
    FixPreview();
    updateCapacity();
}

void frmMain::hsPortrait_Change() {
    showPortrait(hsPortrait->value());
    updateCapacity();
}

void frmMain::cmdApply_Click() {
    const int row = selectedRow();
    if (busy_ || row < 0) {
        return;
    }
    const QString text = txtText->toPlainText();
    if (!fits_latin1(text)) {
        dialogs_.messageBox(this, MessageIcon::Warning, QStringLiteral("Apply"),
                            QStringLiteral("The text holds characters that the ROM cannot store; "
                                           "row %1 was not changed.")
                                .arg(row + 1));
        return;
    }
    mf::Entry applied = mf::entry_from_editor(model_->row(row), *editorState());
    if (applied == model_->row(row)) {
        return;
    }
    if (const auto refusal = mf::refuse_typed_entry(
            applied, model_->loadedRows().at(static_cast<std::size_t>(row)))) {
        dialogs_.messageBox(
            this, MessageIcon::Warning, QStringLiteral("Apply"),
            error_message(*refusal) + QStringLiteral("\n\nEntry %1 was not changed.").arg(row + 1));
        return;
    }
    std::vector<RowChange> change{{row, model_->row(row), std::move(applied)}};
    undoStack_->push(new RowsCommand(QStringLiteral("Apply to entry %1").arg(row + 1), *model_,
                                     std::move(change), row,
                                     [this](int shown) { showUndone(shown); }));
}

// After Undo or Redo the editor shows the row as it is now.
void frmMain::showUndone(int row) {
    if (row >= 0) {
        selectRow(row);
    }
    UpdateTextEdit();
}

void frmMain::mnuEditUndo_Click() {
    if (!busy_) {
        undoStack_->undo();
    }
}

void frmMain::mnuEditRedo_Click() {
    if (!busy_) {
        undoStack_->redo();
    }
}

void frmMain::insertTag(const InsertPrompt& prompt) {
    if (busy_) {
        return;
    }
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

void frmMain::mnuFindFind_Click() {
    if (busy_) {
        return;
    }
    FindText = dialogs_.inputBox(this, QStringLiteral("Please enter the text to search for:"),
                                 QString(), QString());
    mnuFindFindNext_Click();
}

void frmMain::mnuFindFindNext_Click() {
    if (busy_ || FindText.isEmpty()) {
        return;
    }
    std::optional<std::size_t> hit;
    // A text the ROM cannot hold is in no row.
    if (fits_latin1(FindText)) {
        std::vector<std::string_view> texts;
        texts.reserve(model_->rows().size());
        for (const mf::Entry& entry : model_->rows()) {
            texts.emplace_back(entry.text);
        }
        const int selected = selectedRow();
        hit =
            mf::find_next(texts, selected < 0 ? std::nullopt : std::optional<std::size_t>(selected),
                          to_latin1(FindText));
    }
    if (!hit) {
        dialogs_.messageBox(this, MessageIcon::Information, QStringLiteral("Find"),
                            u'\'' + FindText + QStringLiteral("' wasn't found."));
        return;
    }
    selectRow(static_cast<int>(*hit));
    UpdateTextEdit();
}

void frmMain::mnuFindNextProblem_Click() {
    if (busy_) {
        return;
    }
    // From the row after the selected one down, as Find Next searches.
    const auto& rows = model_->rows();
    for (std::size_t i = static_cast<std::size_t>(selectedRow() + 1); i < rows.size(); ++i) {
        const std::vector<mf::Problem> problems = mf::lint_entry(rows[i]);
        if (problems.empty()) {
            continue;
        }
        const int row = static_cast<int>(i);
        selectRow(row);
        UpdateTextEdit();
        QString text =
            QStringLiteral("Entry %1: ").arg(row + 1) + from_utf8(problems.front().message);
        if (problems.size() > 1) {
            text += QStringLiteral(" (+%1 more)").arg(problems.size() - 1);
        }
        showStatus(text, row);
        return;
    }
    dialogs_.messageBox(this, MessageIcon::Information, QStringLiteral("Find"),
                        QStringLiteral("No more problems."));
}

}  // namespace mf::app
