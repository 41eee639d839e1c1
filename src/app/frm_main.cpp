#include "app/frm_main.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeView>
#include <QUndoStack>

#include "app/app_title.h"
#include "app/capacity_panel.h"
#include "app/progress_panel.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app/undo_keys.h"
#include "table/portraits.h"

namespace mf::app {
namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;
// Tall enough for the status font; the client area keeps its height.
constexpr int kStatusHeight = 20;
constexpr int kColumnWidths[RowModel::ColumnCount] = {77, 96, 467, 96, 96};
// Long enough to read a status message once the list has filled.
constexpr int kStatusMs = 10000;

// Where the named fonts are missing, the system's own proportional and
// fixed-pitch fonts stand in.
QFont text_box_font() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"),
                      QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    return font;
}

QFont preview_font() {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"),
                      QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(8.25);
    return font;
}

void white_on_black(QWidget& widget) {
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::black);
        palette.setColor(group, QPalette::Text, group == QPalette::Disabled ? Qt::gray : Qt::white);
    }
    widget.setPalette(palette);
}

template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

frmMain::frmMain(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      pictureFolder_(QCoreApplication::applicationDirPath()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(app_title());
    undoStack_ = new QUndoStack(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    createControls();
    createActions();
    createMenus();
    createStatusBar();
    createTabOrder();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmMain::~frmMain() = default;

void frmMain::createControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight - kStatusHeight);
    setCentralWidget(client);

    fraText = named(new QGroupBox(QStringLiteral("Selected Text"), client), "fraText");
    fraText->setGeometry(8, 0, 625, 205);
    fraText->setEnabled(false);

    cmdAdd = named(new QPushButton(QStringLiteral("Add"), fraText), "cmdAdd");
    cmdAdd->setGeometry(504, 176, 33, 25);
    cmdApply = named(new QPushButton(QStringLiteral("Apply"), fraText), "cmdApply");
    cmdApply->setGeometry(560, 176, 57, 25);
    chkColoured = named(new QCheckBox(QStringLiteral("Coloured"), fraText), "chkColoured");
    chkColoured->setGeometry(504, 16, 80, 17);

    hsPortrait = named(new QScrollBar(Qt::Horizontal, fraText), "hsPortrait");
    hsPortrait->setGeometry(504, 152, 111, 17);
    hsPortrait->setRange(mf::kPortraitMin, mf::kPortraitMax);
    hsPortrait->setPageStep(1);
    hsPortrait->setFocusPolicy(Qt::StrongFocus);
    hsPortrait->installEventFilter(this);

    txtText = named(new TagTextEdit(fraText), "txtText");
    txtText->setGeometry(8, 120, 489, 81);
    txtText->setFont(text_box_font());
    white_on_black(*txtText);
    txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText->setPlainText(QStringLiteral("Text\n"));

    imgPortrait = named(new QLabel(fraText), "imgPortrait");
    imgPortrait->setGeometry(504, 40, 108, 108);
    imgPortrait->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    imgPortrait->setLineWidth(1);
    imgPortrait->setScaledContents(true);

    // Over the frame but not inside it, so the frame's state does not reach it.
    txtText2 = named(new QTextEdit(client), "txtText2");
    txtText2->setGeometry(16, 16, 489, 97);
    txtText2->setReadOnly(true);
    txtText2->setFocusPolicy(Qt::StrongFocus);
    txtText2->setTabChangesFocus(true);
    // A line of the game's window is a line here too.
    txtText2->setLineWrapMode(QTextEdit::NoWrap);
    txtText2->setFont(preview_font());
    white_on_black(*txtText2);
    txtText2->viewport()->installEventFilter(this);
    txtText2->raise();

    model_ = new RowModel(this);
    lvText = named(new QTreeView(client), "lvText");
    lvText->setGeometry(8, 208, 625, kClientHeight - kStatusHeight - 208);
    lvText->setModel(model_);
    lvText->setRootIsDecorated(false);
    lvText->setItemsExpandable(false);
    lvText->setUniformRowHeights(true);
    lvText->setAllColumnsShowFocus(true);
    lvText->setSelectionMode(QAbstractItemView::SingleSelection);
    lvText->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvText->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvText->header()->setStretchLastSection(false);
    lvText->header()->setSectionsMovable(false);
    for (int column = 0; column < RowModel::ColumnCount; ++column) {
        lvText->setColumnWidth(column, kColumnWidths[column]);
    }
    lvText->installEventFilter(this);

    cdROM = named(new QFileDialog(this, QStringLiteral("Select Rom")), "cdROM");
    cdROM->setNameFilters({QStringLiteral("SNES ROM (*.smc)"), QStringLiteral("All Files (*)")});
    cdROM->setFileMode(QFileDialog::ExistingFile);
    cdROM->setAcceptMode(QFileDialog::AcceptOpen);

    const QStringList scriptFilters{QStringLiteral("gettext PO (*.po *.pot)"),
                                    QStringLiteral("CSV (*.csv)"), QStringLiteral("All Files (*)")};
    cdScriptExport =
        named(new QFileDialog(this, QStringLiteral("Export Script")), "cdScriptExport");
    cdScriptExport->setNameFilters(scriptFilters);
    cdScriptExport->setAcceptMode(QFileDialog::AcceptSave);
    cdScriptImport =
        named(new QFileDialog(this, QStringLiteral("Import Script")), "cdScriptImport");
    cdScriptImport->setNameFilters(QStringList{QStringLiteral("Script Files (*.po *.pot *.csv)")} +
                                   scriptFilters);
    cdScriptImport->setFileMode(QFileDialog::ExistingFile);
    cdScriptImport->setAcceptMode(QFileDialog::AcceptOpen);
    cdPatch = named(new QFileDialog(this, QStringLiteral("Export Patch")), "cdPatch");
    cdPatch->setNameFilters(
        {QStringLiteral("IPS Patch (*.ips)"), QStringLiteral("BPS Patch (*.bps)")});
    cdPatch->setAcceptMode(QFileDialog::AcceptSave);

    connect(lvText, &QAbstractItemView::clicked, this, &frmMain::lvText_Click);
    connect(lvText->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmMain::UpdateTextEdit);
    // A click on the wide Text cell would scroll the list sideways to show
    // the cell, hiding the numbers; the row is what counts.
    connect(lvText->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.column() != 0) {
                    lvText->selectionModel()->setCurrentIndex(current.siblingAtColumn(0),
                                                              QItemSelectionModel::NoUpdate);
                }
            });
    connect(txtText, &QPlainTextEdit::textChanged, this, &frmMain::txtText_Change);
    connect(chkColoured, &QCheckBox::clicked, this, &frmMain::chkColoured_Click);
    connect(hsPortrait, &QScrollBar::valueChanged, this, &frmMain::hsPortrait_Change);
    connect(cmdApply, &QPushButton::clicked, this, &frmMain::cmdApply_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMain::cmdAdd_Click);
    connect(model_, &QAbstractItemModel::modelReset, this, &frmMain::sizesReset);
    connect(model_, &QAbstractItemModel::dataChanged, this, &frmMain::sizesChanged);
}

void frmMain::createActions() {
    auto make = [this](const char* name, const QString& text, const QKeySequence& keys,
                       void (frmMain::*slot)()) {
        auto* action = named(new QAction(text, this), name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    mnuOpenRom = make("mnuOpenRom", QStringLiteral("&Open ROM..."), {}, &frmMain::mnuOpenRom_Click);
    mnuSaveRom = make("mnuSaveRom", QStringLiteral("&Save ROM"), QKeySequence(Qt::CTRL | Qt::Key_S),
                      &frmMain::mnuSaveRom_Click);
    mnuSaveAs = make("mnuSaveAs", QStringLiteral("Save &As Copy"),
                     QKeySequence(Qt::CTRL | Qt::Key_R), &frmMain::mnuSaveAs_Click);
    mnuExportScript = make("mnuExportScript", QStringLiteral("&Export Script..."), {},
                           &frmMain::mnuExportScript_Click);
    mnuImportScript = make("mnuImportScript", QStringLiteral("&Import Script..."), {},
                           &frmMain::mnuImportScript_Click);
    mnuFixChecksum =
        make("mnuFixChecksum", QStringLiteral("Fix &Checksum"), {}, &frmMain::mnuFixChecksum_Click);
    mnuExportPatch = make("mnuExportPatch", QStringLiteral("Export &Patch..."), {},
                          &frmMain::mnuExportPatch_Click);
    mnuQuit = make("mnuQuit", QStringLiteral("&Quit"), {}, &frmMain::mnuQuit_Click);
    mnuEditUndo = make("mnuEditUndo", QStringLiteral("&Undo"), {}, &frmMain::mnuEditUndo_Click);
    mnuEditUndo->setShortcuts(undo_keys());
    mnuEditRedo = make("mnuEditRedo", QStringLiteral("&Redo"), {}, &frmMain::mnuEditRedo_Click);
    mnuEditRedo->setShortcuts(redo_keys());
    mnuFindFind = make("mnuFindFind", QStringLiteral("&Find"), QKeySequence(Qt::Key_F2),
                       &frmMain::mnuFindFind_Click);
    mnuFindFindNext = make("mnuFindFindNext", QStringLiteral("Find &Next"),
                           QKeySequence(Qt::Key_F3), &frmMain::mnuFindFindNext_Click);
    mnuFindNextProblem = make("mnuFindNextProblem", QStringLiteral("Find Next &Problem"),
                              QKeySequence(Qt::Key_F4), &frmMain::mnuFindNextProblem_Click);
    mnuInsertPause = make("mnuInsertPause", QStringLiteral("&Pause"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), &frmMain::mnuInsertPause_Click);
    mnuInsertTextSpeed =
        make("mnuInsertTextSpeed", QStringLiteral("&Text Speed Change"),
             QKeySequence(Qt::CTRL | Qt::Key_T), &frmMain::mnuInsertTextSpeed_Click);
    mnuInsertAnimation =
        make("mnuInsertAnimation", QStringLiteral("&Animation Change"),
             QKeySequence(Qt::CTRL | Qt::Key_A), &frmMain::mnuInsertAnimation_Click);
    mnuInsertReturn =
        make("mnuInsertReturn", QStringLiteral("&Return"), {}, &frmMain::mnuInsertReturn_Click);

    // Until a ROM is open there is nothing to save, search or insert into.
    for (QAction* action : romActions()) {
        action->setEnabled(false);
    }
    // What there is to undo and redo is the stack's to say.
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setEnabled(false);
    connect(undoStack_, &QUndoStack::canUndoChanged, mnuEditUndo, &QAction::setEnabled);
    connect(undoStack_, &QUndoStack::canRedoChanged, mnuEditRedo, &QAction::setEnabled);
}

QList<QAction*> frmMain::romActions() const {
    return {mnuSaveRom,         mnuSaveAs,      mnuExportScript,    mnuImportScript,
            mnuFixChecksum,     mnuExportPatch, mnuFindFind,        mnuFindFindNext,
            mnuFindNextProblem, mnuInsertPause, mnuInsertTextSpeed, mnuInsertAnimation,
            mnuInsertReturn};
}

void frmMain::createMenus() {
    mnuFile = named(menuBar()->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuFile->addAction(mnuOpenRom);
    sepFile1 = named(mnuFile->addSeparator(), "sepFile1");
    mnuFile->addAction(mnuSaveRom);
    mnuFile->addAction(mnuSaveAs);
    sepFile2 = named(mnuFile->addSeparator(), "sepFile2");
    mnuFile->addAction(mnuExportScript);
    mnuFile->addAction(mnuImportScript);
    sepFile3 = named(mnuFile->addSeparator(), "sepFile3");
    mnuFile->addAction(mnuFixChecksum);
    mnuFile->addAction(mnuExportPatch);
    sepFileB = named(mnuFile->addSeparator(), "sepFileB");
    mnuFile->addAction(mnuQuit);

    mnuEdit = named(menuBar()->addMenu(QStringLiteral("&Edit")), "mnuEdit");
    mnuEdit->addAction(mnuEditUndo);
    mnuEdit->addAction(mnuEditRedo);

    mnuFind = named(menuBar()->addMenu(QStringLiteral("&Find")), "mnuFind");
    mnuFind->addAction(mnuFindFind);
    mnuFind->addAction(mnuFindFindNext);
    mnuFind->addAction(mnuFindNextProblem);
    mnuFind->setEnabled(false);

    mnuInsert = named(menuBar()->addMenu(QStringLiteral("&Insert")), "mnuInsert");
    mnuInsert->addAction(mnuInsertPause);
    mnuInsert->addAction(mnuInsertTextSpeed);
    mnuInsert->addAction(mnuInsertAnimation);
    mnuInsert->addAction(mnuInsertReturn);
    mnuInsert->setEnabled(false);
}

void frmMain::createStatusBar() {
    sbStatusBar = named(new QStatusBar(this), "sbStatusBar");
    sbStatusBar->setSizeGripEnabled(false);
    sbStatusBar->setFixedHeight(kStatusHeight);
    setStatusBar(sbStatusBar);
    sbPanel1 = named(new QLabel(QStringLiteral("Marrowfen Edit"), sbStatusBar), "sbPanel1");
    sbPanel1->setMinimumWidth(150);
    sbPanel2 = named(new ProgressPanel(sbStatusBar), "sbPanel2");
    sbStatusBar->addWidget(sbPanel1);
    sbStatusBar->addWidget(sbPanel2, 1);
    // Permanent, so that messages over the other two leave it in sight.
    sbPanel3 = named(new CapacityPanel(sbStatusBar), "sbPanel3");
    sbStatusBar->addPermanentWidget(sbPanel3);
}

void frmMain::showStatus(const QString& text, int row) {
    statusRow_ = row;
    sbStatusBar->showMessage(text, row < 0 ? kStatusMs : 0);
}

void frmMain::createTabOrder() {
    QWidget* const order[] = {lvText, txtText, hsPortrait, chkColoured, cmdApply, cmdAdd, txtText2};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

// Once a ROM is open these stay enabled until the program ends.
void frmMain::enableEditing() {
    lvText->setEnabled(true);
    fraText->setEnabled(true);
    txtText2->setEnabled(true);
    mnuInsert->setEnabled(true);
    mnuFind->setEnabled(true);
    for (QAction* action : romActions()) {
        action->setEnabled(true);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvText) {
        // Any key in the list refills the editor; the key-up alone might be
        // the end of a Tab that only brought the focus here.
        if (event->type() == QEvent::KeyPress) {
            listKeyDown_ = true;
        } else if (event->type() == QEvent::KeyRelease && listKeyDown_) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                listKeyDown_ = false;
            }
            UpdateTextEdit();
        } else if (event->type() == QEvent::FocusOut) {
            listKeyDown_ = false;
        }
    } else if (watched == hsPortrait && event->type() == QEvent::KeyPress) {
        // A horizontal scroll bar takes Left and Right the wrong way round.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            hsPortrait->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                           : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    } else if (watched == txtText2->viewport() && event->type() == QEvent::MouseButtonRelease) {
        txtText2_Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::cmdAdd_Click() {
    if (busy_) {
        return;
    }
    mnuInsert->popup(QCursor::pos());
}

void frmMain::txtText2_Click() {
    if (txtText->isEnabled()) {
        txtText->setFocus(Qt::MouseFocusReason);
    }
}

void frmMain::mnuQuit_Click() {
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (busy_ || !maybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace mf::app
