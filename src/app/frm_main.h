#pragma once

#include <QMainWindow>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/entry_list.h"
#include "app/paint_throttle.h"
#include "common/progress.h"
#include "edit/find.h"
#include "edit/preview.h"
#include "edit/script_size.h"
#include "session/session.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSettings;
class QTextEdit;
class QToolButton;
class QUndoStack;

namespace mf::app {

class CapacityPanel;
class CharMapDialog;
class FindReplaceDialog;
class GlossaryDialog;
class PreviewBox;
class ProgressPanel;
class RowModel;
class StatusBar;
class TagTextEdit;
struct EntryMarks;
struct InsertPrompt;
struct ReplaceQuery;

// The editor's one window. Controls, actions and handlers carry the names
// the rest of the project knows them by. `settings` keeps the window's
// size and place, the list's columns and the options between runs.
class frmMain final : public QMainWindow {
    Q_OBJECT

  public:
    frmMain(Dialogs& dialogs, QSettings& settings, QWidget* parent = nullptr);
    ~frmMain() override;

    // Reads the ROM at `path` into the list and the editor, with the
    // translation project beside it when there is one; on failure tells
    // the user why and leaves everything as it was.
    bool openRomFile(const QString& path);

    // Selects entry `number` (1-based), scrolls to it and shows it in the
    // editor; false when the list has no such entry or the person keeps
    // the editor's unapplied text where it is.
    bool showEntry(int number);

    void UpdateTextEdit();
    void FixPreview();

    // How long a status message that belongs to no entry stays, in
    // milliseconds; 0 keeps it until the next one.
    void setStatusMessageTime(int ms) { statusMs_ = ms; }

    // Where the portrait pictures are; the program's own folder unless set.
    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }

    RowModel& rows() { return *model_; }
    const QString& romPath() const { return RomPath; }
    // The project file of the open ROM; empty without one.
    const QString& projectPath() const { return ProjectPath; }
    const QString& findText() const { return FindText; }
    bool isBusy() const { return busy_; }
    QUndoStack& undoStack() { return *undoStack_; }

    // The row the editor shows, 0-based; -1 before the first fill.
    int editorRow() const { return editorRow_; }
    // True when the editor holds something "Apply" would write.
    bool hasUnapplied() const;
    // Whether the ROM's internal checksum is known to be right; nothing for
    // a ROM without an internal header.
    std::optional<bool> checksumValid() const;

    // The file dialogs and Find and Replace, made when first needed.
    QFileDialog& romDialog();
    QFileDialog& scriptExportDialog();
    QFileDialog& scriptImportDialog();
    QFileDialog& patchDialog();
    QFileDialog& demoDialog();
    QFileDialog& originalDialog();
    QFileDialog& workingDialog();
    FindReplaceDialog& replaceDialog();
    GlossaryDialog& glossaryDialog();
    CharMapDialog& charMapDialog();
    QFileDialog& tableDialog();

    // Controls.
    EntryList* lvText = nullptr;
    TagTextEdit* txtText = nullptr;
    PreviewBox* txtText2 = nullptr;
    QCheckBox* chkColoured = nullptr;
    QScrollBar* hsPortrait = nullptr;
    QLabel* imgPortrait = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdAdd = nullptr;
    QGroupBox* fraText = nullptr;
    StatusBar* sbStatusBar = nullptr;
    QFileDialog* cdROM = nullptr;
    QFileDialog* cdScriptExport = nullptr;
    QFileDialog* cdScriptImport = nullptr;
    QFileDialog* cdPatch = nullptr;
    QFileDialog* cdDemo = nullptr;
    QFileDialog* cdOriginal = nullptr;
    QFileDialog* cdWorking = nullptr;
    QFileDialog* cdTable = nullptr;
    FindReplaceDialog* frmReplace = nullptr;
    GlossaryDialog* frmGlossary = nullptr;
    CharMapDialog* frmCharMap = nullptr;
    // In a translation project only: the original of the entry, its note,
    // and the list's status filter.
    QLabel* lblOriginal = nullptr;
    QPlainTextEdit* txtOriginal = nullptr;
    QLabel* lblNote = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    QLabel* lblShow = nullptr;
    QComboBox* cboShow = nullptr;

    // Menus and their items.
    QMenu* mnuFile = nullptr;
    QAction* mnuOpenRom = nullptr;
    QAction* mnuMakeDemo = nullptr;
    QAction* mnuStartProject = nullptr;
    QAction* sepFile1 = nullptr;
    QAction* mnuSaveRom = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* sepFile2 = nullptr;
    QAction* mnuExportScript = nullptr;
    QAction* mnuImportScript = nullptr;
    QAction* sepFile3 = nullptr;
    QAction* mnuFixChecksum = nullptr;
    QAction* mnuKeepChecksum = nullptr;
    QAction* mnuExportPatch = nullptr;
    QAction* sepFileB = nullptr;
    QAction* mnuQuit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QAction* sepEdit1 = nullptr;
    QAction* mnuEditApply = nullptr;
    QAction* mnuEditApplyNext = nullptr;
    QAction* mnuEditApplyOnLeave = nullptr;
    QAction* sepEdit2 = nullptr;
    QAction* mnuEditNeedsReview = nullptr;
    QAction* mnuEditChecked = nullptr;
    QAction* mnuEditAddTerm = nullptr;
    QAction* mnuEditGlossary = nullptr;
    QAction* mnuEditCharacters = nullptr;
    QMenu* mnuFind = nullptr;
    QAction* mnuFindFind = nullptr;
    QAction* mnuFindFindNext = nullptr;
    QAction* mnuFindReplace = nullptr;
    QAction* sepFind1 = nullptr;
    QAction* mnuFindNextProblem = nullptr;
    QAction* mnuFindNextUntranslated = nullptr;
    QAction* mnuFindNextNeedsReview = nullptr;
    QMenu* mnuInsert = nullptr;
    QAction* mnuInsertPause = nullptr;
    QAction* mnuInsertTextSpeed = nullptr;
    QAction* mnuInsertAnimation = nullptr;
    QAction* mnuInsertReturn = nullptr;

    // The panels of sbStatusBar; the third tells how full the script block
    // is; the button beside it shows while the checksum is stale, and in a
    // project sbTranslated how much of the script is translated.
    QLabel* sbPanel1 = nullptr;
    ProgressPanel* sbPanel2 = nullptr;
    CapacityPanel* sbPanel3 = nullptr;
    QToolButton* sbFixChecksum = nullptr;
    QLabel* sbTranslated = nullptr;

  signals:
    // A progress text of a load or save was painted in panel 2.
    void progressPainted(const QString& text);

  public slots:
    void mnuOpenRom_Click();
    void mnuMakeDemo_Click();
    void mnuStartProject_Click();
    void mnuSaveRom_Click();
    void mnuSaveAs_Click();
    void mnuExportScript_Click();
    void mnuImportScript_Click();
    void mnuFixChecksum_Click();
    void mnuKeepChecksum_Click();
    void mnuExportPatch_Click();
    void mnuQuit_Click();
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditApply_Click();
    void mnuEditApplyNext_Click();
    void mnuEditApplyOnLeave_Click();
    void mnuEditNeedsReview_Click();
    void mnuEditChecked_Click();
    void mnuEditAddTerm_Click();
    void mnuEditGlossary_Click();
    void mnuEditCharacters_Click();
    void mnuFindFind_Click();
    void mnuFindFindNext_Click();
    void mnuFindReplace_Click();
    void mnuFindNextProblem_Click();
    void mnuFindNextUntranslated_Click();
    void mnuFindNextNeedsReview_Click();
    void mnuInsertPause_Click();
    void mnuInsertTextSpeed_Click();
    void mnuInsertAnimation_Click();
    void mnuInsertReturn_Click();
    void cmdReplaceFindNext_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void lvText_Click();
    void txtText_Change();
    void chkColoured_Click();
    void hsPortrait_Change();
    void cmdApply_Click();
    void cmdAdd_Click();
    void txtText2_Click();
    void txtNote_Change();
    void cboShow_Change();
    void cmdGlossaryRemove_Click(const QString& term);
    void cmdCharSet_Click(const QString& character, const QString& replacement, int byte);
    void cmdCharRemove_Click(const QString& character);
    void cmdCharStart_Click();
    void cmdCharImport_Click();
    void cmdCharExport_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void createProjectControls(QWidget* client);
    void createActions();
    void createMenus();
    void createFileMenu();
    void createEditMenu();
    void createFindMenu();
    void createInsertMenu();
    void createStatusBar();
    void createTabOrder();
    void enableEditing();
    QList<QAction*> romActions() const;
    QList<QAction*> projectActions() const;
    QFileDialog& fileDialog(QFileDialog*& dialog, const char* name, const QString& title);

    // The window's size and place, the columns and the options.
    void restoreSettings();
    void saveSettings();
    // Places the controls for the client area's size: the arrangement of
    // the first start, with the room beyond it given to the text boxes and
    // the list.
    void arrangeControls();
    QList<int> firstColumnWidths() const;
    void arrangeColumns(const QByteArray& leaving);

    mf::Progress progress();
    bool acceptIdentity(const mf::RomIdentity& identity);
    mf::SaveSettings saveChoices() const;
    bool saveRom();
    bool saveRomTo(const std::string& path, const QString& title);
    // The ROM was saved, its project not (`error` says why).
    void tellProjectUnsaved(const QString& title, const mf::Error& error);
    // Opens the project of the loaded `session` when it has one; a project
    // that cannot be read or is another ROM's is told about, and the person
    // chooses to open the ROM without it (true) or not at all (false).
    bool openProjectOf(mf::Session& session, const QString& path);
    void saved();
    bool maybeSave();
    void setCaption();
    QString romFileName() const;
    QString projectFileName() const;
    void prepareFileDialog(QFileDialog& dialog, const QString& suffix);
    bool importScript(const QString& path);
    // Whether to import anyway the entries whose originals `refusal` (a
    // WrongSource) lists; `why` says what is wrong with them (%1: how many).
    bool askToForceImport(const mf::Error& refusal, const QString& why);
    void exportReleasePatch(const QString& path);
    // The project's original ROM: where it is recorded, where it was last
    // found, or where the person says it is; nothing when cancelled.
    std::optional<mf::LoadedRom> projectOriginal();

    // Starting a project: the untouched original, the language, the
    // working ROM's name; empty when cancelled.
    QString askOriginalForProject();
    QString askLanguage(const QString& title);
    QString askWorkingRom(const QString& original, const QString& language);

    // What the project adds to the window shows, or goes, with the project;
    // `leaving` as for arrangeColumns.
    void showProject(const QByteArray& leaving);
    void updateProgress();
    void marksChanged();
    void charsShown();
    // Pushes `edit` as one step named `what`, showing `row` after Undo and
    // Redo (-1: the selected row).
    void pushEdit(const QString& what, mf::Edit edit, int row);
    void updateEntryMarks();
    // Hides the row when the status filter leaves it out; the editor's row
    // stays in sight until the editor leaves it.
    void filterRow(int row);
    void filterRows();
    bool filterShows(int row) const;
    // Sets the marks of the editor's row as one undo step named `what`.
    void markEditorEntry(const EntryMarks& marks, const QString& what);
    // Goes to the next entry whose status is `status` (with text to
    // translate), past the last from the first.
    void nextWithStatus(mf::EntryStatus status, const QString& none);
    bool needsWork(int row) const;
    void glossaryShown();

    // A message in the status bar over panels 1 and 2 for a few seconds, or,
    // when it is about `row`, until another row is shown; `details` show in
    // its tooltip.
    void showStatus(const QString& text, int row = -1, const QString& details = {});
    void showMessage(MessageIcon icon, const QString& title, const mf::Error& error,
                     const QString& after = {});

    // The editor's unapplied text: what becomes of it before the editor
    // shows another entry, or before a save, a load or the end. True when
    // nothing unapplied is left (it was applied or discarded), false when
    // it stays (the person cancelled, or "Apply" refused the text).
    bool settleEditor(bool canApply = true);
    // Follows the list's selection to another row, asking first when the
    // editor holds unapplied text.
    void followList();
    void answerLeave();
    // "Apply": writes the editor into its row as one undo step; false when
    // the text is refused.
    bool applyEditor();
    // The row after `row` to go on with.
    std::optional<mf::RowHit> nextEntryToWork(int row) const;

    void sizesReset();
    void sizesChanged(const QModelIndex& top, const QModelIndex& bottom);
    void updateCapacity();
    // After every change of the editor: the capacity, the caption, the
    // marked characters and what they mean.
    void editorChanged();
    // What the editor's controls hold.
    mf::EditorInput editorInput() const;
    // The step "Apply" would take, or why it refuses.
    mf::Result<mf::Edit> editorEdit() const;
    std::optional<std::optional<std::size_t>> editorSize() const;
    void showEditorPreview();

    // Fills the editor from row `row`.
    void fillEditor(int row);
    void fillProjectEditor(int row);
    int selectedRow() const;
    void selectRow(int row);
    void showPortrait(int index);
    QColor previewBase() const;
    void insertTag(const InsertPrompt& prompt);
    void showUndone(int row);
    void updateUndoTexts();

    // Goes to row `row` for a search and shows `hit` (markup positions)
    // selected in the text box, or in `box` (the original).
    void showHit(int row, const std::optional<mf::Range>& hit, bool wrapped,
                 QPlainTextEdit* box = nullptr);
    bool replaceQueryRefused(const ReplaceQuery& query);
    bool replaceMatches(const ReplaceQuery& query, int row) const;
    void findInOriginals(const ReplaceQuery& query);

    Dialogs& dialogs_;
    QSettings& settings_;
    RowModel* model_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
    mf::ScriptSize sizes_;
    int statusRow_ = -1;
    int statusMs_ = 10000;  // long enough to read a message once the list has filled
    int listWidth_ = 0;  // as last arranged; the Text column follows its changes
    int editorRow_ = -1;
    bool leavePending_ = false;
    PaintThrottle throttle_;
    QString pictureFolder_;
    bool busy_ = false;
    bool listKeyDown_ = false;
    // Summed over the whole ROM once the list is shown, or when first
    // needed, whichever comes first.
    mutable std::optional<bool> checksumValid_;
    mutable bool checksumPending_ = false;
    // The last hit of Find and Replace, to be replaced by "Replace".
    struct ReplaceHit {
        int row;
        mf::Range range;
    };
    std::optional<ReplaceHit> replaceHit_;
    QString markStatus_;

    // The ROM open, with its project; what the list shows.
    std::unique_ptr<mf::Session> session_;
    std::vector<std::uint8_t> RomOriginal;  // the file as loaded, a patch's source
    QString RomPath;
    QString ProjectPath;
    QString FindText;
    // The column widths of the other kind of list (with or without a
    // project) as the person left them, for the settings.
    QByteArray otherColumns_;
    bool projectColumns_ = false;
    // The row the status filter keeps in sight for the editor.
    int filterKept_ = -1;
};

}  // namespace mf::app
