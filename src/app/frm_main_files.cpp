// The files beside the ROM: script files for translation tools, the
// checksum of the ROM's own header, and patches.

#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>
#include <QUndoStack>

#include "app/dialogs.h"
#include "app/frm_main.h"
#include "app/number_text.h"
#include "app/qt_text.h"
#include "app/row_command.h"
#include "app/row_model.h"
#include "patch/patch_file.h"
#include "rom/saver.h"
#include "translate/project_script.h"
#include "translate/script_file.h"
#include "translate/script_import.h"

namespace mf::app {

// Opens in the ROM's folder with the ROM's name and `suffix`.
void frmMain::prepareFileDialog(QFileDialog& dialog, const QString& suffix) {
    const QFileInfo rom(RomPath);
    dialog.setDirectory(rom.absolutePath());
    dialog.selectFile(rom.completeBaseName() + u'.' + suffix);
    dialog.setDefaultSuffix(suffix);
}

void frmMain::mnuExportScript_Click() {
    if (busy_ || RomPath.isEmpty()) {
        return;
    }
    prepareFileDialog(scriptExportDialog(), QStringLiteral("po"));
    const QString path = dialogs_.chooseFile(scriptExportDialog());
    if (path.isEmpty()) {
        return;
    }
    // In a project the originals are the project's, whatever was saved.
    const auto done =
        model_->inProject()
            ? mf::export_project_script(to_file_name(path), model_->project(), model_->rows())
            : mf::export_script(to_file_name(path), model_->rows(), model_->loadedRows());
    if (!done) {
        showMessage(MessageIcon::Warning, QStringLiteral("Export Script"), done.error());
        return;
    }
    showStatus(QStringLiteral("Exported the script to ") + QFileInfo(path).fileName());
}

void frmMain::mnuImportScript_Click() {
    if (busy_ || RomPath.isEmpty() || !settleEditor()) {
        return;
    }
    scriptImportDialog().setDirectory(QFileInfo(RomPath).absolutePath());
    const QString path = dialogs_.chooseFile(scriptImportDialog());
    if (!path.isEmpty()) {
        importScript(path);
    }
}

bool frmMain::askToForceImport(const mf::Error& refusal, const QString& why) {
    mf::Error changed = mf::file_error(refusal.kind, refusal.path,
                                       why.arg(entry_count(refusal.details.size())).toStdString());
    changed.details = refusal.details;
    Message question = error_listing(changed);
    question.text += QStringLiteral("\n\nImport these entries anyway?");
    return dialogs_.askYesNo(this, QStringLiteral("Import Script"), question);
}

// The translations go into the rows as one step that Undo takes back; the
// ROM is written only by a save.
bool frmMain::importScript(const QString& path) {
    if (model_->inProject()) {
        return importProjectScript(path);
    }
    const QString title = QStringLiteral("Import Script");
    mf::ImportOptions options;
    auto imported =
        mf::import_script_file(to_file_name(path), model_->rows(), options, model_->loadedRows());
    if (!imported && imported.error().kind == mf::ErrorKind::WrongSource) {
        // Only changed originals stand in the way: the person may know why.
        if (!askToForceImport(
                imported.error(),
                QStringLiteral("the originals of %1 are no longer the ROM's texts"))) {
            return false;
        }
        options.force = true;
        imported = mf::import_script_file(to_file_name(path), model_->rows(), options,
                                          model_->loadedRows());
    }
    if (!imported) {
        showMessage(MessageIcon::Warning, title, imported.error());
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    std::vector<RowChange> changes = row_changes(model_->rows(), imported->entries);
    QString status = QStringLiteral("Imported %1 from %2").arg(entry_count(changes.size()), name);
    if (!imported->forced.empty()) {
        status += QStringLiteral("; %1 despite a changed original").arg(imported->forced.size());
    }
    if (!imported->fuzzy_left.empty()) {
        status += QStringLiteral("; %1 marked fuzzy left out").arg(imported->fuzzy_left.size());
    }
    if (!changes.empty()) {
        undoStack_->push(new RowsCommand(QStringLiteral("Import %1").arg(name), *model_,
                                         std::move(changes), -1,
                                         [this](int shown) { showUndone(shown); }));
        UpdateTextEdit();
    }
    showStatus(status);
    return true;
}

void frmMain::mnuFixChecksum_Click() {
    if (busy_ || RomPath.isEmpty()) {
        return;
    }
    const QString title = QStringLiteral("Fix Checksum");
    const auto fixed = mf::fix_rom_checksum(to_file_name(RomPath));
    if (!fixed) {
        showMessage(MessageIcon::Warning, title, fixed.error());
        return;
    }
    checksumPending_ = false;
    checksumValid_ = true;
    sbFixChecksum->hide();
    QString text = QStringLiteral(
                       "The %1 header of %2 now holds the checksum %3 and its "
                       "complement %4.")
                       .arg(to_qstring(mf::layout_name(fixed->layout)), romFileName(),
                            hex4(fixed->checksum), hex4(fixed->complement));
    if (model_->isModified()) {
        text += QStringLiteral(
            "\n\nThe rows changed since the last save are not in the file "
            "yet; fix the checksum again after saving them.");
    }
    dialogs_.messageBox(this, MessageIcon::Information, title, text);
}

void frmMain::mnuExportPatch_Click() {
    if (busy_ || RomPath.isEmpty()) {
        return;
    }
    // A release names the original it applies to; BPS carries its CRC32.
    prepareFileDialog(patchDialog(),
                      model_->inProject() ? QStringLiteral("bps") : QStringLiteral("ips"));
    const QString path = dialogs_.chooseFile(patchDialog());
    if (path.isEmpty()) {
        return;
    }
    if (model_->inProject()) {
        exportReleasePatch(path);
        return;
    }
    // From the file as it was loaded to the file as it is saved now.
    const auto report = mf::export_patch(RomOriginal, to_file_name(RomPath), to_file_name(path));
    if (!report) {
        showMessage(MessageIcon::Warning, QStringLiteral("Export Patch"), report.error());
        return;
    }
    QString status =
        QStringLiteral("Wrote %1: a %2 patch of %3 bytes")
            .arg(QFileInfo(path).fileName(), to_qstring(mf::patch_format_name(report->format)),
                 thousands(report->patch_size));
    if (model_->isModified()) {
        status += QStringLiteral(", without the rows not saved yet");
    }
    showStatus(status);
}

}  // namespace mf::app
