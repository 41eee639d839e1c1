// Rows changed since the last load or save, and Undo and Redo of "Apply"
// and of an import.

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

#include "app/capacity_panel.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::Colour;
using mf::Entry;
using mf::app::ApplyChoice;
using mf::app::SaveChoice;
using mf::app::UnappliedAnswer;
using mf::test::qpath;

namespace {

// Three uncoloured rows that prepare() loads, the starting point for checking changed rows, Undo
// and Redo. The tests apply texts or import a script, each putting one step on the window's undo
// stack, then move along it by key or menu and compare rows, editor and selection. Two things are
// kept apart: the text at the last load or save decides what is bold, and the stack decides what
// can be undone. These texts recur in the expected values and the imported scripts, so a change
// here has to be made there too.
const std::vector<Entry> kRows{{.colour = Colour::No, .text = "One"},
                               {.colour = Colour::No, .text = "Two"},
                               {.colour = Colour::No, .text = "Three"}};

}  // namespace

// The tests use the loaded rows straight away, so they depend on prepare() having run before each
// of them.
class UndoTest : public mf::test::WindowTestCase {
    Q_OBJECT

    void prepare() override { f->openEntries(kRows); }

  private slots:
    void changedRowsAreBoldWithTheLoadedText();
    void savedRowsAreNoLongerChanged();
    void undoAndRedoApply_data();
    void undoAndRedoApply();
    void undoAndRedoImport();
    void textBoxKeepsItsOwnUndo_data();
    void textBoxKeepsItsOwnUndo();
    void aLoadForgetsTheSteps();
    void undoAndRedoNameTheirStep();
    void undoAsksAboutUnappliedText_data();
    void undoAsksAboutUnappliedText();

  private:
    mf::app::frmMain& w() { return *f->window; }
    // If the model returns nothing for the role, value<QFont>() gives a default font, so a row
    // without a font of its own counts as not bold.
    bool bold(int row, int column) {
        return w().rows().index(row, column).data(Qt::FontRole).value<QFont>().bold();
    }
    // A missing tooltip and an empty one both come back as an empty string.
    QString tip(int row, int column) {
        return w().rows().index(row, column).data(Qt::ToolTipRole).toString();
    }
};

// Bold covers every column of a changed row, while the tooltip with the old text is expected on
// the Text column and not on Number.
void UndoTest::changedRowsAreBoldWithTheLoadedText() {
    f->apply(1, "Deux");
    for (int column = 0; column < mf::app::RowModel::ColumnCount; ++column) {
        QVERIFY(bold(1, column));
        QVERIFY(!bold(0, column));
    }
    QCOMPARE(tip(1, mf::app::RowModel::Text), QStringLiteral("As loaded: Two"));
    QVERIFY(tip(1, mf::app::RowModel::Number).isEmpty());
    QVERIFY(tip(0, mf::app::RowModel::Text).isEmpty());

    // Only the loaded text counts: a row edited back is no longer changed.
    f->apply(1, "Zwei");
    QCOMPARE(tip(1, mf::app::RowModel::Text), QStringLiteral("As loaded: Two"));
    f->apply(1, "Two");
    QVERIFY(!bold(1, 0));
    // Three Applies were made, yet the text equals the loaded one again, so the rows count as
    // unmodified.
    QVERIFY(!w().rows().isModified());
}

// Saving moves the baseline: later edits are compared with "Deux", and the tooltip then says "As
// saved" instead of "As loaded".
void UndoTest::savedRowsAreNoLongerChanged() {
    f->apply(1, "Deux");
    f->press("Ctrl+S");
    QVERIFY(!bold(1, 0));
    QVERIFY(tip(1, mf::app::RowModel::Text).isEmpty());
    f->apply(1, "Zwei");
    QVERIFY(bold(1, 0));
    QCOMPARE(tip(1, mf::app::RowModel::Text), QStringLiteral("As saved: Deux"));
}

// Both keys have to redo, though the menu shows Ctrl+Shift+Z as its shortcut.
void UndoTest::undoAndRedoApply_data() {
    QTest::addColumn<QString>("redo");
    QTest::newRow("Ctrl+Shift+Z") << "Ctrl+Shift+Z";
    QTest::newRow("Ctrl+Y") << "Ctrl+Y";
}

void UndoTest::undoAndRedoApply() {
    QFETCH(QString, redo);
    QVERIFY(!w().mnuEditUndo->isEnabled());
    f->apply(1, "Deux");
    f->apply(2, "Trois");
    QVERIFY(w().mnuEditUndo->isEnabled());
    QVERIFY(!w().mnuEditRedo->isEnabled());
    // Kept so that the byte count after both redos can be compared with the one after both
    // Applies.
    const QString applied = w().sbPanel3->text();
    // Leaves the changed rows, so that finding row 2 selected after Ctrl+Z shows that the undo
    // moved the selection.
    f->clickRow(0);

    f->press("Ctrl+Z");
    QCOMPARE(w().rows().row(2).text, std::string("Three"));
    QCOMPARE(w().rows().row(1).text, std::string("Deux"));
    // The editor shows the row that went back.
    QCOMPARE(f->selectedRow(), 2);
    QCOMPARE(w().txtText->toPlainText(), QStringLiteral("Three"));
    QVERIFY(w().mnuEditRedo->isEnabled());

    f->press("Ctrl+Z");
    QCOMPARE(w().rows().row(1).text, std::string("Two"));
    QCOMPARE(w().txtText->toPlainText(), QStringLiteral("Two"));
    QVERIFY(!w().rows().isModified());
    QVERIFY(!bold(1, 0));
    // Each of the three texts costs its length plus three: 3 + 3 for One and for Two, 5 + 3 for
    // Three.
    QCOMPARE(w().sbPanel3->text(), QStringLiteral("Used 529 of 28,095 bytes"));  // 6 + 6 + 8 + 509
    QVERIFY(!w().mnuEditUndo->isEnabled());

    // qPrintable() points into a temporary that ends with the statement, so it is called afresh
    // for each press.
    f->press(qPrintable(redo));
    f->press(qPrintable(redo));
    QCOMPARE(w().rows().row(1).text, std::string("Deux"));
    QCOMPARE(w().rows().row(2).text, std::string("Trois"));
    QCOMPARE(f->selectedRow(), 2);
    QCOMPARE(w().txtText->toPlainText(), QStringLiteral("Trois"));
    QCOMPARE(w().sbPanel3->text(), applied);
    QVERIFY(w().rows().isModified());
    QVERIFY(!w().mnuEditRedo->isEnabled());

    // The menu items do the same.
    w().mnuEditUndo->trigger();
    QCOMPARE(w().rows().row(2).text, std::string("Three"));
    w().mnuEditRedo->trigger();
    QCOMPARE(w().rows().row(2).text, std::string("Trois"));
}

// The script counts entries from 1, so its lines change rows 0 and 2. Row 1 holds an earlier Apply
// that both the import and its undo must leave alone.
void UndoTest::undoAndRedoImport() {
    const auto script = f->temp / "script.csv";
    QFile file(qpath(script));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("number,original,translation\r\n1,One,Un\r\n3,Three,Trois\r\n");
    // Closing flushes the text to disk before the import opens the file by its path.
    file.close();
    f->apply(1, "Deux");
    f->clickRow(0);
    f->importScript(script);
    QVERIFY(f->dialogs.messages.isEmpty());
    QCOMPARE(w().rows().row(0).text, std::string("Un"));
    // Row 0 is the selected one, so the import also has to refresh the editor.
    QCOMPARE(w().txtText->toPlainText(), QStringLiteral("Un"));
    // One step for the Apply and one for both imported rows together.
    QCOMPARE(w().undoStack().count(), 2);

    // One step takes back the whole import, and only the import.
    f->press("Ctrl+Z");
    QCOMPARE(w().rows().row(0).text, std::string("One"));
    QCOMPARE(w().rows().row(1).text, std::string("Deux"));
    QCOMPARE(w().rows().row(2).text, std::string("Three"));
    QCOMPARE(w().txtText->toPlainText(), QStringLiteral("One"));
    QVERIFY(!bold(0, 0));

    f->press("Ctrl+Shift+Z");
    QCOMPARE(w().rows().row(0).text, std::string("Un"));
    QCOMPARE(w().rows().row(2).text, std::string("Trois"));
    QCOMPARE(w().txtText->toPlainText(), QStringLiteral("Un"));
    QVERIFY(bold(2, 0));
}

void UndoTest::textBoxKeepsItsOwnUndo_data() {
    QTest::addColumn<QString>("redo");
    QTest::newRow("Ctrl+Shift+Z") << "Ctrl+Shift+Z";
    QTest::newRow("Ctrl+Y") << "Ctrl+Y";
}

// The box and the window each keep an undo history on the same keys. With the focus in the box its
// own history answers; a stack index that stays at 1 shows that the Apply was not touched.
void UndoTest::textBoxKeepsItsOwnUndo() {
    QFETCH(QString, redo);
    f->apply(1, "Deux");
    auto& box = *w().txtText;
    box.setFocus();
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, "XY");
    QCOMPARE(box.toPlainText(), QStringLiteral("DeuxXY"));

    QTest::keySequence(&box, QKeySequence(QStringLiteral("Ctrl+Z")));
    // How much typing one undo removes is left to the box, so only a difference is required here;
    // one redo must then restore all of it.
    QVERIFY(box.toPlainText() != QStringLiteral("DeuxXY"));  // the typing went
    QCOMPARE(w().rows().row(1).text, std::string("Deux"));   // the Apply stays
    QCOMPARE(w().undoStack().index(), 1);
    QCOMPARE(QApplication::focusWidget(), &box);

    QTest::keySequence(&box, QKeySequence(redo));
    QCOMPARE(box.toPlainText(), QStringLiteral("DeuxXY"));
    QCOMPARE(w().undoStack().index(), 1);

    // With nothing of its own to undo, the box still keeps the key.
    f->clickRow(1);
    box.setFocus();
    QTest::keySequence(&box, QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(w().rows().row(1).text, std::string("Deux"));
    QCOMPARE(w().undoStack().index(), 1);
}

// The Apply was never saved, so the file still holds "Two". The changed row would bring up the
// save question, which is answered in advance with Discard.
void UndoTest::aLoadForgetsTheSteps() {
    const auto path = f->temp / "game.smc";
    f->apply(1, "Deux");
    f->dialogs.saveChoices << SaveChoice::Discard;
    f->open(path);
    QCOMPARE(w().rows().row(1).text, std::string("Two"));
    QCOMPARE(w().undoStack().count(), 0);
    QVERIFY(!w().mnuEditUndo->isEnabled());
    f->press("Ctrl+Z");
    QCOMPARE(w().rows().row(1).text, std::string("Two"));
}

// Menu texts count entries from 1, so row 2 is Entry 3. Undo names the last step done, Redo the
// last one undone.
void UndoTest::undoAndRedoNameTheirStep() {
    QCOMPARE(w().mnuEditUndo->text(), QStringLiteral("&Undo"));
    QCOMPARE(w().mnuEditRedo->text(), QStringLiteral("&Redo"));
    f->apply(1, "Deux");
    f->apply(2, "Trois");
    QCOMPARE(w().mnuEditUndo->text(), QStringLiteral("&Undo Apply to Entry 3"));
    f->press("Ctrl+Z");
    QCOMPARE(w().mnuEditUndo->text(), QStringLiteral("&Undo Apply to Entry 2"));
    QCOMPARE(w().mnuEditRedo->text(), QStringLiteral("&Redo Apply to Entry 3"));
    f->press("Ctrl+Z");
    QCOMPARE(w().mnuEditUndo->text(), QStringLiteral("&Undo"));
    QCOMPARE(w().mnuEditRedo->text(), QStringLiteral("&Redo Apply to Entry 2"));

    const auto script = f->temp / "script.csv";
    QFile file(qpath(script));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("number,original,translation\r\n1,One,Un\r\n");
    file.close();
    f->importScript(script);
    // The step is named after the file without its folder. Pushing it also drops the two undone
    // Applies, so Redo has nothing left to name.
    QCOMPARE(w().mnuEditUndo->text(), QStringLiteral("&Undo Import script.csv"));
    QCOMPARE(w().mnuEditRedo->text(), QStringLiteral("&Redo"));
}

// Undo and Redo refill the editor; its unapplied text is kept or dropped
// first, never applied, since that step would be the one undone.
void UndoTest::undoAsksAboutUnappliedText_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<ApplyChoice>("choice");
    for (const char* keys : {"Ctrl+Z", "Ctrl+Y"}) {
        QTest::addRow("%s, Discard", keys) << keys << ApplyChoice::Discard;
        QTest::addRow("%s, Cancel", keys) << keys << ApplyChoice::Cancel;
        QTest::addRow("%s, Apply refused", keys) << keys << ApplyChoice::Apply;
    }
}

void UndoTest::undoAsksAboutUnappliedText() {
    QFETCH(QString, keys);
    QFETCH(ApplyChoice, choice);
    const bool redo = keys == u"Ctrl+Y";
    f->apply(1, "Deux");
    if (redo) {
        // Redo needs an undone step, and it has to be undone before the typing, or this Ctrl+Z
        // would meet the unapplied text itself.
        f->press("Ctrl+Z");
    }
    f->clickRow(0);
    f->typeText("Unapplied");
    // This is 1 for Ctrl+Z and 0 for Ctrl+Y; Discard lets the step run and takes it to 0 or 1.
    const int index = w().undoStack().index();

    f->dialogs.unappliedAnswers << UnappliedAnswer{choice};
    f->press(qPrintable(keys));
    QCOMPARE(f->dialogs.unappliedAsked.size(), 1);
    // Applying is not on offer here, so an answer of Apply must end like Cancel: no step is taken
    // and the typed text stays.
    QVERIFY(!f->dialogs.unappliedAsked.first().canApply);
    QCOMPARE(w().rows().row(0).text, std::string("One"));
    if (choice == ApplyChoice::Discard) {
        QCOMPARE(w().undoStack().index(), redo ? index + 1 : index - 1);
        QCOMPARE(w().rows().row(1).text, std::string(redo ? "Deux" : "Two"));
        // The step changed row 1, so the selection leaves row 0, where the text was typed.
        QCOMPARE(f->selectedRow(), 1);
    } else {
        QCOMPARE(w().undoStack().index(), index);
        QCOMPARE(w().txtText->toPlainText(), QStringLiteral("Unapplied"));
    }
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
