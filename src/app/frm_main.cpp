/*
 * Builds the main window and handles its dialogs, stored settings, list and portrait keys, and
 * closing. The constructor's steps depend on each other: the actions connect to the undo stack,
 * the menus and the checksum button take the actions, and the tab order and settings need the
 * finished controls. User input reaches the window's slots through signals, and the row model and
 * undo stack report back the same way. Editing actions start disabled until enableEditing is
 * called; file dialogs are made at first use and then kept.
 */
#include "app/frm_main.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QToolButton>
#include <QUndoStack>

#include "app/app_title.h"
#include "app/capacity_panel.h"
#include "app/char_map_dialog.h"
#include "app/find_replace_dialog.h"
#include "app/glossary_dialog.h"
#include "app/preview_box.h"
#include "app/progress_panel.h"
#include "app/row_model.h"
#include "app/settings_keys.h"
#include "app/status_bar.h"
#include "app/status_filter.h"
#include "app/tag_text_edit.h"
#include "app/undo_keys.h"
#include "app/window_geometry.h"
#include "table/portraits.h"

namespace mf::app {
namespace {

// Where the named fonts are missing, the system's own proportional and
// fixed-pitch fonts stand in.
QFont text_box_font() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"),
                      QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setStyleHint(QFont::SansSerif);
    // At 96 dots per inch this is 13 pixels: 9.75 * 96 / 72.
    font.setPointSizeF(9.75);
    return font;
}

void white_on_black(QWidget& widget) {
    QPalette palette = widget.palette();
    // Each state of a widget has its own colours, so all three are set. The text turns gray when
    // disabled, as white would look ready for typing.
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

QString empty_list_text() {
    // The link names "open" and "demo" are what the handler in createControls receives, so they
    // must change together.
    return QStringLiteral(
        "<p>No ROM is open.</p>"
        "<p><a href=\"open\">Open a ROM</a> (File &rsaquo; Open ROM...), or "
        "<a href=\"demo\">make the demo ROM</a> (File &rsaquo; Make Demo ROM...), "
        "a ROM of invented dialogue to try the editor on.</p>");
}

}  // namespace

frmMain::frmMain(Dialogs& dialogs, QSettings& settings, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      settings_(settings),
      pictureFolder_(QCoreApplication::applicationDirPath()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(app_title());
    // Has to exist before createActions, which connects Undo and Redo to it.
    undoStack_ = new QUndoStack(this);
    createControls();
    createActions();
    createMenus();
    createStatusBar();
    createTabOrder();
    // Comes last because it sizes the window, arranges the controls and restores the list's
    // columns, all of which must have been made.
    restoreSettings();
}

frmMain::~frmMain() {
    // The stack tells of its clearing as it goes, after this window's part
    // of it is gone.
    undoStack_->disconnect(this);
    // The list outlives the session it shows, which goes with this window's
    // members before the widgets go.
    model_->setSession(nullptr);
}

void frmMain::createControls() {
    auto* client = named(new QWidget(this), "client");
    client->setMinimumSize(kClientSize);
    setCentralWidget(client);

    fraText = named(new QGroupBox(QStringLiteral("Selected Text"), client), "fraText");
    // A disabled frame disables the controls inside it too, so one call here and one in
    // enableEditing serve for the whole group.
    fraText->setEnabled(false);

    cmdAdd = named(new QPushButton(QStringLiteral("Add"), fraText), "cmdAdd");
    cmdApply = named(new QPushButton(QStringLiteral("Apply"), fraText), "cmdApply");
    cmdApply->setToolTip(
        QStringLiteral("Apply (Ctrl+Return); Ctrl+Shift+Return applies and goes "
                       "on to the next entry"));
    chkColoured = named(new QCheckBox(QStringLiteral("Coloured"), fraText), "chkColoured");

    hsPortrait = named(new QScrollBar(Qt::Horizontal, fraText), "hsPortrait");
    hsPortrait->setRange(mf::kPortraitMin, mf::kPortraitMax);
    // A click beside the slider moves one portrait, as the arrows do, instead of skipping several.
    hsPortrait->setPageStep(1);
    // A scroll bar takes no focus by default; without this the keyboard could not reach it and the
    // key handling in eventFilter would have nothing to do.
    hsPortrait->setFocusPolicy(Qt::StrongFocus);
    hsPortrait->installEventFilter(this);

    txtText = named(new TagTextEdit(fraText), "txtText");
    txtText->setFont(text_box_font());
    white_on_black(*txtText);
    txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Set before textChanged is connected further down, so this first text does not run
    // txtText_Change.
    txtText->setPlainText(QStringLiteral("Text\n"));

    imgPortrait = named(new QLabel(fraText), "imgPortrait");
    imgPortrait->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    imgPortrait->setLineWidth(1);
    // Stretches the picture to the label's size, whatever size it has itself.
    imgPortrait->setScaledContents(true);

    // Over the frame but not inside it, so the frame's state does not reach it.
    txtText2 = named(new PreviewBox(client), "txtText2");
    txtText2->raise();

    model_ = new RowModel(this);
    lvText = named(new EntryList(client), "lvText");
    // A view gets a new selection model with its model, so this must come before the connections
    // to selectionModel() below; those made earlier would stay with the old one.
    lvText->setModel(model_);
    lvText->setRootIsDecorated(false);
    lvText->setItemsExpandable(false);
    // Lets the view take one row's height for all of them instead of measuring each, which holds
    // only while no row is taller than the others.
    lvText->setUniformRowHeights(true);
    lvText->setAllColumnsShowFocus(true);
    lvText->setSelectionMode(QAbstractItemView::SingleSelection);
    lvText->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvText->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvText->header()->setStretchLastSection(false);
    lvText->header()->setSectionsMovable(false);
    const QList<int> widths = firstColumnWidths();
    // Only the columns in the list get a width here; any further ones keep the header's default.
    for (int column = 0; column < widths.size(); ++column) {
        lvText->setColumnWidth(column, widths[column]);
    }
    lvText->setEmptyText(empty_list_text());
    lvText->installEventFilter(this);
    createProjectControls(client);
    // Installed once the controls exist, because a resize of the client runs arrangeControls
    // through eventFilter.
    client->installEventFilter(this);
    arrangeControls();

    connect(lvText, &EntryList::emptyLinkActivated, this, [this](const QString& link) {
        // Any link other than "demo" opens a ROM.
        link == u"demo" ? mnuMakeDemo_Click() : mnuOpenRom_Click();
    });
    // A click on the row already selected changes no selection, so clicks are followed separately
    // from the selection below.
    connect(lvText, &QAbstractItemView::clicked, this, &frmMain::lvText_Click);
    connect(lvText->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmMain::followList);
    // A click on the wide Text cell would scroll the list sideways to show
    // the cell, hiding the numbers; the row is what counts.
    connect(lvText->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.column() != 0) {
                    // NoUpdate moves the current cell without touching the selection. The move
                    // sends currentChanged once more, this time with column 0, so it stops there.
                    lvText->selectionModel()->setCurrentIndex(current.siblingAtColumn(0),
                                                              QItemSelectionModel::NoUpdate);
                }
            });
    connect(txtText, &QPlainTextEdit::textChanged, this, &frmMain::txtText_Change);
    // clicked comes from the user only, so setting the box from the program does not run the slot.
    // The scroll bar's valueChanged below also comes when the program sets a new value.
    connect(chkColoured, &QCheckBox::clicked, this, &frmMain::chkColoured_Click);
    connect(hsPortrait, &QScrollBar::valueChanged, this, &frmMain::hsPortrait_Change);
    connect(cmdApply, &QPushButton::clicked, this, &frmMain::cmdApply_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMain::cmdAdd_Click);
    connect(model_, &QAbstractItemModel::modelReset, this, &frmMain::sizesReset);
    // Columns that come or go are laid out afresh.
    for (const auto signal :
         {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved}) {
        connect(model_, signal, this, [this] {
            listWidth_ = 0;
            arrangeControls();
        });
    }
    connect(model_, &QAbstractItemModel::dataChanged, this, &frmMain::sizesChanged);
    connect(model_, &RowModel::marksChanged, this, &frmMain::marksChanged);
    connect(model_, &RowModel::glossaryChanged, this, &frmMain::glossaryShown);
    connect(model_, &RowModel::charsChanged, this, &frmMain::charsShown);
    connect(txtText2, &PreviewBox::clicked, this, &frmMain::txtText2_Click);
}

// Hidden until a project is open, so that a ROM without one shows the
// window as it always was.
void frmMain::createProjectControls(QWidget* client) {
    lblOriginal = named(new QLabel(QStringLiteral("&Original:"), fraText), "lblOriginal");
    txtOriginal = named(new QPlainTextEdit(fraText), "txtOriginal");
    txtOriginal->setReadOnly(true);
    txtOriginal->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtOriginal->setFont(text_box_font());
    // Tab moves on to the next control; the box would otherwise keep the key for itself.
    txtOriginal->setTabChangesFocus(true);
    txtOriginal->setToolTip(
        QStringLiteral("The entry as the untouched ROM has it. Select a term in it for "
                       "Edit > Add Glossary Term."));
    // Read only, so in the colours of the window rather than of a box to
    // type into.
    QPalette palette = txtOriginal->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    txtOriginal->setPalette(palette);
    // The label cannot take the focus, so its shortcut, Alt+O, goes to the box.
    lblOriginal->setBuddy(txtOriginal);

    lblNote = named(new QLabel(QStringLiteral("&Note:"), fraText), "lblNote");
    txtNote = named(new QPlainTextEdit(fraText), "txtNote");
    txtNote->setTabChangesFocus(true);
    txtNote->setToolTip(
        QStringLiteral("The translators' note on the entry, kept in the project and written "
                       "into PO files as a translator comment."));
    lblNote->setBuddy(txtNote);

    lblShow = named(new QLabel(QStringLiteral("S&how:"), client), "lblShow");
    cboShow = named(new QComboBox(client), "cboShow");
    for (const StatusFilter filter : all_status_filters()) {
        // The filter itself travels as item data, so a reader of the box need not rely on the
        // order of the items.
        cboShow->addItem(status_filter_name(filter), static_cast<int>(filter));
    }
    lblShow->setBuddy(cboShow);

    for (QWidget* widget : std::initializer_list<QWidget*>{lblOriginal, txtOriginal, lblNote,
                                                           txtNote, lblShow, cboShow}) {
        widget->hide();
    }
    connect(txtNote, &QPlainTextEdit::textChanged, this, &frmMain::txtNote_Change);
    // Connected after the box is filled: the first item added moves the index from -1 to 0, which
    // would already run cboShow_Change.
    connect(cboShow, &QComboBox::currentIndexChanged, this, &frmMain::cboShow_Change);
}

// Takes the member pointer by reference, so the dialog made on the first call is stored in the
// caller's member and later calls return the same one. The window is its parent and deletes it.
QFileDialog& frmMain::fileDialog(QFileDialog*& dialog, const char* name, const QString& title) {
    if (!dialog) {
        dialog = named(new QFileDialog(this, title), name);
    }
    return *dialog;
}

QFileDialog& frmMain::romDialog() {
    // The settings are made once, with the dialog. Later calls return it as the user left it, so a
    // filter chosen there is not reset. The dialog methods below work the same way.
    if (!cdROM) {
        QFileDialog& dialog = fileDialog(cdROM, "cdROM", QStringLiteral("Select Rom"));
        dialog.setNameFilters(
            {QStringLiteral("SNES ROM (*.smc)"), QStringLiteral("All Files (*)")});
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    return *cdROM;
}

namespace {

// Shared by export and import, so a format added here is offered in both.
QStringList script_filters() {
    return {QStringLiteral("gettext PO (*.po *.pot)"), QStringLiteral("CSV (*.csv)"),
            QStringLiteral("All Files (*)")};
}

}  // namespace

QFileDialog& frmMain::scriptExportDialog() {
    if (!cdScriptExport) {
        QFileDialog& dialog =
            fileDialog(cdScriptExport, "cdScriptExport", QStringLiteral("Export Script"));
        dialog.setNameFilters(script_filters());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    }
    return *cdScriptExport;
}

QFileDialog& frmMain::scriptImportDialog() {
    if (!cdScriptImport) {
        QFileDialog& dialog =
            fileDialog(cdScriptImport, "cdScriptImport", QStringLiteral("Import Script"));
        // The filter for all script formats stands first, which makes it the one the dialog starts
        // with.
        dialog.setNameFilters(QStringList{QStringLiteral("Script Files (*.po *.pot *.csv)")} +
                              script_filters());
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    return *cdScriptImport;
}

QFileDialog& frmMain::patchDialog() {
    if (!cdPatch) {
        QFileDialog& dialog = fileDialog(cdPatch, "cdPatch", QStringLiteral("Export Patch"));
        dialog.setNameFilters(
            {QStringLiteral("IPS Patch (*.ips)"), QStringLiteral("BPS Patch (*.bps)")});
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    }
    return *cdPatch;
}

QFileDialog& frmMain::demoDialog() {
    if (!cdDemo) {
        QFileDialog& dialog = fileDialog(cdDemo, "cdDemo", QStringLiteral("Make Demo ROM"));
        dialog.setNameFilters({QStringLiteral("SNES ROM (*.smc)")});
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added when the name typed has no extension: "test" becomes "test.smc".
        dialog.setDefaultSuffix(QStringLiteral("smc"));
        dialog.selectFile(QStringLiteral("demo.smc"));
    }
    return *cdDemo;
}

QFileDialog& frmMain::originalDialog() {
    if (!cdOriginal) {
        QFileDialog& dialog =
            fileDialog(cdOriginal, "cdOriginal", QStringLiteral("Select the Original ROM"));
        dialog.setNameFilters(
            {QStringLiteral("SNES ROM (*.smc *.sfc)"), QStringLiteral("All Files (*)")});
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    return *cdOriginal;
}

QFileDialog& frmMain::workingDialog() {
    if (!cdWorking) {
        QFileDialog& dialog =
            fileDialog(cdWorking, "cdWorking", QStringLiteral("Name the Working ROM"));
        dialog.setNameFilters({QStringLiteral("SNES ROM (*.smc *.sfc)")});
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A file there already is asked about once the project would replace it.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    return *cdWorking;
}

FindReplaceDialog& frmMain::replaceDialog() {
    if (!frmReplace) {
        frmReplace = new FindReplaceDialog(this);
        // The dialog is made at first use, when a project may be open already, so it has to be
        // told at once.
        frmReplace->setOriginalAvailable(model_->inProject());
        connect(frmReplace, &FindReplaceDialog::findNextClicked, this,
                &frmMain::cmdReplaceFindNext_Click);
        connect(frmReplace, &FindReplaceDialog::replaceClicked, this, &frmMain::cmdReplace_Click);
        connect(frmReplace, &FindReplaceDialog::replaceAllClicked, this,
                &frmMain::cmdReplaceAll_Click);
    }
    return *frmReplace;
}

void frmMain::createActions() {
    // Makes, names and connects one action. An empty key sequence leaves it without a shortcut.
    // triggered comes when the action is used, not when setChecked is called, so restoring a check
    // mark does not run the slot.
    auto make = [this](const char* name, const QString& text, const QKeySequence& keys,
                       void (frmMain::*slot)()) {
        auto* action = named(new QAction(text, this), name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // For actions that are lasting preferences: the check mark starts from the stored value, or
    // off when nothing is stored, and the action's slot writes it back under the same key.
    auto option = [this](QAction* action, const QString& key) {
        action->setCheckable(true);
        action->setChecked(settings_.value(key, false).toBool());
        return action;
    };
    mnuOpenRom = make("mnuOpenRom", QStringLiteral("&Open ROM..."), {}, &frmMain::mnuOpenRom_Click);
    mnuMakeDemo =
        make("mnuMakeDemo", QStringLiteral("Make &Demo ROM..."), {}, &frmMain::mnuMakeDemo_Click);
    mnuStartProject = make("mnuStartProject", QStringLiteral("Start &Translation Project..."), {},
                           &frmMain::mnuStartProject_Click);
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
    mnuKeepChecksum = option(make("mnuKeepChecksum", QStringLiteral("&Keep Checksum Valid"), {},
                                  &frmMain::mnuKeepChecksum_Click),
                             kKeepChecksumKey);
    mnuExportPatch = make("mnuExportPatch", QStringLiteral("Export &Patch..."), {},
                          &frmMain::mnuExportPatch_Click);
    mnuQuit = make("mnuQuit", QStringLiteral("&Quit"), {}, &frmMain::mnuQuit_Click);
    mnuEditUndo = make("mnuEditUndo", QStringLiteral("&Undo"), {}, &frmMain::mnuEditUndo_Click);
    // Replaces the empty shortcut given to make, which takes a single key sequence; undo_keys()
    // supplies a list.
    mnuEditUndo->setShortcuts(undo_keys());
    mnuEditRedo = make("mnuEditRedo", QStringLiteral("&Redo"), {}, &frmMain::mnuEditRedo_Click);
    mnuEditRedo->setShortcuts(redo_keys());
    mnuEditApply = make("mnuEditApply", QStringLiteral("&Apply"), {}, &frmMain::mnuEditApply_Click);
    // Qt tells the main Return key from Enter on the number pad, so both are listed.
    mnuEditApply->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    mnuEditApplyNext = make("mnuEditApplyNext", QStringLiteral("Apply and Go to &Next"), {},
                            &frmMain::mnuEditApplyNext_Click);
    mnuEditApplyNext->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)});
    mnuEditApplyOnLeave =
        option(make("mnuEditApplyOnLeave", QStringLiteral("Apply &When Leaving an Entry"), {},
                    &frmMain::mnuEditApplyOnLeave_Click),
               kApplyOnLeaveKey);
    mnuEditNeedsReview =
        make("mnuEditNeedsReview", QStringLiteral("Needs Re&view"),
             QKeySequence(Qt::CTRL | Qt::Key_U), &frmMain::mnuEditNeedsReview_Click);
    // Checkable but not made through option, as this mark is not a preference kept in the
    // settings.
    mnuEditNeedsReview->setCheckable(true);
    mnuEditChecked = make("mnuEditChecked", QStringLiteral("Tags &Checked"),
                          QKeySequence(Qt::CTRL | Qt::Key_K), &frmMain::mnuEditChecked_Click);
    mnuEditChecked->setCheckable(true);
    mnuEditAddTerm = make("mnuEditAddTerm", QStringLiteral("Add &Glossary Term..."),
                          QKeySequence(Qt::CTRL | Qt::Key_G), &frmMain::mnuEditAddTerm_Click);
    mnuEditGlossary = make("mnuEditGlossary", QStringLiteral("Gl&ossary..."), {},
                           &frmMain::mnuEditGlossary_Click);
    mnuEditCharacters = make("mnuEditCharacters", QStringLiteral("C&haracters..."), {},
                             &frmMain::mnuEditCharacters_Click);
    mnuFindFind = make("mnuFindFind", QStringLiteral("&Find"), QKeySequence(Qt::Key_F2),
                       &frmMain::mnuFindFind_Click);
    mnuFindFindNext = make("mnuFindFindNext", QStringLiteral("Find &Next"),
                           QKeySequence(Qt::Key_F3), &frmMain::mnuFindFindNext_Click);
    mnuFindReplace = make("mnuFindReplace", QStringLiteral("&Replace..."),
                          QKeySequence(Qt::CTRL | Qt::Key_H), &frmMain::mnuFindReplace_Click);
    mnuFindNextProblem = make("mnuFindNextProblem", QStringLiteral("Find Next &Problem"),
                              QKeySequence(Qt::Key_F4), &frmMain::mnuFindNextProblem_Click);
    mnuFindNextUntranslated =
        make("mnuFindNextUntranslated", QStringLiteral("Next &Untranslated"),
             QKeySequence(Qt::Key_F5), &frmMain::mnuFindNextUntranslated_Click);
    mnuFindNextNeedsReview = make("mnuFindNextNeedsReview", QStringLiteral("Next Needs Re&view"),
                                  QKeySequence(Qt::Key_F6), &frmMain::mnuFindNextNeedsReview_Click);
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
    for (QAction* action : projectActions()) {
        if (action) {  // the separator comes with its menu
            action->setEnabled(false);
            action->setVisible(false);
        }
    }
    // What there is to undo and redo is the stack's to say.
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setEnabled(false);
    // These signals report changes only, and a new stack has nothing to undo or redo, so the two
    // actions had to be disabled by hand first.
    connect(undoStack_, &QUndoStack::canUndoChanged, mnuEditUndo, &QAction::setEnabled);
    connect(undoStack_, &QUndoStack::canRedoChanged, mnuEditRedo, &QAction::setEnabled);
    connect(undoStack_, &QUndoStack::indexChanged, this, &frmMain::updateUndoTexts);
    connect(undoStack_, &QUndoStack::cleanChanged, this, &frmMain::updateUndoTexts);
}

// Copies the pointers as they are at the time of the call, so it may be called only after
// createActions has made them all. Opening a ROM, the demo, Quit and the two stored options are
// left out and stay usable without a ROM.
QList<QAction*> frmMain::romActions() const {
    return {mnuSaveRom,     mnuSaveAs,          mnuExportScript,    mnuImportScript,
            mnuFixChecksum, mnuExportPatch,     mnuEditApply,       mnuEditApplyNext,
            mnuFindFind,    mnuFindFindNext,    mnuFindReplace,     mnuFindNextProblem,
            mnuInsertPause, mnuInsertTextSpeed, mnuInsertAnimation, mnuInsertReturn};
}

// There, and enabled, only in a translation project.
QList<QAction*> frmMain::projectActions() const {
    return {sepEdit2,        mnuEditNeedsReview, mnuEditChecked,          mnuEditAddTerm,
            mnuEditGlossary, mnuEditCharacters,  mnuFindNextUntranslated, mnuFindNextNeedsReview};
}

// The order of the calls is the order on the menu bar. Adding an action to a menu here also makes
// its shortcut work in the window; having the window as parent is not enough.
void frmMain::createMenus() {
    createFileMenu();
    createEditMenu();
    createFindMenu();
    createInsertMenu();
}

void frmMain::createFileMenu() {
    mnuFile = named(menuBar()->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuFile->addAction(mnuOpenRom);
    mnuFile->addAction(mnuMakeDemo);
    mnuFile->addAction(mnuStartProject);
    sepFile1 = named(mnuFile->addSeparator(), "sepFile1");
    mnuFile->addAction(mnuSaveRom);
    mnuFile->addAction(mnuSaveAs);
    sepFile2 = named(mnuFile->addSeparator(), "sepFile2");
    mnuFile->addAction(mnuExportScript);
    mnuFile->addAction(mnuImportScript);
    sepFile3 = named(mnuFile->addSeparator(), "sepFile3");
    mnuFile->addAction(mnuFixChecksum);
    mnuFile->addAction(mnuKeepChecksum);
    mnuFile->addAction(mnuExportPatch);
    sepFileB = named(mnuFile->addSeparator(), "sepFileB");
    mnuFile->addAction(mnuQuit);
}

void frmMain::createEditMenu() {
    mnuEdit = named(menuBar()->addMenu(QStringLiteral("&Edit")), "mnuEdit");
    mnuEdit->addAction(mnuEditUndo);
    mnuEdit->addAction(mnuEditRedo);
    sepEdit1 = named(mnuEdit->addSeparator(), "sepEdit1");
    mnuEdit->addAction(mnuEditApply);
    mnuEdit->addAction(mnuEditApplyNext);
    mnuEdit->addAction(mnuEditApplyOnLeave);
    sepEdit2 = named(mnuEdit->addSeparator(), "sepEdit2");
    // createActions hid the other project actions before this separator existed, so it is hidden
    // here.
    sepEdit2->setVisible(false);
    mnuEdit->addAction(mnuEditNeedsReview);
    mnuEdit->addAction(mnuEditChecked);
    mnuEdit->addAction(mnuEditAddTerm);
    mnuEdit->addAction(mnuEditGlossary);
    mnuEdit->addAction(mnuEditCharacters);
}

// The searches; the walks from one entry to the next that needs work stand
// last, beside Find Next Problem.
void frmMain::createFindMenu() {
    mnuFind = named(menuBar()->addMenu(QStringLiteral("&Find")), "mnuFind");
    mnuFind->addAction(mnuFindFind);
    mnuFind->addAction(mnuFindFindNext);
    mnuFind->addAction(mnuFindReplace);
    sepFind1 = named(mnuFind->addSeparator(), "sepFind1");
    mnuFind->addAction(mnuFindNextProblem);
    mnuFind->addAction(mnuFindNextUntranslated);
    mnuFind->addAction(mnuFindNextNeedsReview);
    // Disabled as a whole until enableEditing. Enabling the menu does not enable the two project
    // searches in it, which have their own state.
    mnuFind->setEnabled(false);
}

void frmMain::createInsertMenu() {
    mnuInsert = named(menuBar()->addMenu(QStringLiteral("&Insert")), "mnuInsert");
    mnuInsert->addAction(mnuInsertPause);
    mnuInsert->addAction(mnuInsertTextSpeed);
    mnuInsert->addAction(mnuInsertAnimation);
    mnuInsert->addAction(mnuInsertReturn);
    mnuInsert->setEnabled(false);
}

void frmMain::createStatusBar() {
    sbStatusBar = named(new StatusBar(this), "sbStatusBar");
    sbStatusBar->setSizeGripEnabled(false);
    sbStatusBar->setFixedHeight(kStatusHeight);
    setStatusBar(sbStatusBar);
    sbPanel1 = named(new QLabel(QStringLiteral("Marrowfen Edit"), sbStatusBar), "sbPanel1");
    sbPanel1->setMinimumWidth(150);
    sbPanel2 = named(new ProgressPanel(sbStatusBar), "sbPanel2");
    sbStatusBar->addWidget(sbPanel1);
    // The stretch of 1 gives this panel the width the others leave.
    sbStatusBar->addWidget(sbPanel2, 1);
    // Permanent, so that messages over the other two leave them in sight.
    sbFixChecksum = named(new QToolButton(sbStatusBar), "sbFixChecksum");
    // The button takes its text and enabled state from the menu action and triggers it, so the
    // action must have been made before the status bar.
    sbFixChecksum->setDefaultAction(mnuFixChecksum);
    sbFixChecksum->setAutoRaise(true);
    sbFixChecksum->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbStatusBar->addPermanentWidget(sbFixChecksum);
    sbFixChecksum->hide();
    sbTranslated = named(new QLabel(sbStatusBar), "sbTranslated");
    sbTranslated->setContentsMargins(4, 0, 4, 0);
    sbStatusBar->addPermanentWidget(sbTranslated);
    sbTranslated->hide();
    sbPanel3 = named(new CapacityPanel(sbStatusBar), "sbPanel3");
    sbPanel3->setContentsMargins(0, 0, 4, 0);
    sbStatusBar->addPermanentWidget(sbPanel3);
}

void frmMain::showStatus(const QString& text, int row, const QString& details) {
    // Remembers which row the message is about, or a negative number for none. A message about no
    // row gets the time limit statusMs_; one about a row gets 0, which in Qt's status bar means no
    // limit.
    statusRow_ = row;
    sbStatusBar->showMessageWithDetails(text, details, row < 0 ? statusMs_ : 0);
}

void frmMain::createTabOrder() {
    // Project controls can stand in this order at all times, because Tab passes over hidden and
    // disabled widgets.
    QWidget* const order[] = {cboShow,     lvText,   txtText, txtNote,     hsPortrait,
                              chkColoured, cmdApply, cmdAdd,  txtOriginal, txtText2};
    // setTabOrder links two widgets, so ten of them take nine calls, from the front: each pair
    // starts with the widget the last one placed. Stopping at i + 1 keeps the second index inside
    // the array.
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
    // Only the actions that need no project; projectActions() are not touched here.
    for (QAction* action : romActions()) {
        action->setEnabled(true);
    }
}

void frmMain::restoreSettings() {
    // With nothing stored the window starts as it always has.
    resize(minimumSizeHint());
    const QByteArray geometry = settings_.value(kGeometryKey).toByteArray();
    // An empty array means nothing was stored, and the minimum size set above stands.
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    }
    // Arranged for the size it will show at, so that the columns kept are
    // the columns shown.
    layout()->activate();
    arrangeControls();
    const QByteArray columns = settings_.value(kColumnsKey).toByteArray();
    // Comes after the arranging above, so that the stored column state has the last word.
    if (!columns.isEmpty()) {
        lvText->header()->restoreState(columns);
    }
    // The list has two sets of columns, with and without a project. The window starts without one,
    // so the project's stored state is held back here.
    otherColumns_ = settings_.value(kProjectColumnsKey).toByteArray();
}

void frmMain::saveSettings() {
    settings_.setValue(kGeometryKey, saveGeometry());
    const QByteArray shown = lvText->header()->saveState();
    // projectColumns_ tells which set is on show. When it is true, the header's state goes under
    // the project key and otherColumns_ under the plain one; otherwise the other way round.
    settings_.setValue(projectColumns_ ? kProjectColumnsKey : kColumnsKey, shown);
    // With no state held for the other set, its key is left alone, so an empty value does not
    // replace what may be stored.
    if (!otherColumns_.isEmpty()) {
        settings_.setValue(projectColumns_ ? kColumnsKey : kProjectColumnsKey, otherColumns_);
    }
    // Writes the settings out now instead of leaving it to a later moment, as the program may be
    // about to end.
    settings_.sync();
}

void frmMain::mnuEditApplyOnLeave_Click() {
    // A checkable action changes its mark before triggered is sent, so isChecked() is already the
    // new choice.
    settings_.setValue(kApplyOnLeaveKey, mnuEditApplyOnLeave->isChecked());
}

void frmMain::mnuKeepChecksum_Click() {
    settings_.setValue(kKeepChecksumKey, mnuKeepChecksum->isChecked());
}

// Watches the client, the list and the portrait bar. All events go on to their widgets except Left
// and Right on the bar, which are handled here in full.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        arrangeControls();
    } else if (watched == lvText) {
        // Any key in the list refills the editor; the key-up alone might be
        // the end of a Tab that only brought the focus here.
        if (event->type() == QEvent::KeyPress) {
            listKeyDown_ = true;
        } else if (event->type() == QEvent::KeyRelease && listKeyDown_) {
            // A held key sends repeated releases. Each of them follows the list, but only the real
            // one clears the flag, so holding Down keeps the editor in step with the rows passed.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                listKeyDown_ = false;
            }
            followList();
        } else if (event->type() == QEvent::FocusOut) {
            // A key pressed here may be released in another control, as with Tab. Without this the
            // flag would stay set, and the next stray key-up in the list would count.
            listKeyDown_ = false;
        }
    } else if (watched == hsPortrait && event->type() == QEvent::KeyPress) {
        // A horizontal scroll bar takes Left and Right the wrong way round.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // Right adds one step and Left takes one away. The action keeps to the bar's range, so
            // at either end the value stays.
            hsPortrait->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                           : QAbstractSlider::SliderSingleStepSub);
            // Stops the event here; the bar would otherwise move a second time by its own reading
            // of the key.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::cmdAdd_Click() {
    if (busy_) {
        return;
    }
    // Opens the Insert menu at the mouse pointer, also when the button was pressed by keyboard.
    // popup returns at once, and the action chosen runs through its own signal.
    mnuInsert->popup(QCursor::pos());
}

void frmMain::txtText2_Click() {
    // A click on the preview is passed on to the text box, unless the box is disabled and could
    // not take the focus.
    if (txtText->isEnabled()) {
        txtText->setFocus(Qt::MouseFocusReason);
    }
}

void frmMain::mnuQuit_Click() {
    // Goes through closeEvent, so quitting from the menu asks the same questions as closing the
    // window.
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Tested from left to right, stopping at the first refusal: while busy_ is set neither method
    // is called, and maybeSave is not reached when settleEditor returns false. Any refusal leaves
    // the window open and the settings unwritten.
    if (busy_ || !settleEditor() || !maybeSave()) {
        event->ignore();
        return;
    }
    saveSettings();
    // This window and the two below are made at first use, so their pointers may still be null.
    // They stand beside the main window and are closed along with it.
    if (frmReplace) {
        frmReplace->close();
    }
    if (frmGlossary) {
        frmGlossary->close();
    }
    if (frmCharMap) {
        frmCharMap->close();
    }
    event->accept();
}

}  // namespace mf::app
