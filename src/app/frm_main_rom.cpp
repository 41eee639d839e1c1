// Opening and saving the ROM.

#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include "app/app_title.h"
#include "app/dialogs.h"
#include "app/frm_main.h"
#include "app/progress_panel.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "app/status_bar.h"
#include "app/timing_log.h"
#include "common/file_io.h"
#include "rom/demo_rom.h"
#include "rom/rom_identity.h"
#include "rom/saver.h"
#include "rom/snes_header.h"

namespace mf::app {
namespace {

// Commands that arrive while a load or save runs are dropped.
class BusyScope {
  public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& busy_;
};

}  // namespace

mf::Progress frmMain::progress() {
    // A message would hide the progress texts.
    sbStatusBar->clearMessage();
    throttle_.restart();
    return [this](std::string_view text) {
        if (throttle_.due()) {
            const QString shown = to_qstring(text);
            sbPanel2->showText(shown);
            emit progressPainted(shown);
        }
    };
}

void frmMain::mnuOpenRom_Click() {
    if (busy_ || !settleEditor() || !maybeSave()) {
        return;
    }
    QFileDialog& dialog = romDialog();
    if (!RomPath.isEmpty()) {
        dialog.selectFile(RomPath);
    }
    const QString path = dialogs_.chooseFile(dialog);
    if (!path.isEmpty()) {
        openRomFile(path);
    }
}

void frmMain::mnuMakeDemo_Click() {
    if (busy_ || !settleEditor() || !maybeSave()) {
        return;
    }
    const QString path = dialogs_.chooseFile(demoDialog());
    if (path.isEmpty()) {
        return;
    }
    if (const auto written = mf::write_demo_rom(to_file_name(path)); !written) {
        showMessage(MessageIcon::Warning, QStringLiteral("Make Demo ROM"), written.error());
        return;
    }
    openRomFile(path);
}

bool frmMain::openRomFile(const QString& path) {
    if (busy_) {
        return false;
    }
    BusyScope busy(busy_);
    QElapsedTimer timer;
    timer.start();

    auto rom = mf::load_rom(to_file_name(path), progress(), {.whole_file = true});
    if (!rom) {
        sbPanel2->showTime();
        showMessage(MessageIcon::Warning, QStringLiteral("Open ROM"), rom.error());
        return false;
    }
    if (!acceptIdentity(rom->identity)) {
        sbPanel2->showTime();
        return false;
    }
    // The old rows go only now that the new file has been read.
    editorRow_ = -1;
    model_->setRows(std::move(rom->entries));
    undoStack_->clear();
    PointerBuffer = rom->pointer_buffer;
    RomShift = rom->identity.shift;
    RomOriginal = std::move(rom->original);
    RomPath = path;
    // The checksum is a sum over the whole file: the list comes first.
    checksumValid_.reset();
    checksumPending_ = true;
    QTimer::singleShot(0, this, [this] { checksumValid(); });
    sbFixChecksum->hide();
    replaceHit_.reset();
    enableEditing();
    selectRow(0);
    UpdateTextEdit();
    setCaption();
    sbPanel2->showTime();
    qCDebug(lcTiming, "open, table and editor fill: %.2f ms for %d rows",
            static_cast<double>(timer.nsecsElapsed()) / 1e6, model_->rowCount());
    if (const std::string shift = mf::shift_status(rom->identity); !shift.empty()) {
        showStatus(to_qstring(shift));
    }
    // Told once, with the rows in sight; an unknown file was asked about.
    if (const std::string warning = mf::pointer_warning(rom->identity);
        rom->identity.recognised && !warning.empty()) {
        dialogs_.messageBox(this, MessageIcon::Warning, QStringLiteral("Open ROM"),
                            sentence(to_qstring(warning)));
    }
    return true;
}

// A file whose pointer table matches its strings nowhere is most likely
// another game's; it is loaded only when the person says so.
bool frmMain::acceptIdentity(const mf::RomIdentity& identity) {
    if (identity.recognised) {
        return true;
    }
    return dialogs_.askYesNo(this, QStringLiteral("Open ROM"),
                             sentence(to_qstring(mf::pointer_warning(identity))) +
                                 QStringLiteral("\n\nLoad it anyway?"));
}

std::optional<bool> frmMain::checksumValid() const {
    if (checksumPending_) {
        checksumPending_ = false;
        const auto header = mf::find_snes_header(RomOriginal);
        checksumValid_ = header ? std::optional<bool>(header->valid()) : std::nullopt;
    }
    return checksumValid_;
}

mf::SaveOptions frmMain::saveOptions() const {
    // Only a ROM with an internal header has a checksum to keep.
    return {.shift = RomShift,
            .fix_checksum = mnuKeepChecksum->isChecked() && checksumValid().has_value()};
}

void frmMain::mnuSaveRom_Click() {
    if (!busy_ && !RomPath.isEmpty() && settleEditor()) {
        saveRom();
    }
}

bool frmMain::saveRom() {
    BusyScope busy(busy_);
    const mf::SaveOptions options = saveOptions();
    const auto written =
        mf::save_rom(to_file_name(RomPath), model_->rows(), PointerBuffer, progress(), options);
    sbPanel2->showTime();
    if (!written) {
        showMessage(MessageIcon::Warning, QStringLiteral("Save ROM"),
                    mf::in_file(written.error(), to_file_name(RomPath)));
        return false;
    }
    saved();
    return true;
}

void frmMain::mnuSaveAs_Click() {
    if (busy_ || RomPath.isEmpty() || !settleEditor()) {
        return;
    }
    const QString title = QStringLiteral("Save As Copy");
    const std::string copy = mf::copy_name(to_file_name(RomPath));
    const QString copyPath = from_file_name(copy);
    if (QFileInfo::exists(copyPath) &&
        !dialogs_.askYesNo(this, title,
                           QStringLiteral("%1 already exists in %2.\n\nReplace it?")
                               .arg(u'"' + QFileInfo(copyPath).fileName() + u'"',
                                    QFileInfo(copyPath).absolutePath()))) {
        return;
    }
    BusyScope busy(busy_);
    const auto written = mf::save_rom_copy(to_file_name(RomPath), copy, model_->rows(),
                                           PointerBuffer, progress(), saveOptions());
    sbPanel2->showTime();
    if (!written) {
        showMessage(MessageIcon::Warning, title,
                    mf::in_file(written.error(), to_file_name(RomPath)));
        return;
    }
    // From now on saves go into the copy.
    RomPath = copyPath;
    saved();
}

// The rows are in the file now; whether its checksum still holds is read
// back from it.
void frmMain::saved() {
    model_->markSaved();
    setCaption();
    if (saveOptions().fix_checksum) {
        checksumPending_ = false;
        checksumValid_ = true;
        sbFixChecksum->hide();
    } else if (checksumValid() == true) {
        checkChecksumAfterSave(RomPath);
    }
}

void frmMain::checkChecksumAfterSave(const QString& path) {
    const auto image = mf::read_whole_file(to_file_name(path));
    if (!image) {
        return;
    }
    const auto header = mf::find_snes_header(*image);
    if (!header || header->valid()) {
        return;
    }
    checksumPending_ = false;
    checksumValid_ = false;
    sbFixChecksum->show();
    showStatus(QStringLiteral("The checksum in the header of %1 no longer matches the ROM; Fix "
                              "Checksum sets it right, Keep Checksum Valid on every save.")
                   .arg(romFileName()));
}

QString frmMain::romFileName() const {
    return RomPath.mid(RomPath.lastIndexOf(u'/') + 1);
}

// "*" while anything is not in the file: rows not saved, or text not
// applied.
void frmMain::setCaption() {
    if (RomPath.isEmpty()) {
        setWindowTitle(app_title());
        return;
    }
    const bool changed = model_->isModified() || hasUnapplied();
    setWindowTitle(app_title() + QStringLiteral(" - ") + romFileName() +
                   (changed ? QStringLiteral("*") : QString()));
}

bool frmMain::maybeSave() {
    if (!model_->isModified()) {
        return true;
    }
    switch (dialogs_.askSaveChanges(this, romFileName(), model_->changedCount())) {
        case SaveChoice::Save:
            return saveRom();
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
        default:
            return false;
    }
}

}  // namespace mf::app
