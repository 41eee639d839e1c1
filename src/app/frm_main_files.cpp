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
#include "app/row_model.h"
#include "patch/patch_file.h"
#include "rom/saver.h"
#include "translate/csv_records.h"
#include "translate/script_file.h"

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
    // In a project the originals are the project's and the translations
    // its store's, as the translators wrote them.
    const auto done = session_->export_script(to_file_name(path));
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

// The translations go into the rows as one step that Undo takes back (in a
// project with the statuses, drafts and notes they bring); the ROM is
// written only by a save. Fuzzy translations are taken and wait for review,
// where a person sees them (Show: Needs review, Find > Next Needs Review).
bool frmMain::importScript(const QString& path) {
    const QString title = QStringLiteral("Import Script");
    const bool project = model_->inProject();
    auto file = mf::read_script(to_file_name(path));
    if (!file) {
        showMessage(MessageIcon::Warning, title, file.error());
        return false;
    }
    mf::ImportOptions options{.use_fuzzy = project};
    auto plan = session_->plan_import(*file, options);
    if (!plan && plan.error().kind == mf::ErrorKind::WrongSource) {
        // Only changed originals, or another language, stand in the way:
        // the person may know why.
        if (!askToForceImport(
                mf::in_file(plan.error(), to_file_name(path)),
                project ? QStringLiteral("the originals of %1 are not the project's, or the file "
                                         "is of another language: it was made from another ROM "
                                         "or for another project")
                        : QStringLiteral("the originals of %1 are no longer the ROM's texts"))) {
            return false;
        }
        options.force = true;
        plan = session_->plan_import(*file, options);
    }
    if (!plan) {
        showMessage(MessageIcon::Warning, title, mf::in_file(plan.error(), to_file_name(path)));
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    QString status =
        QStringLiteral("Imported %1 from %2").arg(entry_count(plan->changed.size()), name);
    if (plan->csv_separator) {
        status += QStringLiteral(" (%1-separated)")
                      .arg(to_qstring(mf::separator_name(plan->csv_separator)));
    }
    if (!plan->translated.empty()) {
        status += QStringLiteral("; %1 now translated").arg(plan->translated.size());
    }
    if (!plan->needs_review.empty()) {
        status += QStringLiteral("; %1 fuzzy, now needing review").arg(plan->needs_review.size());
    }
    if (!plan->notes.empty()) {
        status +=
            QStringLiteral("; %1 with notes from the file").arg(entry_count(plan->notes.size()));
    }
    if (!plan->forced.empty()) {
        status += (project ? QStringLiteral("; %1 despite another original")
                           : QStringLiteral("; %1 despite a changed original"))
                      .arg(plan->forced.size());
    }
    if (!plan->other_language.empty()) {
        status +=
            QStringLiteral("; a file of the language \"%1\"").arg(from_utf8(plan->other_language));
    }
    if (!plan->fuzzy_left.empty()) {
        status += QStringLiteral("; %1 marked fuzzy left out").arg(plan->fuzzy_left.size());
    }
    if (!plan->edit.empty()) {
        pushEdit(QStringLiteral("Import %1").arg(name), std::move(plan->edit), -1);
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
    const auto fixed = session_->fix_checksum();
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
