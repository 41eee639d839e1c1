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
    const auto report = session_->write_release(*original, out);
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
