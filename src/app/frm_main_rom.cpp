// Opening and saving the ROM.

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QStatusBar>
#include <QTreeView>
#include <QUndoStack>

#include "app/app_title.h"
#include "app/dialogs.h"
#include "app/frm_main.h"
#include "app/progress_panel.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "rom/rom_identity.h"
#include "rom/saver.h"

Q_LOGGING_CATEGORY(lcTiming, "mf.timing", QtWarningMsg)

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
    if (busy_ || !maybeSave()) {
        return;
    }
    if (!RomPath.isEmpty()) {
        cdROM->selectFile(RomPath);
    }
    const QString path = dialogs_.chooseFile(*cdROM);
    if (!path.isEmpty()) {
        openRomFile(path);
    }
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
        dialogs_.messageBox(this, MessageIcon::Warning, QStringLiteral("Open ROM"),
                            error_message(rom.error()));
        return false;
    }
    if (!acceptIdentity(rom->identity)) {
        sbPanel2->showTime();
        return false;
    }
    // The old rows go only now that the new file has been read.
    model_->setRows(std::move(rom->entries));
    undoStack_->clear();
    PointerBuffer = rom->pointer_buffer;
    RomShift = rom->identity.shift;
    RomOriginal = std::move(rom->original);
    RomPath = path;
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
                            to_qstring(warning));
    }
    return true;
}

// A file whose pointer table matches its strings nowhere is most likely
// another game's; it is loaded only when the person says so.
bool frmMain::acceptIdentity(const mf::RomIdentity& identity) {
    if (identity.recognised) {
        return true;
    }
    return dialogs_.askYesNo(
        this, QStringLiteral("Open ROM"),
        to_qstring(mf::pointer_warning(identity)) + QStringLiteral("\n\nLoad it anyway?"));
}

void frmMain::mnuSaveRom_Click() {
    if (!busy_ && !RomPath.isEmpty()) {
        saveRom();
    }
}

bool frmMain::saveRom() {
    BusyScope busy(busy_);
    const auto saved = mf::save_rom(to_file_name(RomPath), model_->rows(), PointerBuffer,
                                    progress(), saveOptions());
    sbPanel2->showTime();
    if (!saved) {
        dialogs_.messageBox(this, MessageIcon::Warning, QStringLiteral("Save ROM"),
                            error_message(mf::in_file(saved.error(), to_file_name(RomPath))));
        return false;
    }
    model_->markSaved();
    return true;
}

void frmMain::mnuSaveAs_Click() {
    if (busy_ || RomPath.isEmpty()) {
        return;
    }
    BusyScope busy(busy_);
    const std::string copy = mf::copy_name(to_file_name(RomPath));
    const auto saved = mf::save_rom_copy(to_file_name(RomPath), copy, model_->rows(), PointerBuffer,
                                         progress(), saveOptions());
    sbPanel2->showTime();
    if (!saved) {
        dialogs_.messageBox(this, MessageIcon::Warning, QStringLiteral("Save As Copy"),
                            error_message(mf::in_file(saved.error(), to_file_name(RomPath))));
        return;
    }
    // From now on saves go into the copy.
    RomPath = from_file_name(copy);
    setCaption();
    model_->markSaved();
}

QString frmMain::romFileName() const {
    return RomPath.mid(RomPath.lastIndexOf(u'/') + 1);
}

void frmMain::setCaption() {
    setWindowTitle(app_title() + QStringLiteral(" - ") + romFileName());
}

bool frmMain::maybeSave() {
    if (!model_->isModified()) {
        return true;
    }
    switch (dialogs_.askSaveChanges(this)) {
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
