// The project's character map: what the characters the game has no glyph
// for become, edited in its own window, each change one step for Undo.

#include <QFileDialog>
#include <QFileInfo>

#include "app/char_map_dialog.h"
#include "app/dialogs.h"
#include "app/frm_main.h"
#include "app/number_text.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "common/atomic_file.h"
#include "common/text_file.h"
#include "translate/starting_char_map.h"
#include "translate/thingy_table.h"

namespace mf::app {

// Lets the user edit the project's character map in a window made on first use, and carries the
// map to and from Thingy tables. The commands that change it do not touch the project directly:
// they plan an edit on the session and, unless it is empty, hand it to pushEdit, so that Undo can
// take it back. They pass row -1, since a change of the map belongs to no single entry. Export
// only reads the map. The commands do nothing while the form is busy or no project is open.
CharMapDialog& frmMain::charMapDialog() {
    if (!frmCharMap) {
        frmCharMap = new CharMapDialog(this);
        connect(frmCharMap, &CharMapDialog::setClicked, this, &frmMain::cmdCharSet_Click);
        connect(frmCharMap, &CharMapDialog::removeClicked, this, &frmMain::cmdCharRemove_Click);
        connect(frmCharMap, &CharMapDialog::startClicked, this, &frmMain::cmdCharStart_Click);
        connect(frmCharMap, &CharMapDialog::importClicked, this, &frmMain::cmdCharImport_Click);
        connect(frmCharMap, &CharMapDialog::exportClicked, this, &frmMain::cmdCharExport_Click);
        // Must come after frmCharMap is set: charsShown skips the window while the pointer is
        // null, and the new window would open without the map.
        charsShown();
    }
    return *frmCharMap;
}

// Import and Export share this one dialog, so each sets the file mode and accept mode before
// showing it; otherwise the mode of the last command would remain.
QFileDialog& frmMain::tableDialog() {
    if (!cdTable) {
        cdTable = new QFileDialog(this, QStringLiteral("Character Table"));
        cdTable->setObjectName(QStringLiteral("cdTable"));
        cdTable->setNameFilters(
            {QStringLiteral("Thingy Table (*.tbl)"), QStringLiteral("All Files (*)")});
        cdTable->setDefaultSuffix(QStringLiteral("tbl"));
    }
    return *cdTable;
}

// Renews what depends on the map: the caption, the window if it has been made, and the preview if
// an entry is in the editor (editorRow_ is negative when none is).
void frmMain::charsShown() {
    setCaption();
    if (frmCharMap && model_->inProject()) {
        frmCharMap->setMap(model_->project().chars);
    }
    if (editorRow_ >= 0) {
        showEditorPreview();
    }
}

void frmMain::mnuEditCharacters_Click() {
    if (busy_ || !model_->inProject()) {
        return;
    }
    CharMapDialog& dialog = charMapDialog();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// A `byte` of 0 or more wins and `spelling` is then ignored; a negative one means that the
// spelling counts. With byte 65 the character becomes the single byte 0x41, whatever the spelling
// says.
void frmMain::cmdCharSet_Click(const QString& character, const QString& spelling, int byte) {
    if (busy_ || !model_->inProject() || character.isEmpty()) {
        return;
    }
    mf::CharMapping mapping{to_utf8(character), {}};
    if (byte >= 0) {
        // The cast keeps the low 8 bits, so the range 0 to 255 is the caller's to keep; 256 would
        // arrive as 0.
        mapping.to.byte = static_cast<std::uint8_t>(byte);
    } else if (!fits_latin1(spelling)) {
        dialogs_.messageBox(
            frmCharMap, MessageIcon::Warning, QStringLiteral("Characters"),
            QStringLiteral("\"%1\" is no spelling in the game's characters.").arg(spelling));
        return;
    } else {
        mapping.to.text = to_latin1(spelling);
    }
    auto edit = session_->plan_set_char(std::move(mapping));
    if (!edit) {
        showMessage(MessageIcon::Warning, QStringLiteral("Characters"), edit.error());
        return;
    }
    // An empty edit changes nothing, and pushing it would leave an Undo step without effect.
    if (!edit->empty()) {
        pushEdit(QStringLiteral("Map \"%1\"").arg(character), std::move(*edit), -1);
    }
}

void frmMain::cmdCharRemove_Click(const QString& character) {
    if (busy_ || !model_->inProject()) {
        return;
    }
    if (mf::Edit edit = session_->plan_remove_char(to_utf8(character)); !edit.empty()) {
        pushEdit(QStringLiteral("Remove the Mapping of \"%1\"").arg(character), std::move(edit),
                 -1);
    }
}

// The language's starting spellings where the map has none of its own.
void frmMain::cmdCharStart_Click() {
    if (busy_ || !model_->inProject()) {
        return;
    }
    // Works on a copy, as the project's own map may change only through the pushed edit.
    mf::CharMap chars = model_->project().chars;
    const mf::CharMap start = mf::starting_char_map(model_->project().language);
    for (const mf::CharMapping& m : start.mappings()) {
        // The project's own mapping wins: if it already spells a character "a" and the language
        // would start with "ae", "a" stays.
        if (!chars.find(m.from)) {
            [[maybe_unused]] const auto set = chars.set(m);
        }
    }
    if (mf::Edit edit = session_->plan_chars(std::move(chars)); !edit.empty()) {
        pushEdit(QStringLiteral("Add the Language's Character Map"), std::move(edit), -1);
    }
}

void frmMain::cmdCharImport_Click() {
    if (busy_ || !model_->inProject()) {
        return;
    }
    QFileDialog& dialog = tableDialog();
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QString path = dialogs_.chooseFile(dialog);
    if (path.isEmpty()) {
        return;
    }
    const QString title = QStringLiteral("Import Table");
    auto text = mf::read_text_file(to_file_name(path));
    if (!text) {
        showMessage(MessageIcon::Warning, title, text.error());
        return;
    }
    auto table = mf::read_thingy_table(*text, model_->project().chars);
    if (!table) {
        // The reader was given only the text, so the error learns the file's name here.
        showMessage(MessageIcon::Warning, title, mf::in_file(table.error(), to_file_name(path)));
        return;
    }
    const QString name = QFileInfo(path).fileName();
    QStringList said;
    for (const std::string& added : table->added) {
        said.append(from_utf8(added));
    }
    for (const std::string& ignored : table->ignored) {
        said.append(QStringLiteral("Left out, ") + from_utf8(ignored));
    }
    // Only `map` is moved out of the table; `added` is still needed for the count below.
    if (mf::Edit edit = session_->plan_chars(std::move(table->map)); !edit.empty()) {
        pushEdit(QStringLiteral("Import %1").arg(name), std::move(edit), -1);
    }
    // Shown even when the edit was empty. The details list the bytes taken first, then the lines
    // left out.
    showStatus(
        QStringLiteral("Took %1 of %2 into the character map.")
            .arg(counted(table->added.size(), QStringLiteral("byte"), QStringLiteral("bytes")),
                 name),
        -1, said.join(u'\n'));
}

void frmMain::cmdCharExport_Click() {
    if (busy_ || !model_->inProject()) {
        return;
    }
    QFileDialog& dialog = tableDialog();
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(QFileInfo(RomPath).absolutePath());
    // Only the last suffix is cut: a ROM named game.v1.sfc proposes game.v1.tbl.
    dialog.selectFile(QFileInfo(RomPath).completeBaseName() + QStringLiteral(".tbl"));
    const QString path = dialogs_.chooseFile(dialog);
    if (path.isEmpty()) {
        return;
    }
    const std::string text = mf::thingy_table(model_->project().chars);
    // A view of the text's own bytes without a copy, so `text` has to live until the write is
    // done.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto written =
            mf::write_file_atomic(to_file_name(path), std::span(bytes, text.size()), false);
        !written) {
        showMessage(MessageIcon::Warning, QStringLiteral("Export Table"), written.error());
        return;
    }
    showStatus(QStringLiteral("Wrote the character table %1.").arg(QFileInfo(path).fileName()));
}

}  // namespace mf::app
