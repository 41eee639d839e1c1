// Opening and saving the ROM.

#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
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
#include "rom/demo_rom.h"
#include "rom/rom_identity.h"
#include "rom/saver.h"
#include "rom/snes_header.h"
#include "translate/project_file.h"

namespace mf::app {
namespace {

// Commands that arrive while a load or save runs are dropped.
class BusyScope {
  public:
    // The destructor clears the flag instead of restoring its former value, so scopes must not
    // nest: an inner one would let commands in while the outer work still runs. Tying the flag to
    // the scope also clears it on every early return.
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& busy_;
};

}  // namespace

// The returned callback paints a text only when throttle_ says one is due; the others are dropped,
// not queued. The last text painted may therefore be out of date, and callers follow the work with
// sbPanel2->showTime(). The callback holds this, so it must not outlive the window.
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

// The tests run left to right, so settleEditor has had its turn before maybeSave asks whether the
// model is modified. Choosing Discard there drops nothing by itself: if no file is then chosen,
// the present session stays with its changes.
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

// The demo goes to disk first and is then opened like any other ROM, so a failed write leaves the
// present session in place.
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

// Loading works on a local session, and this method replaces session_ and the paths only after its
// last early return, so a failed or refused load keeps the ROM that was open. The busy scope lasts
// to the end, which means commands are still dropped while the closing messages are up.
bool frmMain::openRomFile(const QString& path) {
    if (busy_) {
        return false;
    }
    BusyScope busy(busy_);
    QElapsedTimer timer;
    timer.start();

    if (mf::is_project_path(to_file_name(path))) {
        dialogs_.messageBox(this, MessageIcon::Warning, QStringLiteral("Open ROM"),
                            QStringLiteral("%1 is a translation project; open its working ROM, "
                                           "and the project beside it comes with it.")
                                .arg(u'"' + QFileInfo(path).fileName() + u'"'));
        return false;
    }
    auto session = mf::Session::load(to_file_name(path), progress());
    if (!session) {
        sbPanel2->showTime();
        showMessage(MessageIcon::Warning, QStringLiteral("Open ROM"), session.error());
        return false;
    }
    if (!acceptIdentity(session->identity())) {
        sbPanel2->showTime();
        return false;
    }
    if (!openProjectOf(*session, path)) {
        sbPanel2->showTime();
        return false;
    }
    QStringList notes;
    for (const std::string& note : session->notes()) {
        notes.append(from_utf8(note));
    }
    // The old rows go only now that the new file has been read.
    editorRow_ = -1;
    filterKept_ = -1;
    const bool project = session->in_project();
    // The header layout has to be read before setSession changes the model. It is taken only when
    // the columns switch between project and plain; otherwise the array stays empty.
    const QByteArray leaving =
        project != projectColumns_ ? lvText->header()->saveState() : QByteArray();
    // Copied out now because the next statement moves from *session, while the messages at the end
    // still need the identity.
    const mf::RomIdentity identity = session->identity();
    auto opened = std::make_unique<mf::Session>(std::move(*session));
    // The model gets the new session before session_ takes it over: that assignment destroys the
    // old session, and the model would otherwise still point at it.
    model_->setSession(opened.get());
    session_ = std::move(opened);
    ProjectPath = project ? from_file_name(session_->project_path()) : QString();
    undoStack_->clear();
    RomOriginal.assign(session_->image().begin(), session_->image().end());
    RomPath = path;
    // The checksum is a sum over the whole file: the list comes first.
    checksumValid_.reset();
    // Marks the answer as not worked out yet. The zero timer fires once control is back in the
    // event loop; if something asks through checksumValid() sooner, the sum is taken then and the
    // timer's call finds it cached.
    checksumPending_ = true;
    QTimer::singleShot(0, this, [this] { checksumValid(); });
    sbFixChecksum->hide();
    replaceHit_.reset();
    enableEditing();
    showProject(leaving);
    selectRow(0);
    UpdateTextEdit();
    setCaption();
    sbPanel2->showTime();
    // The timer started before the load, so the figure includes any time spent answering
    // acceptIdentity's question. Nanoseconds become milliseconds: 250000000 / 1e6 is logged as
    // 250.00 ms.
    qCDebug(lcTiming, "open, table and editor fill: %.2f ms for %d rows",
            static_cast<double>(timer.nsecsElapsed()) / 1e6, model_->rowCount());
    if (const std::string shift = mf::shift_status(identity); !shift.empty()) {
        notes.prepend(to_qstring(shift));
    }
    if (!notes.isEmpty()) {
        showStatus(notes.join(u' '), -1, notes.join(u'\n'));
    }
    // Told once, with the rows in sight; an unknown file was asked about.
    if (const std::string warning = mf::pointer_warning(identity);
        identity.recognised && !warning.empty()) {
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

// Reads the header only while checksumPending_ is set, then answers from the cache, so whoever
// changes the image must set the flag again. There are three answers: true, false, and nothing
// when no header is found.
std::optional<bool> frmMain::checksumValid() const {
    if (checksumPending_ && session_) {
        checksumPending_ = false;
        const auto header = mf::find_snes_header(session_->image());
        checksumValid_ = header ? std::optional<bool>(header->valid()) : std::nullopt;
    }
    return checksumValid_;
}

mf::SaveSettings frmMain::saveChoices() const {
    // Only a ROM with an internal header has a checksum to keep.
    return {.fix_checksum = mnuKeepChecksum->isChecked() && checksumValid().has_value()};
}

void frmMain::mnuSaveRom_Click() {
    if (!busy_ && session_ && settleEditor()) {
        saveRom();
    }
}

// True only when nothing is left unsaved, because maybeSave hands the result on and true lets its
// caller replace the session. It does not test busy_, so callers must. The scope ends on return,
// before openRomFile, which refuses to run while the flag is set.
bool frmMain::saveRom() {
    BusyScope busy(busy_);
    const QString title = QStringLiteral("Save ROM");
    // The ROM and its project together, or neither.
    const auto written = session_->save(saveChoices(), progress());
    sbPanel2->showTime();
    if (!written) {
        showMessage(MessageIcon::Warning, title,
                    mf::in_file(written.error(), session_->rom_path()));
        return false;
    }
    saved();
    if (written->project_unsaved) {
        // The ROM holds the rows; the statuses, notes and glossary are
        // still only here, and the next save tries again.
        tellProjectUnsaved(title, *written->project_unsaved);
        setCaption();
        return false;
    }
    setCaption();
    return true;
}

void frmMain::tellProjectUnsaved(const QString& title, const mf::Error& error) {
    dialogs_.messageBox(
        this, MessageIcon::Warning, title,
        QStringLiteral("The ROM %1 was saved, but not its project %2: the translations, statuses, "
                       "notes and glossary changes are kept here until a save writes them.\n\n")
                .arg(u'"' + romFileName() + u'"', u'"' + projectFileName() + u'"') +
            error_message(error));
}

void frmMain::mnuSaveAs_Click() {
    if (busy_ || !session_ || !settleEditor()) {
        return;
    }
    const QString title = QStringLiteral("Save As Copy");
    const std::string copy = mf::copy_name(to_file_name(RomPath));
    const QString copyPath = from_file_name(copy);
    // In a project the copy's project is written beside it.
    QString there = QFileInfo::exists(copyPath) ? copyPath : QString();
    // At most one question is asked. An existing ROM copy is the one named, even if its project
    // exists as well; the project is looked for only when the ROM copy is absent.
    if (const QString project = from_file_name(mf::project_path_for(copy));
        there.isEmpty() && model_->inProject() && QFileInfo::exists(project)) {
        there = project;
    }
    if (!there.isEmpty() &&
        !dialogs_.askYesNo(
            this, title,
            QStringLiteral("%1 already exists in %2.\n\nReplace it?")
                .arg(u'"' + QFileInfo(there).fileName() + u'"', QFileInfo(there).absolutePath()))) {
        return;
    }
    saveRomTo(copy, title);
}

// The session's image goes to `path` with its project beside it, and the
// work goes on there.
bool frmMain::saveRomTo(const std::string& path, const QString& title) {
    BusyScope busy(busy_);
    const auto written = session_->save_as(path, saveChoices(), progress());
    sbPanel2->showTime();
    if (!written) {
        showMessage(MessageIcon::Warning, title, mf::in_file(written.error(), path));
        return false;
    }
    // Both paths must be set before saved(), which puts romFileName() in the caption and in its
    // checksum message. After a failed save they still name the old files.
    RomPath = from_file_name(session_->rom_path());
    ProjectPath = model_->inProject() ? from_file_name(session_->project_path()) : QString();
    saved();
    if (written->project_unsaved) {
        tellProjectUnsaved(title, *written->project_unsaved);
    }
    setCaption();
    // Unlike saveRom, this is true even if the project was not written: the ROM is at the new path
    // and the window already works there.
    return true;
}

// The rows are in the file now; whether its checksum still holds is read
// from the image as saved.
void frmMain::saved() {
    model_->saved();
    setCaption();
    // The cached answer is taken before the flag is set again, so the two calls can be compared
    // across the save.
    const bool wasValid = checksumValid() == true;
    checksumPending_ = true;
    const std::optional<bool> valid = checksumValid();
    // No header gives nothing, which also differs from false, so the button is hidden then too. It
    // is offered only when true turned into false; a checksum that was already wrong leaves the
    // button as it stands.
    if (valid != false) {
        sbFixChecksum->hide();
    } else if (wasValid) {
        sbFixChecksum->show();
        showStatus(QStringLiteral("The checksum in the header of %1 no longer matches the ROM; "
                                  "Fix Checksum sets it right, Keep Checksum Valid on every save.")
                       .arg(romFileName()));
    }
}

QString frmMain::romFileName() const {
    // For "/roms/a.sfc" the last slash is at 5, so the name starts at 6: "a.sfc". Without a slash
    // lastIndexOf gives -1, and mid(0) keeps the whole text.
    return RomPath.mid(RomPath.lastIndexOf(u'/') + 1);
}

QString frmMain::projectFileName() const {
    return ProjectPath.mid(ProjectPath.lastIndexOf(u'/') + 1);
}

// "*" while anything is not in the file: rows not saved, or text not
// applied.
void frmMain::setCaption() {
    if (RomPath.isEmpty()) {
        setWindowTitle(app_title());
        return;
    }
    const bool changed = model_->isModified() || hasUnapplied();
    // A changed a.sfc in a project whose language is fr reads: title, " - a.sfc*", " (translation:
    // fr)".
    QString title = app_title() + QStringLiteral(" - ") + romFileName() +
                    (changed ? QStringLiteral("*") : QString());
    if (model_->inProject()) {
        title += QStringLiteral(" (translation: %1)").arg(to_qstring(model_->project().language));
    }
    setWindowTitle(title);
}

bool frmMain::maybeSave() {
    if (!model_->isModified()) {
        return true;
    }
    // The project's name is passed only if the project itself has changes; otherwise it is empty.
    const QString project = model_->isProjectModified() ? projectFileName() : QString();
    switch (dialogs_.askSaveChanges(this, {romFileName(), model_->changedCount(), project})) {
        case SaveChoice::Save:
            return saveRom();
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
        // Any answer other than Save or Discard counts as Cancel, so an unexpected value cannot
        // lose work.
        default:
            return false;
    }
}

}  // namespace mf::app
