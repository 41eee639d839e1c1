#pragma once

#include <QMainWindow>
#include <cstdint>
#include <string>
#include <vector>

#include "app/paint_throttle.h"
#include "common/progress.h"
#include "rom/loader.h"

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

namespace mf::app {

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

    // Menus and their items.
    QMenu* mnuFile = nullptr;
    QAction* mnuOpenRom = nullptr;
    QAction* sepFile1 = nullptr;
    QAction* mnuSaveRom = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* sepFileB = nullptr;
    QAction* mnuQuit = nullptr;
    QMenu* mnuFind = nullptr;
    QAction* mnuFindFind = nullptr;
    QAction* mnuFindFindNext = nullptr;
    QMenu* mnuInsert = nullptr;
    QAction* mnuInsertPause = nullptr;
    QAction* mnuInsertTextSpeed = nullptr;
    QAction* mnuInsertAnimation = nullptr;
    QAction* mnuInsertReturn = nullptr;

    // The two panels of sbStatusBar.
    QLabel* sbPanel1 = nullptr;
    ProgressPanel* sbPanel2 = nullptr;

  signals:
    // A progress text of a load or save was painted in panel 2.
    void progressPainted(const QString& text);

  public slots:
    void mnuOpenRom_Click();
    void mnuSaveRom_Click();
    void mnuSaveAs_Click();
    void mnuQuit_Click();
    void mnuFindFind_Click();
    void mnuFindFindNext_Click();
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

    mf::Progress progress();
    bool saveRom();
    bool maybeSave();
    void setCaption();

    int selectedRow() const;
    void selectRow(int row);
    void showPortrait(int index);
    void showPreview(const QColor& base);
    void insertTag(const InsertPrompt& prompt);

    Dialogs& dialogs_;
    RowModel* model_ = nullptr;
    PaintThrottle throttle_;
    QString pictureFolder_;
    bool busy_ = false;
    bool listKeyDown_ = false;

    // What the last load read; the pointer table is rewritten by each save.
    mf::PointerTable PointerBuffer{};
    std::vector<std::uint8_t> ScriptBlock;
    std::vector<std::string> StringRecords;
    QString RomPath;
    QString FindText;
};

}  // namespace mf::app
