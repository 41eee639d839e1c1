#pragma once

#include <QMainWindow>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/paint_throttle.h"
#include "common/progress.h"
#include "edit/editor_entry.h"
#include "edit/script_size.h"
#include "rom/loader.h"
#include "rom/saver.h"

class QAction;
class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTextEdit;
class QTreeView;
class QUndoStack;

namespace mf::app {

class CapacityPanel;
class Dialogs;
class ProgressPanel;
class RowModel;
class TagTextEdit;
struct InsertPrompt;

// The editor's one window. Controls, actions and handlers carry the names
// the rest of the project knows them by.
class frmMain final : public QMainWindow {
    Q_OBJECT

  public:
    explicit frmMain(Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmMain() override;

    // Reads the ROM at `path` into the list and the editor; on failure tells
    // the user why and leaves everything as it was.
    bool openRomFile(const QString& path);

    // Selects entry `number` (1-based), scrolls to it and shows it in the
    // editor; false when the list has no such entry.
    bool showEntry(int number);

    void UpdateTextEdit();
    void FixPreview();

    // Where the portrait pictures are; the program's own folder unless set.
    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }

    RowModel& rows() { return *model_; }
    const QString& romPath() const { return RomPath; }
    const QString& findText() const { return FindText; }
    bool isBusy() const { return busy_; }
    QUndoStack& undoStack() { return *undoStack_; }

    // Controls.
    QTreeView* lvText = nullptr;
    TagTextEdit* txtText = nullptr;
    QTextEdit* txtText2 = nullptr;
    QCheckBox* chkColoured = nullptr;
    QScrollBar* hsPortrait = nullptr;
    QLabel* imgPortrait = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdAdd = nullptr;
    QGroupBox* fraText = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    QFileDialog* cdROM = nullptr;
    QFileDialog* cdScriptExport = nullptr;
    QFileDialog* cdScriptImport = nullptr;
    QFileDialog* cdPatch = nullptr;

    // Menus and their items.
    QMenu* mnuFile = nullptr;
    QAction* mnuOpenRom = nullptr;
    QAction* sepFile1 = nullptr;
    QAction* mnuSaveRom = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* sepFile2 = nullptr;
    QAction* mnuExportScript = nullptr;
    QAction* mnuImportScript = nullptr;
    QAction* sepFile3 = nullptr;
    QAction* mnuFixChecksum = nullptr;
    QAction* mnuExportPatch = nullptr;
    QAction* sepFileB = nullptr;
    QAction* mnuQuit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QMenu* mnuFind = nullptr;
    QAction* mnuFindFind = nullptr;
    QAction* mnuFindFindNext = nullptr;
    QAction* mnuFindNextProblem = nullptr;
    QMenu* mnuInsert = nullptr;
    QAction* mnuInsertPause = nullptr;
    QAction* mnuInsertTextSpeed = nullptr;
    QAction* mnuInsertAnimation = nullptr;
    QAction* mnuInsertReturn = nullptr;

    // The panels of sbStatusBar; the third tells how full the script block is.
    QLabel* sbPanel1 = nullptr;
    ProgressPanel* sbPanel2 = nullptr;
    CapacityPanel* sbPanel3 = nullptr;

  signals:
    // A progress text of a load or save was painted in panel 2.
    void progressPainted(const QString& text);

  public slots:
    void mnuOpenRom_Click();
    void mnuSaveRom_Click();
    void mnuSaveAs_Click();
    void mnuExportScript_Click();
    void mnuImportScript_Click();
    void mnuFixChecksum_Click();
    void mnuExportPatch_Click();
    void mnuQuit_Click();
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuFindFind_Click();
    void mnuFindFindNext_Click();
    void mnuFindNextProblem_Click();
    void mnuInsertPause_Click();
    void mnuInsertTextSpeed_Click();
    void mnuInsertAnimation_Click();
    void mnuInsertReturn_Click();
    void lvText_Click();
    void txtText_Change();
    void chkColoured_Click();
    void hsPortrait_Change();
    void cmdApply_Click();
    void cmdAdd_Click();
    void txtText2_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void createActions();
    void createMenus();
    void createStatusBar();
    void createTabOrder();
    void enableEditing();
    QList<QAction*> romActions() const;

    mf::Progress progress();
    bool acceptIdentity(const mf::RomIdentity& identity);
    mf::SaveOptions saveOptions() const { return {.shift = RomShift}; }
    bool saveRom();
    bool maybeSave();
    void setCaption();
    QString romFileName() const;
    void prepareFileDialog(QFileDialog& dialog, const QString& suffix);
    bool importScript(const QString& path);

    // A message in the status bar over panels 1 and 2 for a few seconds, or,
    // when it is about `row`, until another row is shown.
    void showStatus(const QString& text, int row = -1);

    void sizesReset();
    void sizesChanged(const QModelIndex& top, const QModelIndex& bottom);
    void updateCapacity();
    // What the editor's controls hold, or nothing when the text has a
    // character the ROM cannot store.
    std::optional<mf::EditorState> editorState() const;
    std::optional<std::optional<std::size_t>> editorSize(int row) const;

    int selectedRow() const;
    void selectRow(int row);
    void showPortrait(int index);
    void showPreview(const QColor& base);
    void insertTag(const InsertPrompt& prompt);
    void showUndone(int row);

    Dialogs& dialogs_;
    RowModel* model_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
    mf::ScriptSize sizes_;
    int statusRow_ = -1;
    PaintThrottle throttle_;
    QString pictureFolder_;
    bool busy_ = false;
    bool listKeyDown_ = false;

    // What the last load read; the pointer table is rewritten by each save.
    // The script may sit 512 bytes off its usual place; saves write there.
    mf::PointerTable PointerBuffer{};
    std::ptrdiff_t RomShift = 0;
    std::vector<std::uint8_t> RomOriginal;  // the file as loaded, a patch's source
    QString RomPath;
    QString FindText;
};

}  // namespace mf::app
