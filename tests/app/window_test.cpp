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
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include "app/progress_panel.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::Colour;
using mf::Portrait;

class WindowTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void controlsCarryTheirNames_data();
    void controlsCarryTheirNames();
    void windowIsFixedWithItsSettings();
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

void WindowTest::controlsCarryTheirNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("lvText") << "lvText"
                            << "QTreeView";
    QTest::newRow("txtText") << "txtText"
                             << "QPlainTextEdit";
    QTest::newRow("txtText2") << "txtText2"
                              << "QTextEdit";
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
    QTest::newRow("cdROM") << "cdROM"
                           << "QFileDialog";
}

void WindowTest::controlsCarryTheirNames() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    auto* control = f->window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QVERIFY2(control->inherits(kind.toLatin1().constData()), control->metaObject()->className());
}

void WindowTest::windowIsFixedWithItsSettings() {
    auto& w = *f->window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit"));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.width(), 640);
    QCOMPARE(w.height() - w.menuBar()->height(), 480);
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(w.fraText->title(), QStringLiteral("Selected Text"));
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Text\n"));
    QCOMPARE(w.txtText->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    QCOMPARE(w.txtText->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::black));
    QCOMPARE(w.txtText->font().pointSizeF(), 9.75);
    const QFontMetrics text(w.txtText->font());
    QVERIFY(text.horizontalAdvance(u'i') < text.horizontalAdvance(u'W'));
    QVERIFY(w.txtText2->isReadOnly());
    QVERIFY(w.txtText2->toPlainText().isEmpty());
    QCOMPARE(w.txtText2->font().pointSizeF(), 8.25);
    const QFontMetrics preview(w.txtText2->font());
    QCOMPARE(preview.horizontalAdvance(u'i'), preview.horizontalAdvance(u'W'));
    QCOMPARE(w.hsPortrait->minimum(), -1);
    QCOMPARE(w.hsPortrait->maximum(), 7);
    QCOMPARE(w.hsPortrait->orientation(), Qt::Horizontal);
    QVERIFY(w.imgPortrait->hasScaledContents());
    QCOMPARE(w.cmdApply->text(), QStringLiteral("Apply"));
    QCOMPARE(w.cmdAdd->text(), QStringLiteral("Add"));
    QCOMPARE(w.chkColoured->text(), QStringLiteral("Coloured"));

    QCOMPARE(w.sbPanel1->text(), QStringLiteral("Marrowfen Edit"));
    QVERIFY(w.sbPanel2->showsTime());
    QCOMPARE(w.cdROM->windowTitle(), QStringLiteral("Select Rom"));
    QCOMPARE(w.cdROM->nameFilters(),
             QStringList({QStringLiteral("SNES ROM (*.smc)"), QStringLiteral("All Files (*)")}));
}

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
    QVERIFY(!list.rootIsDecorated());
}

void WindowTest::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("position");  // in the menu bar
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");  // name|text|shortcut, "-" for a separator
    QTest::newRow("File") << "mnuFile" << 0 << "&File"
                          << QStringList{"mnuOpenRom|&Open ROM...|",
                                         "sepFile1|-|",
                                         "mnuSaveRom|&Save ROM|Ctrl+S",
                                         "mnuSaveAs|Save &As Copy|Ctrl+R",
                                         "sepFile2|-|",
                                         "mnuExportScript|&Export Script...|",
                                         "mnuImportScript|&Import Script...|",
                                         "sepFile3|-|",
                                         "mnuFixChecksum|Fix &Checksum|",
                                         "mnuExportPatch|Export &Patch...|",
                                         "sepFileB|-|",
                                         "mnuQuit|&Quit|"};
    QTest::newRow("Edit") << "mnuEdit" << 1 << "&Edit"
                          << QStringList{"mnuEditUndo|&Undo|Ctrl+Z",
                                         "mnuEditRedo|&Redo|Ctrl+Shift+Z"};
    QTest::newRow("Find") << "mnuFind" << 2 << "&Find"
                          << QStringList{"mnuFindFind|&Find|F2", "mnuFindFindNext|Find &Next|F3",
                                         "mnuFindNextProblem|Find Next &Problem|F4"};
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
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QStringList expected = items[i].split(u'|');
        QCOMPARE(actions[i]->objectName(), expected[0]);
        if (expected[1] == u"-") {
            QVERIFY(actions[i]->isSeparator());
        } else {
            QCOMPARE(actions[i]->text(), expected[1]);
            QCOMPARE(actions[i]->shortcut().toString(), expected[2]);
        }
    }
}

void WindowTest::enabledStatesBeforeAndAfterLoad() {
    auto& w = *f->window;
    auto state = [&] {
        return QList<bool>{w.fraText->isEnabled(),         w.mnuFind->isEnabled(),
                           w.mnuInsert->isEnabled(),       w.mnuSaveRom->isEnabled(),
                           w.mnuSaveAs->isEnabled(),       w.mnuFindFind->isEnabled(),
                           w.mnuInsertPause->isEnabled(),  w.mnuExportScript->isEnabled(),
                           w.mnuImportScript->isEnabled(), w.mnuFixChecksum->isEnabled(),
                           w.mnuExportPatch->isEnabled(),  w.mnuFindNextProblem->isEnabled()};
    };
    QCOMPARE(state(), QList<bool>(12, false));
    // Nothing to undo yet, before or after a load.
    QVERIFY(w.mnuEdit->isEnabled());
    QVERIFY(!w.mnuEditUndo->isEnabled());
    QVERIFY(!w.mnuEditRedo->isEnabled());
    QVERIFY(!w.txtText->isEnabled());
    QVERIFY(!w.cmdApply->isEnabled());
    QVERIFY(w.mnuOpenRom->isEnabled());
    QVERIFY(w.mnuQuit->isEnabled());
    QVERIFY(w.lvText->isEnabled());
    QVERIFY(w.txtText2->isEnabled());

    f->openEntries({{.portrait = Portrait::Irvela, .colour = Colour::Yes, .text = "Hi"}});
    QCOMPARE(state(), QList<bool>(12, true));
    QVERIFY(!w.mnuEditUndo->isEnabled());
    QVERIFY(!w.mnuEditRedo->isEnabled());
    QVERIFY(w.txtText->isEnabled());
    QVERIFY(w.hsPortrait->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc"));
}

void WindowTest::shortcutsDoNothingBeforeLoad_data() {
    QTest::addColumn<QKeySequence>("keys");
    for (const char* keys :
         {"Ctrl+S", "Ctrl+R", "F2", "F3", "F4", "Ctrl+P", "Ctrl+T", "Ctrl+A", "Ctrl+Z", "Ctrl+Y"}) {
        QTest::newRow(keys) << QKeySequence(QString::fromLatin1(keys));
    }
}

void WindowTest::shortcutsDoNothingBeforeLoad() {
    QFETCH(QKeySequence, keys);
    f->window->lvText->setFocus();
    QTest::keySequence(f->window->lvText, keys);
    QVERIFY(f->dialogs.asked.isEmpty());
    QVERIFY(f->dialogs.messages.isEmpty());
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
    f->dialogs.inputs << QStringLiteral("5");
    QTest::keySequence(&box, keys);
    QCOMPARE(f->dialogs.asked.size(), 1);
    QCOMPARE(f->dialogs.asked[0].title, title);
    QCOMPARE(box.toPlainText(), QStringLiteral("Hi") + inserted);
    QVERIFY(!box.textCursor().hasSelection());
}

void WindowTest::tabWalksTheEditor() {
    f->openEntries({{.text = "Hi"}});
    auto& w = *f->window;
    const QList<QWidget*> order{w.txtText, w.hsPortrait, w.chkColoured, w.cmdApply,
                                w.cmdAdd,  w.txtText2,   w.lvText};
    w.lvText->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.lvText);
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Hi"));

    // The scroll bar answers the keyboard once it has the focus.
    w.hsPortrait->setFocus();
    QTest::keyClick(w.hsPortrait, Qt::Key_Right);
    QCOMPARE(w.hsPortrait->value(), 0);
}

void WindowTest::addPopsUpTheInsertMenu() {
    f->openEntries({{.text = "Hi"}});
    auto& w = *f->window;
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    QTRY_VERIFY(w.mnuInsert->isVisible());
    QCOMPARE(w.mnuInsert->actions(), (QList<QAction*>{w.mnuInsertPause, w.mnuInsertTextSpeed,
                                                      w.mnuInsertAnimation, w.mnuInsertReturn}));
    w.mnuInsert->close();
}

void WindowTest::previewClickFocusesTheTextBox() {
    auto& w = *f->window;
    w.lvText->setFocus();
    QTest::mouseClick(w.txtText2->viewport(), Qt::LeftButton);
    QVERIFY(!w.txtText->hasFocus());  // disabled before a ROM is open

    f->openEntries({{.text = "Hi"}});
    w.lvText->setFocus();
    QTest::mouseClick(w.txtText2->viewport(), Qt::LeftButton);
    QVERIFY(w.txtText->hasFocus());
}

void WindowTest::quitClosesTheWindow() {
    f->window->mnuQuit->trigger();
    QVERIFY(!f->window->isVisible());
    QCOMPARE(f->dialogs.saveQuestions, 0);
}

void WindowTest::builtPicturesLieBesideTheProgram() {
    for (int index = -1; index <= 7; ++index) {
        const QString path = QStringLiteral(MF_PORTRAIT_DIR "/%1.bmp").arg(index);
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QCOMPARE(picture.size(), QSize(108, 108));
    }
}

void WindowTest::clickingTheTextKeepsTheNumbersInView() {
    f->openEntries({{.text = "Hello"}, {.text = "World"}});
    QTreeView& list = *f->window->lvText;
    const QModelIndex text = list.model()->index(1, 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(text).center());
    // The view scrolls to a clicked cell once a double click is ruled out.
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    QCOMPARE(list.currentIndex().row(), 1);
    QCOMPARE(list.horizontalScrollBar()->value(), 0);
    QCOMPARE(f->window->txtText->toPlainText(), QStringLiteral("World"));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
