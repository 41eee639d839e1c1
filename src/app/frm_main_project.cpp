// Translation projects: finding the project of a ROM, starting one, and
// what the window shows of it: the original, the note, the statuses, the
// status filter and how much is translated.

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeView>
#include <QUndoStack>

#include "app/char_map_dialog.h"
#include "app/dialogs.h"
#include "app/find_replace_dialog.h"
#include "app/frm_main.h"
#include "app/glossary_dialog.h"
#include "app/number_text.h"
#include "app/progress_panel.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "app/status_bar.h"
#include "app/status_filter.h"
#include "translate/project_file.h"
#include "translate/project_json.h"
#include "translate/project_start.h"

namespace mf::app {
namespace {

// Only the last part of the path is shown: "/roms/Game.smc" gives "Game.smc" in quotes, so that
// messages stay short.
QString quoted_name(const QString& path) {
    return u'"' + QFileInfo(path).fileName() + u'"';
}

}  // namespace

// Returns whether opening the ROM may go on. That is so when it has no project, when its project
// opened, or when the person agrees to go without one; false comes only from a "no" to the
// question. A failed lookup and a failed opening both end in `problem`, so one question serves
// both.
bool frmMain::openProjectOf(mf::Session& session, const QString& path) {
    auto found = session.find_project();
    std::optional<mf::Error> problem;
    if (!found) {
        problem = found.error();
    } else if (!*found) {
        // A lookup that worked but found nothing is the ordinary ROM without a project, so nothing
        // is asked.
        return true;
    } else if (auto opened = session.open_project(**found); !opened) {
        problem = opened.error();
    }
    if (!problem) {
        return true;
    }
    // Without its project the ROM is edited as any ROM: exports would
    // carry no originals and no statuses are kept, so it is asked.
    Message question = error_listing(*problem);
    question.text += QStringLiteral(
                         "\n\nThe project file is left as it is. Without it %1 is edited as a "
                         "ROM without a project: no originals, statuses or notes.\n\nOpen the "
                         "ROM without its project?")
                         .arg(quoted_name(path));
    if (!dialogs_.askYesNo(this, QStringLiteral("Open ROM"), question)) {
        return false;
    }
    showStatus(QStringLiteral("Opened without its translation project."));
    return true;
}

// Fits the window to whether the model now holds a project, so the model must be settled before
// the call. `leaving` is the list header's state saved before the change; it is only passed on to
// arrangeColumns, which keeps it if the kind of list changed.
void frmMain::showProject(const QByteArray& leaving) {
    const bool project = model_->inProject();
    for (QWidget* widget : std::initializer_list<QWidget*>{
             lblOriginal, txtOriginal, lblNote, txtNote, lblShow, cboShow, sbTranslated}) {
        widget->setVisible(project);
    }
    for (QAction* action : projectActions()) {
        action->setVisible(project);
        action->setEnabled(project);
    }
    {
        // The filter goes back to its first choice without telling its listeners, so the rows are
        // not filtered and the list is not scrolled in the middle of the switch.
        const QSignalBlocker quiet(cboShow);
        cboShow->setCurrentIndex(0);
    }
    if (frmReplace) {
        frmReplace->setOriginalAvailable(project);
    }
    if (frmGlossary && !project) {
        frmGlossary->close();
    }
    if (frmCharMap && !project) {
        frmCharMap->close();
    }
    // Comes after the widgets are shown or hidden and the filter is reset, as the places and the
    // columns depend on the project too.
    arrangeColumns(leaving);
    updateProgress();
}

void frmMain::updateProgress() {
    if (!model_->inProject()) {
        return;
    }
    // Entries without text stay out of the total. With 30 translated, 10 to review, 60
    // untranslated and 5 empty, the bar reads "30 of 100", and only the tip mentions the 5.
    const mf::ProjectProgress progress = mf::project_progress(model_->project());
    const std::size_t total = progress.translated + progress.needs_review + progress.untranslated;
    sbTranslated->setText(QStringLiteral("%1% translated (%2 of %3)")
                              .arg(QString::number(progress.percent()),
                                   thousands(progress.translated), thousands(total)));
    QString tip = QStringLiteral("%1 translated, %2 need review, %3 untranslated")
                      .arg(thousands(progress.translated), thousands(progress.needs_review),
                           thousands(progress.untranslated));
    if (progress.empty > 0) {
        tip += QStringLiteral("; %1 without text to translate").arg(entry_count(progress.empty));
    }
    sbTranslated->setToolTip(tip + u'.');
}

// For changes to statuses or marks that leave the editor's texts alone: the totals and the marks
// of the editor's row are read anew from the model.
void frmMain::marksChanged() {
    updateProgress();
    updateEntryMarks();
}

// The Edit menu's marks and the original's caption follow the editor's row.
void frmMain::updateEntryMarks() {
    if (!model_->inProject() || editorRow_ < 0 || editorRow_ >= model_->rowCount()) {
        return;
    }
    const mf::ProjectEntry& entry = model_->projectEntry(editorRow_);
    mnuEditNeedsReview->setChecked(entry.status == mf::EntryStatus::NeedsReview);
    mnuEditChecked->setChecked(entry.checked);
    lblOriginal->setText(QStringLiteral("&Original (%1):").arg(status_text(entry)));
}

// Shows the project's side of an entry: original, draft, note and marks. `row` is not checked
// here, so the caller must pass a row the model has. The marks are read for editorRow_ rather than
// for `row`, so the two must already agree for the caption to match the text.
void frmMain::fillProjectEditor(int row) {
    if (!model_->inProject()) {
        return;
    }
    const mf::ProjectEntry& entry = model_->projectEntry(row);
    QString original = to_qstring(entry.original.text);
    if (entry.draft) {
        // Work an import kept aside: shown, so that nobody forgets it.
        original += QStringLiteral("\n\nDraft, not taken yet: ") + from_utf8(*entry.draft);
    }
    txtOriginal->setPlainText(original);
    {
        // Filling the box is no edit by the person: with its signals held, the text is not written
        // back through txtNote_Change as a new note.
        const QSignalBlocker quiet(txtNote);
        txtNote->setPlainText(from_utf8(entry.note));
    }
    updateEntryMarks();
    // The row left goes if the filter leaves it out; the row shown stays.
    const int left = std::exchange(filterKept_, row);
    // filterKept_ already names the new row here, and it must, since filterShows lets the kept row
    // through whatever its status. Say the filter shows untranslated entries and row 4 was just
    // translated: on going to row 9, row 4 is tested like any other and hidden, while row 9 stays
    // in sight. The range check covers a row remembered from a longer list.
    if (left != row && left >= 0 && left < model_->rowCount()) {
        filterRow(left);
    }
    filterRow(row);
}

// A note goes to the model with each change of the box and does not wait for Apply, unlike the
// translation.
void frmMain::txtNote_Change() {
    if (model_->inProject() && editorRow_ >= 0) {
        model_->setNote(editorRow_, txtNote->toPlainText().toUtf8().toStdString());
    }
}

// Without a project every row shows, and that test comes first because projectEntry is only asked
// for within one. The combo box's item data holds the filter, so the order of its items does not
// matter.
bool frmMain::filterShows(int row) const {
    if (!model_->inProject() || row == filterKept_) {
        return true;
    }
    const auto filter = static_cast<StatusFilter>(cboShow->currentData().toInt());
    return filter_shows(filter, model_->projectEntry(row));
}

// Acts only when the row's state really changes. A kept row that was already visible is therefore
// not scrolled to the middle each time the editor is filled.
void frmMain::filterRow(int row) {
    const bool hidden = !filterShows(row);
    if (lvText->isRowHidden(row, {}) != hidden) {
        lvText->setRowHidden(row, {}, hidden);
        // A search may go to a row the filter hid: it comes into sight.
        if (!hidden && row == filterKept_) {
            lvText->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
        }
    }
}

void frmMain::filterRows() {
    for (int row = 0; row < model_->rowCount(); ++row) {
        filterRow(row);
    }
}

void frmMain::cboShow_Change() {
    filterRows();
    // Rows hidden or shown above the editor's row move it within the list, so it is brought back
    // into sight.
    if (editorRow_ >= 0) {
        lvText->scrollTo(model_->index(editorRow_, 0));
    }
}

// The caller must be in a project and pass a valid row. Untranslated is judged by the filter's own
// test, so that this and the list's filter agree on what counts.
bool frmMain::needsWork(int row) const {
    const mf::ProjectEntry& entry = model_->projectEntry(row);
    return filter_shows(StatusFilter::Untranslated, entry) ||
           entry.status == mf::EntryStatus::NeedsReview;
}

// The callers have checked that there is a project and an editor row. The row is taken once, so
// that the plan, the pushed edit and the refill all concern the same entry.
void frmMain::markEditorEntry(const EntryMarks& marks, const QString& what) {
    const int row = editorRow_;
    mf::Edit edit =
        session_->plan_marks(static_cast<std::size_t>(row), marks.status, marks.checked);
    // Marks that change nothing leave no step to undo.
    if (edit.empty()) {
        return;
    }
    pushEdit(what, std::move(edit), row);
    // The translation may have come from the draft, or gone into it.
    fillEditor(row);
    updateEntryMarks();
}

// An entry waits for review, or is reviewed: its translation counts then,
// even where it reads like its original (a name kept as it is). The text
// the editor holds is settled first, so that the mark is of the text meant.
void frmMain::mnuEditNeedsReview_Click() {
    // settleEditor stands last, so the person is asked about unapplied text only when the mark can
    // be set at all. The menu item has flipped its own tick by the time this runs; on refusal
    // updateEntryMarks sets it back to what the entry holds.
    if (busy_ || !model_->inProject() || editorRow_ < 0 || !settleEditor()) {
        updateEntryMarks();
        return;
    }
    // Read after the editor is settled, so these are the marks of the entry as it stands once its
    // text was applied or discarded.
    EntryMarks marks = model_->marks(editorRow_);
    // A switch between two states: an entry that needs review becomes translated, and one in any
    // other status, untranslated included, becomes one that needs review.
    const bool review = marks.status != mf::EntryStatus::NeedsReview;
    marks.status = review ? mf::EntryStatus::NeedsReview : mf::EntryStatus::Translated;
    markEditorEntry(marks, review ? QStringLiteral("Mark Entry %1 Needs Review").arg(editorRow_ + 1)
                                  : QStringLiteral("Mark Entry %1 Reviewed").arg(editorRow_ + 1));
}

// The translation's tags were checked against the original's by a person:
// the tag check leaves the entry alone.
void frmMain::mnuEditChecked_Click() {
    if (busy_ || !model_->inProject() || editorRow_ < 0) {
        updateEntryMarks();
        return;
    }
    EntryMarks marks = model_->marks(editorRow_);
    // Only this mark flips. The status travels along unchanged, because plan_marks takes both.
    marks.checked = !marks.checked;
    markEditorEntry(marks,
                    marks.checked
                        ? QStringLiteral("Mark Tags of Entry %1 Checked").arg(editorRow_ + 1)
                        : QStringLiteral("Clear Checked Mark of Entry %1").arg(editorRow_ + 1));
}

// Goes to the next entry of a status, or shows `none` if there is none. The editor is settled
// before the search, so a translation just applied is already counted.
void frmMain::nextWithStatus(mf::EntryStatus status, const QString& none) {
    if (busy_ || !model_->inProject() || !settleEditor()) {
        return;
    }
    const int selected = selectedRow();
    // The search runs over all the model's rows, those the filter hides included. With no row
    // selected it gets no starting point, and `wrapped` is passed on to showHit.
    const auto hit = mf::next_row(
        static_cast<std::size_t>(model_->rowCount()),
        selected < 0 ? std::nullopt : std::optional<std::size_t>(selected), [&](std::size_t row) {
            const mf::ProjectEntry& entry = model_->projectEntry(static_cast<int>(row));
            return status == mf::EntryStatus::Untranslated
                       ? filter_shows(StatusFilter::Untranslated, entry)
                       : entry.status == status;
        });
    if (!hit) {
        dialogs_.messageBox(this, MessageIcon::Information, QStringLiteral("Find"), none);
        return;
    }
    showHit(static_cast<int>(hit->row), std::nullopt, hit->wrapped);
}

void frmMain::mnuFindNextUntranslated_Click() {
    nextWithStatus(mf::EntryStatus::Untranslated, QStringLiteral("No more untranslated entries."));
}

void frmMain::mnuFindNextNeedsReview_Click() {
    nextWithStatus(mf::EntryStatus::NeedsReview,
                   QStringLiteral("No more entries that need review."));
}

// Starting a project: the untouched original, the language, and the name
// of the working ROM, a copy of the original that the project goes with;
// then the working ROM is opened with its project.
void frmMain::mnuStartProject_Click() {
    // The order matters: the editor's text is settled first, so that text applied there is part of
    // what maybeSave asks about.
    if (busy_ || !settleEditor() || !maybeSave()) {
        return;
    }
    const QString title = QStringLiteral("Start Translation Project");
    const QString originalPath = askOriginalForProject();
    if (originalPath.isEmpty()) {
        return;
    }
    const std::string original = to_file_name(originalPath);
    std::optional<mf::LoadedRom> loaded;
    {
        // While the load runs, the handlers that test busy_ do nothing. It is lowered before any
        // message is shown.
        busy_ = true;
        auto rom = mf::load_rom(original, progress(), {.whole_file = true});
        busy_ = false;
        sbPanel2->showTime();
        if (!rom) {
            showMessage(MessageIcon::Warning, title, rom.error());
            return;
        }
        loaded = std::move(*rom);
    }
    if (!acceptIdentity(loaded->identity)) {
        return;
    }
    // A working ROM is no untouched original: its script is a translation.
    if (auto other = mf::project_for_rom(original); !other || *other) {
        // A lookup that failed counts as a project being there, since the ROM cannot be told to be
        // untouched. The name shown is therefore the one derived from the ROM's path, which exists
        // in both cases.
        const QString project = from_file_name(mf::project_path_for(original));
        if (!dialogs_.askYesNo(
                this, title,
                QStringLiteral("%1 has the translation project %2 beside it, so it is most likely "
                               "a working ROM rather than the untouched original.\n\nStart the "
                               "new project from it anyway?")
                    .arg(quoted_name(originalPath), quoted_name(project)))) {
            return;
        }
    }
    const QString language = askLanguage(title);
    if (language.isEmpty()) {
        return;
    }
    const QString workingPath = askWorkingRom(originalPath, language);
    if (workingPath.isEmpty()) {
        return;
    }
    mf::ProjectSettings settings;
    // askLanguage returns only codes that fit Latin-1, so no character is lost here.
    settings.language = to_latin1(language);
    const std::string working = to_file_name(workingPath);
    // The first try leaves `replace` at its default. Only an existing file leads to the question
    // and one second try; any other error, and any error of the second try, ends in the message
    // below.
    auto started = mf::start_project(*loaded, original, working, settings);
    if (!started && started.error().kind == mf::ErrorKind::FileExists) {
        Message question = error_listing(started.error());
        question.text += QStringLiteral("\n\nReplace it with a new copy of the original?");
        if (!dialogs_.askYesNo(this, title, question)) {
            return;
        }
        settings.replace = true;
        started = mf::start_project(*loaded, original, working, settings);
    }
    if (!started) {
        showMessage(MessageIcon::Warning, title, started.error(),
                    QStringLiteral("No project was started."));
        return;
    }
    // The project is already on disk by now; if the working ROM does not open, only the closing
    // status text is left out.
    if (!openRomFile(workingPath)) {
        return;
    }
    const mf::OriginalRom& rom = started->project.original_rom;
    showStatus(QStringLiteral("Started the translation into %1: %2 is a copy of %3 (%4 bytes, "
                              "CRC32 %5), and %6 the project beside it.")
                   .arg(language, quoted_name(workingPath), quoted_name(originalPath),
                        thousands(rom.size), to_qstring(mf::crc32_text(rom.crc32)),
                        quoted_name(from_file_name(started->path))));
}

QString frmMain::askOriginalForProject() {
    QFileDialog& dialog = originalDialog();
    dialog.setWindowTitle(QStringLiteral("Start Translation Project: Select the Original ROM"));
    // The ROM open now is the likely original, unless it is a working ROM.
    if (!RomPath.isEmpty() && !model_->inProject()) {
        dialog.selectFile(RomPath);
    }
    return dialogs_.chooseFile(dialog);
}

// Asks until the answer is a valid code or empty, and empty means giving up. A refused answer is
// offered again in the next box for correcting, and blanks around a code are dropped: " de "
// returns "de".
QString frmMain::askLanguage(const QString& title) {
    QString answer;
    for (;;) {
        answer = dialogs_.inputBox(
            this,
            QStringLiteral("The language of the translation, as a code such as \"de\", "
                           "\"fr\" or \"pt_BR\":"),
            title, answer);
        if (answer.isEmpty()) {
            return {};
        }
        answer = answer.trimmed();
        // Latin-1 is tested first, so that to_latin1 is only given text it can hold.
        if (fits_latin1(answer) && mf::valid_language_code(to_latin1(answer))) {
            return answer;
        }
        dialogs_.messageBox(this, MessageIcon::Warning, title,
                            QStringLiteral("\"%1\" is not a language code such as \"de\" or "
                                           "\"pt_BR\": two or three lower case letters, then "
                                           "perhaps \"_\" and a region.")
                                .arg(answer));
    }
}

// Offers a name beside the original made from its own name and the language: "Game.v1.sfc" with
// "pt_BR" gives "Game.v1 PT_BR.sfc", and "Game" without a suffix, with "de", gives "Game DE.smc".
// An empty result means no file was chosen.
QString frmMain::askWorkingRom(const QString& original, const QString& language) {
    QFileDialog& dialog = workingDialog();
    const QFileInfo info(original);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("smc") : info.suffix();
    // Set before selectFile, which is given a bare name that the dialog looks up in its current
    // folder.
    dialog.setDirectory(info.absolutePath());
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(info.completeBaseName() + u' ' + language.toUpper() + u'.' + suffix);
    return dialogs_.chooseFile(dialog);
}

}  // namespace mf::app
