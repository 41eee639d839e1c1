// The window itself: its controls, menus, shortcuts, enabled states and
// keyboard walk.

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <filesystem>

#include "app/progress_panel.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::Colour;
using mf::Portrait;
using mf::app::SaveChoice;

// Checks the main window from outside: object names, first sizes, menus, enabled states, focus
// order and what is stored between runs. The tests work on f->window and reach further controls
// with findChild(), so object names are part of what is tested. Most tests that need a loaded
// window call openEntries() first; the others look at the state before a load. File dialogs,
// prompts and save questions go through f->dialogs, where answers are queued before the command
// and records are read after it. A test that calls reopen() has to fetch f->window again.
class WindowTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void controlsCarryTheirNames_data();
    void controlsCarryTheirNames();
    void windowStartsWithItsSettings();
    void fileDialogsAreMadeWhenFirstUsed_data();
    void fileDialogsAreMadeWhenFirstUsed();
    void resizingKeepsTheArrangement_data();
    void resizingKeepsTheArrangement();
    void sizePlaceAndColumnsAreRemembered();
    void emptyWindowSaysHowToStart();
    void demoLinkMakesAndOpensTheDemoRom();
    void listHasFiveColumns_data();
    void listHasFiveColumns();
    void menus_data();
    void menus();
    void enabledStatesBeforeAndAfterLoad();
    void shortcutsDoNothingBeforeLoad_data();
    void shortcutsDoNothingBeforeLoad();
    void insertShortcutsWorkInTheTextBox_data();
    void insertShortcutsWorkInTheTextBox();
    void tabWalksTheEditor();
    void addPopsUpTheInsertMenu();
    void previewClickFocusesTheTextBox();
    void quitClosesTheWindow();
    void builtPicturesLieBesideTheProgram();
    void clickingTheTextKeepsTheNumbersInView();
};

// The kind is a class name as Qt's meta-object system spells it, with its namespace where it has
// one.
void WindowTest::controlsCarryTheirNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("lvText") << "lvText"
                            << "QTreeView";
    QTest::newRow("txtText") << "txtText"
                             << "QPlainTextEdit";
    QTest::newRow("txtText2") << "txtText2"
                              << "mf::app::PreviewBox";
    QTest::newRow("chkColoured") << "chkColoured"
                                 << "QCheckBox";
    QTest::newRow("hsPortrait") << "hsPortrait"
                                << "QScrollBar";
    QTest::newRow("imgPortrait") << "imgPortrait"
                                 << "QLabel";
    QTest::newRow("cmdApply") << "cmdApply"
                              << "QPushButton";
    QTest::newRow("cmdAdd") << "cmdAdd"
                            << "QPushButton";
    QTest::newRow("fraText") << "fraText"
                             << "QGroupBox";
    QTest::newRow("sbStatusBar") << "sbStatusBar"
                                 << "QStatusBar";
}

void WindowTest::controlsCarryTheirNames() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    // findChild() searches all levels by object name, so a control may move to another parent but
    // may not be renamed.
    auto* control = f->window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // inherits() accepts derived classes too, so a control may be a subclass of the kind listed.
    // On a mismatch the message shows the actual class.
    QVERIFY2(control->inherits(kind.toLatin1().constData()), control->metaObject()->className());
}

// With no settings stored, the window starts as it always has; it can grow.
void WindowTest::windowStartsWithItsSettings() {
    auto& w = *f->window;
    // A stored size or option would be restored and upset the values below, so the test first
    // makes sure that the settings are empty.
    QVERIFY(f->settings->allKeys().isEmpty());
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit"));
    QCOMPARE(w.width(), 640);
    // The height of the menu bar depends on the style, so it is taken off first. Of the 480 left,
    // 460 are the central area and 20 the status bar.
    QCOMPARE(w.height() - w.menuBar()->height(), 480);
    // The first size is also the smallest, while the large maximum below shows that the window is
    // not fixed.
    QCOMPARE(w.minimumSize(), w.size());
    QVERIFY(w.maximumSize().width() > 4000 && w.maximumSize().height() > 4000);
    QVERIFY(!w.mnuEditApplyOnLeave->isChecked());
    QVERIFY(!w.mnuKeepChecksum->isChecked());

    QCOMPARE(w.fraText->title(), QStringLiteral("Selected Text"));
    // This is the placeholder text shown before a ROM is open.
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Text\n"));
    QCOMPARE(w.txtText->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    QCOMPARE(w.txtText->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::black));
    QCOMPARE(w.txtText->font().pointSizeF(), 9.75);
    const QFontMetrics text(w.txtText->font());
    // An "i" narrower than a "W" means a proportional font in the text box; the preview is checked
    // further down for equal widths, that is for a fixed-pitch font.
    QVERIFY(text.horizontalAdvance(u'i') < text.horizontalAdvance(u'W'));
    QVERIFY(w.txtText2->toPlainText().isEmpty());
    QCOMPARE(w.txtText2->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(w.txtText2->glyphFont().pointSizeF(), 14.0);
    const QFontMetrics preview(w.txtText2->glyphFont());
    QCOMPARE(preview.horizontalAdvance(u'i'), preview.horizontalAdvance(u'W'));
    // The range -1 to 7 gives nine values, and builtPicturesLieBesideTheProgram() expects a
    // picture for each of them.
    QCOMPARE(w.hsPortrait->minimum(), -1);
    QCOMPARE(w.hsPortrait->maximum(), 7);
    QCOMPARE(w.hsPortrait->orientation(), Qt::Horizontal);
    QVERIFY(w.imgPortrait->hasScaledContents());
    QCOMPARE(w.cmdApply->text(), QStringLiteral("Apply"));
    QCOMPARE(w.cmdAdd->text(), QStringLiteral("Add"));
    QCOMPARE(w.chkColoured->text(), QStringLiteral("Coloured"));

    QCOMPARE(w.sbPanel1->text(), QStringLiteral("Marrowfen Edit"));
    QVERIFY(w.sbPanel2->showsTime());
}

// The dialogs cost start-up time; each is made when its command first runs.
void WindowTest::fileDialogsAreMadeWhenFirstUsed_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<bool>("saves");
    // Export and import share these filters in this order; import puts one combined filter in
    // front, which the comparison below expects first.
    const QStringList scripts{"gettext PO (*.po *.pot)", "CSV (*.csv)", "All Files (*)"};
    QTest::newRow("Open ROM") << "mnuOpenRom"
                              << "cdROM"
                              << "Select Rom" << QStringList{"SNES ROM (*.smc)", "All Files (*)"}
                              << false;
    QTest::newRow("Make Demo ROM") << "mnuMakeDemo"
                                   << "cdDemo"
                                   << "Make Demo ROM" << QStringList{"SNES ROM (*.smc)"} << true;
    QTest::newRow("Export Script") << "mnuExportScript"
                                   << "cdScriptExport"
                                   << "Export Script" << scripts << true;
    QTest::newRow("Import Script")
        << "mnuImportScript"
        << "cdScriptImport"
        << "Import Script" << QStringList{"Script Files (*.po *.pot *.csv)"} + scripts << false;
    QTest::newRow("Export Patch") << "mnuExportPatch"
                                  << "cdPatch"
                                  << "Export Patch"
                                  << QStringList{"IPS Patch (*.ips)", "BPS Patch (*.bps)"} << true;
}

void WindowTest::fileDialogsAreMadeWhenFirstUsed() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QStringList, filters);
    QFETCH(bool, saves);
    auto& w = *f->window;
    f->openEntries({{.text = "Hi"}});
    // Opening the ROM on the line above can already have made cdROM, so that dialog alone is
    // exempt from having to be absent.
    QVERIFY(!w.findChild<QFileDialog*>(name) || name == u"cdROM");
    // openEntries() may have used a file dialog too, so the count is compared with this value and
    // not with zero.
    const int asked = f->dialogs.fileDialogs;
    w.findChild<QAction*>(command)->trigger();  // cancelled
    QCOMPARE(f->dialogs.fileDialogs, asked + 1);
    auto* dialog = w.findChild<QFileDialog*>(name);
    // The dialog outlives its cancelled command, so it can still be found as a child of the
    // window.
    QVERIFY(dialog);
    // The first title is the one recorded when the dialog was run, the second the one on the
    // widget itself; both have to agree with the table.
    QCOMPARE(f->dialogs.fileDialogTitle, title);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->nameFilters(), filters);
    QCOMPARE(dialog->acceptMode() == QFileDialog::AcceptSave, saves);
}

// At any size the preview lies over the frame above the text box, the
// column of check box, picture, scroll bar and buttons stands at the
// frame's right, the list lies below the frame and the status bar at the
// bottom; the room beyond the first size goes to the text boxes and the
// list.
void WindowTest::resizingKeepsTheArrangement_data() {
    // The maximised row passes an empty QSize because the screen decides the size there. The 300 x
    // 200 row is below the minimum, so the window has to stay at 640 x 460.
    QTest::addColumn<QSize>("client");  // without menu and status bar
    QTest::addColumn<bool>("maximised");
    QTest::newRow("first size") << QSize(640, 460) << false;
    QTest::newRow("wider") << QSize(1000, 460) << false;
    QTest::newRow("taller") << QSize(640, 900) << false;
    QTest::newRow("both") << QSize(1264, 960) << false;
    QTest::newRow("smaller than the first: kept at it") << QSize(300, 200) << false;
    QTest::newRow("maximised") << QSize() << true;
}

void WindowTest::resizingKeepsTheArrangement() {
    QFETCH(QSize, client);
    QFETCH(bool, maximised);
    auto& w = *f->window;
    f->openEntries({{.text = "Hi"}});
    // Measured before the resize, so that the growth of the list and the text box can be compared
    // with their first sizes.
    const QSize before = w.centralWidget()->size();
    const int listBefore = w.lvText->height();
    const int textBefore = w.txtText->width();
    if (maximised) {
        w.showMaximized();
        // Maximising is up to the window system and may take a moment, so events are processed
        // before the new size is read.
        f->settle();
        QVERIFY(w.isMaximized());
        QVERIFY(w.centralWidget()->width() > before.width());
    } else {
        // resize() sets the size of the whole window, so the heights of the menu bar and the
        // status bar are added to the central area that is wanted.
        w.resize(client.width(), client.height() + w.menuBar()->height() + w.sbStatusBar->height());
    }
    QWidget& area = *w.centralWidget();
    const QSize now = area.size();
    QVERIFY(now.width() >= 640 && now.height() >= 460);
    // Controls inside the frame have positions relative to their parent; mapping them all to the
    // central area makes their rectangles comparable.
    auto in_client = [&](QWidget* widget) {
        return QRect(widget->mapTo(&area, QPoint(0, 0)), widget->size());
    };
    const QRect frame = in_client(w.fraText);
    const QRect preview = in_client(w.txtText2);
    const QRect text = in_client(w.txtText);
    const QRect list = in_client(w.lvText);
    QVERIFY(frame.contains(preview));
    QVERIFY(frame.contains(text));
    QVERIFY(preview.bottom() < text.top());
    // The casts are needed because a braced list in a for loop has to have one element type, and
    // these are pointers to different classes.
    for (QWidget* side : {static_cast<QWidget*>(w.chkColoured),
                          static_cast<QWidget*>(w.imgPortrait), static_cast<QWidget*>(w.hsPortrait),
                          static_cast<QWidget*>(w.cmdAdd), static_cast<QWidget*>(w.cmdApply)}) {
        const QRect place = in_client(side);
        QVERIFY2(frame.contains(place), side->objectName().toLatin1());
        // beside the text box, Apply beside Add
        QVERIFY2(place.left() > text.right() && place.left() - text.right() <= 64,
                 side->objectName().toLatin1());
    }
    QVERIFY(in_client(w.chkColoured).bottom() < in_client(w.imgPortrait).top());
    QVERIFY(in_client(w.imgPortrait).bottom() < in_client(w.hsPortrait).top());
    QVERIFY(in_client(w.hsPortrait).bottom() < in_client(w.cmdApply).top());
    QVERIFY(in_client(w.cmdAdd).right() < in_client(w.cmdApply).left());
    QVERIFY(list.top() > frame.bottom());
    // QRect::bottom() is top + height - 1, so a list that reaches the lower edge ends at the
    // area's height less one: 208 + 252 - 1 = 459 for a height of 460.
    QCOMPARE(list.bottom(), area.height() - 1);
    // List and frame leave 15 pixels of the width free in all: 640 - 15 = 625.
    QCOMPARE(list.width(), now.width() - 15);
    QCOMPARE(frame.width(), now.width() - 15);
    QVERIFY(w.sbStatusBar->geometry().top() >= area.geometry().bottom());
    // Growth beyond the first size. It is zero when the window is held at its minimum, so the
    // formulas below then give the first sizes.
    const int dw = now.width() - 640;
    const int dh = now.height() - 460;
    QCOMPARE(text.width(), textBefore + dw);
    QCOMPARE(preview.width(), 489 + dw);
    // A quarter of the extra height, rounded down, goes to the text box and the rest to the list,
    // so no pixel is lost. For the "taller" row dh is 440: the text box grows by 110 to 191 and
    // the list by 330 to 582.
    QCOMPARE(list.height(), listBefore + dh - dh / 4);
    QCOMPARE(text.height(), 81 + dh / 4);
    // With more room than the columns take at the first start, the
    // portraits' names show whole and the Text column takes the rest.
    const int room = w.lvText->viewport()->width();
    const int portrait = w.lvText->columnWidth(mf::app::RowModel::Portrait);
    // 832 is the sum of the first column widths, 77 + 96 + 467 + 96 + 96. Up to that width the
    // columns keep them and the list scrolls sideways; beyond it the Portrait and Text columns
    // grow.
    if (room > 832) {
        QCOMPARE(w.lvText->header()->length(), room);  // every column in sight
        QVERIFY(portrait >=
                w.lvText->fontMetrics().horizontalAdvance(QStringLiteral("Mad Ms. Odrun")));
    } else {
        QCOMPARE(portrait, 96);
        QCOMPARE(w.lvText->columnWidth(mf::app::RowModel::Text), 467);
    }
    // Number and Coloured keep their widths at every size.
    QCOMPARE(w.lvText->columnWidth(mf::app::RowModel::Number), 77);
    QCOMPARE(w.lvText->columnWidth(mf::app::RowModel::Coloured), 96);
    // and gives it back
    w.showNormal();
    w.resize(640, 460 + w.menuBar()->height() + w.sbStatusBar->height());
    f->settle();
    QCOMPARE(w.lvText->columnWidth(mf::app::RowModel::Text), 467);
    QCOMPARE(w.lvText->columnWidth(mf::app::RowModel::Portrait), 96);
    // Only the rows that end at the first size get here. frame, preview and list are in
    // central-area coordinates, while geometry() is relative to the parent: the text box's x of 8
    // plus the frame's 8 gives 16, in line with the preview.
    if (dw == 0 && dh == 0) {  // where it always was
        QCOMPARE(w.hsPortrait->geometry(), QRect(504, 152, 111, 17));
        QCOMPARE(frame, QRect(8, 0, 625, 205));
        QCOMPARE(preview, QRect(16, 16, 489, 97));
        QCOMPARE(list, QRect(8, 208, 625, 252));
        QCOMPARE(w.txtText->geometry(), QRect(8, 120, 489, 81));
        QCOMPARE(w.cmdApply->geometry(), QRect(560, 176, 57, 25));
    }
}

// Size, place and column widths come back in the next run; so do the
// options.
void WindowTest::sizePlaceAndColumnsAreRemembered() {
    auto& w = *f->window;
    w.resize(1000, 700);
    // The window is resized before the columns are set, because a change of size may lay out the
    // Portrait and Text columns anew.
    w.lvText->setColumnWidth(2, 300);  // as a person drags them
    w.lvText->setColumnWidth(1, 150);
    w.mnuEditApplyOnLeave->trigger();
    w.mnuKeepChecksum->trigger();
    const QSize size = w.size();
    // Closes this window and starts another with the same settings. From here on f->window is the
    // new one, so w must not be used again.
    QVERIFY(f->reopen());
    auto& again = *f->window;
    QCOMPARE(again.size(), size);
    QCOMPARE(again.lvText->columnWidth(2), 300);
    QCOMPARE(again.lvText->columnWidth(1), 150);
    // The Number column was not dragged and comes back at its first width.
    QCOMPARE(again.lvText->columnWidth(0), 77);
    QVERIFY(again.mnuEditApplyOnLeave->isChecked());
    QVERIFY(again.mnuKeepChecksum->isChecked());

    // A window closed with a question answered Cancel is still open, and
    // keeps nothing yet.
    again.resize(900, 650);
    f->openEntries({{.text = "Hi"}});
    f->apply(0, "Changed");
    // Each close asks about the changed row and takes one queued choice, so Cancel is queued for
    // the first attempt and Discard for the reopen that follows.
    f->dialogs.saveChoices << SaveChoice::Cancel;
    again.close();
    QVERIFY(again.isVisible());
    f->dialogs.saveChoices << SaveChoice::Discard;
    QVERIFY(f->reopen());
    // The size set before the cancelled close is the one stored when the window really closes.
    QCOMPARE(f->window->size(), QSize(900, 650));
}

void WindowTest::emptyWindowSaysHowToStart() {
    auto& w = *f->window;
    // The hint is looked up below the list by its object name; it lies over the empty list and
    // goes away once there are rows.
    auto* hint = w.lvText->findChild<QLabel*>(QStringLiteral("lblEmptyList"));
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    QVERIFY2(hint->text().contains("Open a ROM") && hint->text().contains("demo ROM"),
             qPrintable(hint->text()));
    QVERIFY(w.lvText->viewport()->rect().contains(hint->geometry()));

    // The link opens the file dialog of Open ROM.
    emit hint->linkActivated(QStringLiteral("open"));
    // The signal is emitted directly, as a click on the link would do. No file is queued, so the
    // dialog counts as cancelled and the window stays empty.
    QCOMPARE(f->dialogs.fileDialogs, 1);
    QCOMPARE(f->dialogs.fileDialogTitle, QStringLiteral("Select Rom"));

    f->openEntries({{.text = "Hi"}});
    QVERIFY(!hint->isVisible());
}

void WindowTest::demoLinkMakesAndOpensTheDemoRom() {
    auto& w = *f->window;
    auto* hint = w.lvText->findChild<QLabel*>(QStringLiteral("lblEmptyList"));
    const auto path = f->temp / "demo.smc";
    // The queued path is what the save dialog returns. The demo link then writes the ROM there and
    // opens it in one go.
    f->dialogs.files << mf::test::qpath(path);
    emit hint->linkActivated(QStringLiteral("demo"));
    QCOMPARE(f->dialogs.fileDialogTitle, QStringLiteral("Make Demo ROM"));
    QVERIFY(std::filesystem::exists(path));
    QCOMPARE(w.romPath(), mf::test::qpath(path));
    QCOMPARE(w.rows().rowCount(), 512);
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - demo.smc"));

    // A file that cannot be written is said so, and nothing else changes.
    f->dialogs.files << mf::test::qpath(f->temp / "no such folder" / "demo.smc");
    w.mnuMakeDemo->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages.first().title, QStringLiteral("Make Demo ROM"));
    QCOMPARE(w.romPath(), mf::test::qpath(path));
}

// These widths add up to 832, the limit that resizingKeepsTheArrangement() uses; changing one
// means changing that number too.
void WindowTest::listHasFiveColumns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("width");
    QTest::newRow("Number") << 0 << "Number" << 77;
    QTest::newRow("Portrait") << 1 << "Portrait" << 96;
    QTest::newRow("Text") << 2 << "Text" << 467;
    QTest::newRow("Coloured") << 3 << "Coloured" << 96;
    QTest::newRow("Pointer Value") << 4 << "Pointer Value" << 96;
}

void WindowTest::listHasFiveColumns() {
    QFETCH(int, column);
    QFETCH(QString, header);
    QFETCH(int, width);
    QTreeView& list = *f->window->lvText;
    QCOMPARE(list.model()->columnCount(), 5);
    QCOMPARE(list.model()->headerData(column, Qt::Horizontal).toString(), header);
    QCOMPARE(list.columnWidth(column), width);
    // The rows have no children, so no space is kept for expanders in front of the first column.
    QVERIFY(!list.rootIsDecorated());
}

void WindowTest::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("position");  // in the menu bar
    QTest::addColumn<QString>("title");
    // name|text|shortcut, "-" for a separator; "|project" ends those that
    // only a translation project shows.
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "mnuFile" << 0 << "&File"
                          << QStringList{"mnuOpenRom|&Open ROM...|",
                                         "mnuMakeDemo|Make &Demo ROM...|",
                                         "mnuStartProject|Start &Translation Project...|",
                                         "sepFile1|-|",
                                         "mnuSaveRom|&Save ROM|Ctrl+S",
                                         "mnuSaveAs|Save &As Copy|Ctrl+R",
                                         "sepFile2|-|",
                                         "mnuExportScript|&Export Script...|",
                                         "mnuImportScript|&Import Script...|",
                                         "sepFile3|-|",
                                         "mnuFixChecksum|Fix &Checksum|",
                                         "mnuKeepChecksum|&Keep Checksum Valid|",
                                         "mnuExportPatch|Export &Patch...|",
                                         "sepFileB|-|",
                                         "mnuQuit|&Quit|"};
    // The action also answers Ctrl+Y for Redo, but shortcut() gives the first key alone, so the
    // table lists Ctrl+Shift+Z.
    QTest::newRow("Edit") << "mnuEdit" << 1 << "&Edit"
                          << QStringList{"mnuEditUndo|&Undo|Ctrl+Z",
                                         "mnuEditRedo|&Redo|Ctrl+Shift+Z",
                                         "sepEdit1|-|",
                                         "mnuEditApply|&Apply|Ctrl+Return",
                                         "mnuEditApplyNext|Apply and Go to &Next|Ctrl+Shift+Return",
                                         "mnuEditApplyOnLeave|Apply &When Leaving an Entry|",
                                         "sepEdit2|-||project",
                                         "mnuEditNeedsReview|Needs Re&view|Ctrl+U|project",
                                         "mnuEditChecked|Tags &Checked|Ctrl+K|project",
                                         "mnuEditAddTerm|Add &Glossary Term...|Ctrl+G|project",
                                         "mnuEditGlossary|Gl&ossary...||project",
                                         "mnuEditCharacters|C&haracters...||project"};
    QTest::newRow("Find") << "mnuFind" << 2 << "&Find"
                          << QStringList{"mnuFindFind|&Find|F2",
                                         "mnuFindFindNext|Find &Next|F3",
                                         "mnuFindReplace|&Replace...|Ctrl+H",
                                         "sepFind1|-|",
                                         "mnuFindNextProblem|Find Next &Problem|F4",
                                         "mnuFindNextUntranslated|Next &Untranslated|F5|project",
                                         "mnuFindNextNeedsReview|Next Needs Re&view|F6|project"};
    QTest::newRow("Insert") << "mnuInsert" << 3 << "&Insert"
                            << QStringList{"mnuInsertPause|&Pause|Ctrl+P",
                                           "mnuInsertTextSpeed|&Text Speed Change|Ctrl+T",
                                           "mnuInsertAnimation|&Animation Change|Ctrl+A",
                                           "mnuInsertReturn|&Return|"};
}

void WindowTest::menus() {
    QFETCH(QString, menu);
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    const auto* m = f->window->findChild<QMenu*>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), title);
    QCOMPARE(f->window->menuBar()->actions().indexOf(m->menuAction()), position);
    const QList<QAction*> actions = m->actions();
    // The number of items is compared first, so an added or missing action fails here and not as a
    // wrong index in the loop.
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QStringList expected = items[i].split(u'|');
        QCOMPARE(actions[i]->objectName(), expected[0]);
        // Without a project the menus are as they always were.
        QCOMPARE(actions[i]->isVisible(), expected.value(3) != u"project");
        if (expected[1] == u"-") {
            QVERIFY(actions[i]->isSeparator());
        } else {
            QCOMPARE(actions[i]->text(), expected[1]);
            // toString() uses the portable spelling by default, so the table's "Ctrl+..." texts do
            // not depend on platform or language.
            QCOMPARE(actions[i]->shortcut().toString(), expected[2]);
        }
    }
}

void WindowTest::enabledStatesBeforeAndAfterLoad() {
    auto& w = *f->window;
    // Collects the states that all change together on a load. There are 15 of them, and the two
    // comparisons below repeat that number, so an added control means changing both.
    auto state = [&] {
        return QList<bool>{w.fraText->isEnabled(),         w.mnuFind->isEnabled(),
                           w.mnuInsert->isEnabled(),       w.mnuSaveRom->isEnabled(),
                           w.mnuSaveAs->isEnabled(),       w.mnuFindFind->isEnabled(),
                           w.mnuInsertPause->isEnabled(),  w.mnuExportScript->isEnabled(),
                           w.mnuImportScript->isEnabled(), w.mnuFixChecksum->isEnabled(),
                           w.mnuExportPatch->isEnabled(),  w.mnuFindNextProblem->isEnabled(),
                           w.mnuFindReplace->isEnabled(),  w.mnuEditApply->isEnabled(),
                           w.mnuEditApplyNext->isEnabled()};
    };
    QCOMPARE(state(), QList<bool>(15, false));
    // Nothing to undo yet, before or after a load.
    QVERIFY(w.mnuEdit->isEnabled());
    QVERIFY(!w.mnuEditUndo->isEnabled());
    QVERIFY(!w.mnuEditRedo->isEnabled());
    QVERIFY(!w.txtText->isEnabled());
    QVERIFY(!w.cmdApply->isEnabled());
    QVERIFY(w.mnuOpenRom->isEnabled());
    QVERIFY(w.mnuQuit->isEnabled());
    QVERIFY(w.lvText->isEnabled());
    // The list and the preview are enabled without a ROM, unlike the text box.
    QVERIFY(w.txtText2->isEnabled());

    f->openEntries({{.portrait = Portrait::Irvela, .colour = Colour::Yes, .text = "Hi"}});
    QCOMPARE(state(), QList<bool>(15, true));
    // A load brings rows but no steps, so Undo and Redo stay disabled.
    QVERIFY(!w.mnuEditUndo->isEnabled());
    QVERIFY(!w.mnuEditRedo->isEnabled());
    QVERIFY(w.txtText->isEnabled());
    QVERIFY(w.hsPortrait->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc"));
}

void WindowTest::shortcutsDoNothingBeforeLoad_data() {
    QTest::addColumn<QKeySequence>("keys");
    for (const char* keys : {"Ctrl+S", "Ctrl+R", "F2", "F3", "F4", "Ctrl+P", "Ctrl+T", "Ctrl+A",
                             "Ctrl+Z", "Ctrl+Y", "Ctrl+H", "Ctrl+Return", "Ctrl+Shift+Return"}) {
        QTest::newRow(keys) << QKeySequence(QString::fromLatin1(keys));
    }
}

void WindowTest::shortcutsDoNothingBeforeLoad() {
    QFETCH(QKeySequence, keys);
    // The list is enabled without a ROM and can take the focus, so the keys really reach the
    // window.
    f->window->lvText->setFocus();
    QTest::keySequence(f->window->lvText, keys);
    QVERIFY(f->dialogs.asked.isEmpty());
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(f->dialogs.unappliedAsked.isEmpty());
    // The Replace window is made on demand, so a null pointer shows that Ctrl+H did not create it.
    QVERIFY(!f->window->frmReplace);
    QCOMPARE(f->window->windowTitle(), QStringLiteral("Marrowfen Text Edit"));
}

void WindowTest::insertShortcutsWorkInTheTextBox_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("Ctrl+P") << QKeySequence(QStringLiteral("Ctrl+P")) << "Insert Pause"
                            << "(Pause:5)";
    QTest::newRow("Ctrl+T") << QKeySequence(QStringLiteral("Ctrl+T")) << "Insert Text Speed"
                            << "(TextSpeed:5)";
    // The text box's own select-all would take Ctrl+A.
    QTest::newRow("Ctrl+A") << QKeySequence(QStringLiteral("Ctrl+A")) << "Insert Animation"
                            << "(Animation:5)";
}

void WindowTest::insertShortcutsWorkInTheTextBox() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, title);
    QFETCH(QString, inserted);
    f->openEntries({{.text = "Hi"}});
    auto& box = *f->window->txtText;
    box.setFocus();
    box.moveCursor(QTextCursor::End);
    // The reply is queued before the keys are sent, since the prompt opens while they are being
    // handled.
    f->dialogs.inputs << QStringLiteral("5");
    QTest::keySequence(&box, keys);
    QCOMPARE(f->dialogs.asked.size(), 1);
    QCOMPARE(f->dialogs.asked[0].title, title);
    // The tag follows "Hi" because the caret was moved to the end. A select-all by the box would
    // show up as a selection in the next check.
    QCOMPARE(box.toPlainText(), QStringLiteral("Hi") + inserted);
    QVERIFY(!box.textCursor().hasSelection());
}

// Starts from the list and presses Tab seven times; the last press returns to the list, so the
// order is a closed ring.
void WindowTest::tabWalksTheEditor() {
    f->openEntries({{.text = "Hi"}});
    auto& w = *f->window;
    const QList<QWidget*> order{w.txtText, w.hsPortrait, w.chkColoured, w.cmdApply,
                                w.cmdAdd,  w.txtText2,   w.lvText};
    w.lvText->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.lvText);
    for (QWidget* next : order) {
        // The key goes to whatever has the focus at the moment, so each step starts where the last
        // one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Tab has to move on from the text box and not put a tab character into the entry.
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Hi"));

    // The scroll bar answers the keyboard once it has the focus.
    w.hsPortrait->setFocus();
    QTest::keyClick(w.hsPortrait, Qt::Key_Right);
    // The loaded entry has no portrait, which is the value -1, so one step to the right gives 0.
    QCOMPARE(w.hsPortrait->value(), 0);
}

void WindowTest::addPopsUpTheInsertMenu() {
    f->openEntries({{.text = "Hi"}});
    auto& w = *f->window;
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    // The menu may appear only after further events, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(w.mnuInsert->isVisible());
    // The button shows the Insert menu itself, so the very same actions are expected. The extra
    // parentheses keep the commas in the braces from being read as macro arguments.
    QCOMPARE(w.mnuInsert->actions(), (QList<QAction*>{w.mnuInsertPause, w.mnuInsertTextSpeed,
                                                      w.mnuInsertAnimation, w.mnuInsertReturn}));
    // An open popup holds the mouse and keyboard, so it is closed before the test ends.
    w.mnuInsert->close();
}

void WindowTest::previewClickFocusesTheTextBox() {
    auto& w = *f->window;
    w.lvText->setFocus();
    QTest::mouseClick(w.txtText2, Qt::LeftButton);
    QVERIFY(!w.txtText->hasFocus());  // disabled before a ROM is open

    f->openEntries({{.text = "Hi"}});
    // The focus goes back to the list first, so that only the click on the preview can have moved
    // it to the text box.
    w.lvText->setFocus();
    QTest::mouseClick(w.txtText2, Qt::LeftButton);
    QVERIFY(w.txtText->hasFocus());
}

void WindowTest::quitClosesTheWindow() {
    f->window->mnuQuit->trigger();
    QVERIFY(!f->window->isVisible());
    // Nothing was changed, so closing must not ask about saving.
    QCOMPARE(f->dialogs.saveQuestions, 0);
}

void WindowTest::builtPicturesLieBesideTheProgram() {
    // The file names are the scroll bar's values, from -1.bmp to 7.bmp. The folder is a string
    // macro that has to be defined at compile time, because it is joined to the literal.
    for (int index = -1; index <= 7; ++index) {
        const QString path = QStringLiteral(MF_PORTRAIT_DIR "/%1.bmp").arg(index);
        const QImage picture(path);
        // A file that is missing and one that cannot be read both give a null image; the message
        // names the path.
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QCOMPARE(picture.size(), QSize(108, 108));
    }
}

void WindowTest::clickingTheTextKeepsTheNumbersInView() {
    f->openEntries({{.text = "Hello"}, {.text = "World"}});
    QTreeView& list = *f->window->lvText;
    // Row 1 and column 2 are the Text cell of "World". That column runs from 77 + 96 = 173 to 640,
    // past the right edge of a list 625 wide, so scrolling it fully into view would push the
    // numbers out.
    const QModelIndex text = list.model()->index(1, 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(text).center());
    // The view scrolls to a clicked cell once a double click is ruled out.
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    QCOMPARE(list.currentIndex().row(), 1);
    // The scroll position has to be read after the wait; straight after the click it would be 0 in
    // any case.
    QCOMPARE(list.horizontalScrollBar()->value(), 0);
    QCOMPARE(f->window->txtText->toPlainText(), QStringLiteral("World"));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
