// The files of a translation project: script files whose msgids are the
// project's originals, and the release patch from the project's original
// ROM.

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QUndoStack>

#include "app/dialogs.h"
#include "app/frm_main.h"
#include "app/number_text.h"
#include "app/qt_text.h"
#include "app/row_command.h"
#include "app/row_model.h"
#include "app/settings_keys.h"
#include "common/file_io.h"
#include "patch/crc32.h"
#include "patch/patch_file.h"
#include "translate/csv_records.h"
#include "translate/original_rom.h"
#include "translate/project_json.h"
#include "translate/project_script.h"
#include "translate/release_patch.h"

namespace mf::app {
namespace {

QString crc_text(std::uint32_t crc) {
    return to_qstring(mf::crc32_text(crc));
}

QString quoted_name(const QString& path) {
    return u'"' + QFileInfo(path).fileName() + u'"';
}

// Files that are not there yet are no file at all (their canonical paths,
// empty, would be alike).
bool same_file(const QString& a, const QString& b) {
    const QFileInfo one(a);
    const QFileInfo other(b);
    return one.exists() && other.exists() && one == other;
}

}  // namespace

// The file's msgids are compared with the project's originals; fuzzy
// translations are taken and wait for review, where a person sees them
// (Show: Needs review, Find > Next Needs Review). One undo step takes back
// the texts and the statuses together.
bool frmMain::importProjectScript(const QString& path) {
    const QString title = QStringLiteral("Import Script");
    const std::string file = to_file_name(path);
    mf::ImportOptions options{.use_fuzzy = true, .project = true};
    auto imported = mf::import_project_file(file, model_->project(), model_->rows(), options);
    if (!imported && imported.error().kind == mf::ErrorKind::WrongSource) {
        // The file was made from another ROM, or from an older version of
        // the original: the person may know that the texts still fit.
        if (!askToForceImport(imported.error(),
                              QStringLiteral("the originals of %1 are not the project's: the file "
                                             "was made from another ROM"))) {
            return false;
        }
        options.force = true;
        imported = mf::import_project_file(file, model_->project(), model_->rows(), options);
    }
    if (!imported) {
        showMessage(MessageIcon::Warning, title, imported.error());
        return false;
    }
    std::vector<RowChange> changes = row_changes(model_->rows(), imported->script.entries);
    std::vector<MarksChange> marks;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const EntryMarks after =
            marks_of(imported->project.entries.at(static_cast<std::size_t>(row)));
        if (after != model_->marks(row)) {
            marks.push_back({row, model_->marks(row), after});
        }
    }
    const QString name = QFileInfo(path).fileName();
    QString status = QStringLiteral("Imported %1 from %2").arg(entry_count(changes.size()), name);
    if (const char separator = imported->script.csv_separator) {
        status += QStringLiteral(" (%1-separated)").arg(to_qstring(mf::separator_name(separator)));
    }
    if (!imported->translated.empty()) {
        status += QStringLiteral("; %1 now translated").arg(imported->translated.size());
    }
    if (!imported->needs_review.empty()) {
        status +=
            QStringLiteral("; %1 fuzzy, now needing review").arg(imported->needs_review.size());
    }
    if (!imported->script.forced.empty()) {
        status +=
            QStringLiteral("; %1 despite another original").arg(imported->script.forced.size());
    }
    if (!changes.empty() || !marks.empty()) {
        undoStack_->push(new RowsCommand(
            QStringLiteral("Import %1").arg(name), *model_, std::move(changes), -1,
            [this](int shown) { showUndone(shown); }, std::move(marks)));
        UpdateTextEdit();
    }
    showStatus(status);
    return true;
}

// Tried in turn: the file the project records, the file this computer last
// found it in, and the file the person names, until one is the original
// (by size and CRC32) or the person gives up.
std::optional<mf::LoadedRom> frmMain::projectOriginal() {
    const mf::Project& project = model_->project();
    const std::string projectFile = to_file_name(ProjectPath);
    const QString key = kOriginalsKey + crc_text(project.original_rom.crc32);
    auto loaded = mf::load_original_rom(project, projectFile);
    if (loaded) {
        return std::move(*loaded);
    }
    if (const QString remembered = settings_.value(key).toString(); !remembered.isEmpty()) {
        if (auto again = mf::load_original_rom(project, projectFile, to_file_name(remembered))) {
            return std::move(*again);
        }
    }
    mf::Error why = loaded.error();
    const QString title = QStringLiteral("Export Patch");
    for (;;) {
        showMessage(
            MessageIcon::Information, title, why,
            QStringLiteral("The patch is made from the project's original ROM (%1 bytes, "
                           "CRC32 %2); choose where it is.")
                .arg(thousands(project.original_rom.size), crc_text(project.original_rom.crc32)));
        QFileDialog& dialog = originalDialog();
        dialog.setWindowTitle(QStringLiteral("Export Patch: Select the Original ROM"));
        const QString chosen = dialogs_.chooseFile(dialog);
        if (chosen.isEmpty()) {
            return std::nullopt;
        }
        auto tried = mf::load_original_rom(project, projectFile, to_file_name(chosen));
        if (tried) {
            settings_.setValue(key, chosen);
            return std::move(*tried);
        }
        why = tried.error();
    }
}

// From the verified original to the working ROM as saved, with its
// checksum fixed; the notes that name both go beside the patch.
void frmMain::exportReleasePatch(const QString& path) {
    const QString title = QStringLiteral("Export Patch");
    const std::string out = to_file_name(path);
    // Neither the patch nor its notes may take the place of a ROM.
    const QString notes = from_file_name(mf::release_notes_path(out));
    const QString recorded =
        from_file_name(mf::recorded_original_path(model_->project(), to_file_name(ProjectPath)));
    for (const QString& file : {path, notes}) {
        for (const QString& rom : {RomPath, recorded}) {
            if (same_file(file, rom)) {
                dialogs_.messageBox(this, MessageIcon::Warning, title,
                                    QStringLiteral("%1 would replace the ROM %2; name another "
                                                   "patch.")
                                        .arg(quoted_name(file), quoted_name(rom)));
                return;
            }
        }
    }
    const auto original = projectOriginal();
    if (!original) {
        return;
    }
    auto working = mf::read_whole_file(to_file_name(RomPath));
    if (!working) {
        showMessage(MessageIcon::Warning, title, working.error());
        return;
    }
    const auto report =
        mf::write_release_patch(model_->project(), original->original, std::move(*working), out);
    if (!report) {
        showMessage(MessageIcon::Warning, title, report.error());
        return;
    }
    QString text =
        QStringLiteral(
            "Wrote %1: a %2 patch of %3 bytes from the original ROM (%4 bytes, CRC32 %5) to "
            "%6%7.\n\nWrote %8 beside it: the patched ROM has %9 bytes, CRC32 %10.")
            .arg(quoted_name(path), to_qstring(mf::patch_format_name(report->format)),
                 thousands(report->patch_size), thousands(original->original.size()),
                 crc_text(mf::crc32_of(original->original)), quoted_name(RomPath),
                 report->checksum_fixed ? QStringLiteral(" with its checksum fixed") : QString(),
                 quoted_name(from_file_name(report->notes_path)), thousands(report->result_size),
                 crc_text(report->result_crc));
    if (model_->isModified()) {
        text += QStringLiteral(
            "\n\nWhat changed since the last save is not in it: save, and export the patch "
            "again.");
    }
    dialogs_.messageBox(this, MessageIcon::Information, title, text);
}

}  // namespace mf::app
