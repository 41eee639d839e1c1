// Find and Replace (Ctrl+H) across every entry: one hit at a time or all at
// once, never inside a tag, each as one step of Undo.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include "app/find_replace_dialog.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::Entry;
using mf::Portrait;
using mf::app::ApplyChoice;
using mf::app::UnappliedAnswer;

namespace {

// Drives Find and Replace through the real window: a test fills the dialog's fields, clicks its
// buttons, then reads the row model, the undo stack, the editor and the messages shown. These five
// entries are the shared starting text, and the expected counts and cursor positions below are
// worked out from them, so changing a letter here breaks several tests. The numbers at the right
// count from 1, as the interface does, while row() counts from 0. Entries 2 and 5 carry tags that
// contain an "a", which must never be replaced.
const std::vector<Entry> kRows{
    {.portrait = Portrait::Irvela, .text = "The cat sat."},      // 1
    {.portrait = Portrait::Tamsel, .text = "(Pause:5)A cat!"},   // 2
    {.portrait = Portrait::Irvela, .text = "Cat and catalog"},   // 3
    {.portrait = Portrait::Irvela, .text = "Nothing here"},      // 4
    {.portrait = Portrait::Tamsel, .text = "(Animation:1)cats"}  // 5
};

// Collects the text of rows 0 to 4 so that a whole result compares at once, which also catches a
// change in an entry that should have been left alone. The count is fixed to match kRows; use it
// only while those entries are open.
std::vector<std::string> texts(mf::app::frmMain& w) {
    std::vector<std::string> out;
    for (int row = 0; row < 5; ++row) {
        out.push_back(w.rows().row(row).text);
    }
    return out;
}

}  // namespace

// Holds the tests and the two helpers that open and fill the dialog. The tests count on starting
// from kRows with an empty undo stack and no dialog made yet, as several compare the stack with
// absolute counts.
class ReplaceTest : public mf::test::WindowTestCase {
    Q_OBJECT

    void prepare() override { f->openEntries(kRows); }

  private slots:
    void ctrlHOpensTheDialog();
    void replaceAll_data();
    void replaceAll();
    void replaceAllIsOneUndoStep();
    void refusedReplacementChangesNothing_data();
    void refusedReplacementChangesNothing();
    void findNextAndReplaceWalkTheHits();
    void replaceAsksAboutUnappliedText();
    void manyReplacementsAreCountedWithSeparators();

  private:
    // Opens the dialog by its shortcut, sent to the entry list, and returns the one the window
    // holds. The pointer is null until the dialog has been made, so the key must be sent before it
    // is dereferenced.
    mf::app::FindReplaceDialog& dialog() {
        QTest::keySequence(f->window->lvText, QKeySequence(QStringLiteral("Ctrl+H")));
        return *f->window->frmReplace;
    }
    // Fills both fields without pressing anything, so a test can still set options before it
    // clicks.
    void ask(mf::app::FindReplaceDialog& d, const QString& needle, const QString& replacement) {
        d.txtFindWhat->setText(needle);
        d.txtReplaceWith->setText(replacement);
    }
};

void ReplaceTest::ctrlHOpensTheDialog() {
    auto& w = *f->window;
    QVERIFY(!w.frmReplace);  // made when first needed
    // Queued before the menu item is triggered, because Find takes its text from this list. The
    // Replace dialog then has to start with the same text.
    f->dialogs.inputs << "sat";
    w.mnuFindFind->trigger();
    auto& d = dialog();
    QVERIFY(d.isVisible());
    QCOMPARE(d.windowTitle(), QStringLiteral("Find and Replace"));
    QCOMPARE(d.txtFindWhat->text(), QStringLiteral("sat"));
    QCOMPARE(d.cboLookIn->count(), 1);
    QCOMPARE(d.cboSpeaker->count(), 10);  // any, and the nine portraits
    // Nothing to look for: nothing to press.
    d.txtFindWhat->clear();
    QVERIFY(!d.cmdFindNext->isEnabled());
    QVERIFY(!d.cmdReplaceAll->isEnabled());
}

// Each row gives the options, all five texts afterwards and the exact report. For "cat" in any
// case the hits are one each in entries 1, 2 and 5 and two in entry 3 ("Cat" and "catalog"), so 5
// times in 4 entries.
void ReplaceTest::replaceAll_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<int>("speaker");  // portrait index; -2 for any
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("says");
    QTest::newRow("any case") << "cat"
                              << "dog" << false << false << -2
                              << QStringList{"The dog sat.", "(Pause:5)A dog!", "dog and dogalog",
                                             "Nothing here", "(Animation:1)dogs"}
                              << "Replaced \"cat\" 5 times in 4 entries.";
    QTest::newRow("match case") << "Cat"
                                << "Dog" << true << false << -2
                                << QStringList{"The cat sat.", "(Pause:5)A cat!", "Dog and catalog",
                                               "Nothing here", "(Animation:1)cats"}
                                << "Replaced \"Cat\" 1 time in 1 entry.";
    QTest::newRow("whole words") << "cat"
                                 << "dog" << false << true << -2
                                 << QStringList{"The dog sat.", "(Pause:5)A dog!",
                                                "dog and catalog", "Nothing here",
                                                "(Animation:1)cats"}
                                 << "Replaced \"cat\" 3 times in 3 entries.";
    // Tamsel speaks entries 2 and 5 only, so the hits in entries 1 and 3 stay.
    QTest::newRow("one speaker") << "cat"
                                 << "dog" << false << false << int(Portrait::Tamsel)
                                 << QStringList{"The cat sat.", "(Pause:5)A dog!",
                                                "Cat and catalog", "Nothing here",
                                                "(Animation:1)dogs"}
                                 << "Replaced \"cat\" 2 times in 2 entries.";
    // Case matters here, so the capital "A" in entry 2 stays. The hits are 2 in entry 1, 1 in
    // entry 2, 4 in entry 3 and 1 in entry 5, together 8. The 2 left alone are the "a" in "Pause"
    // and the second one in "Animation", which is lower case.
    QTest::newRow("never in a tag")
        << "a"
        << "o" << true << false << -2
        << QStringList{"The cot sot.", "(Pause:5)A cot!", "Cot ond cotolog", "Nothing here",
                       "(Animation:1)cots"}
        << "Replaced \"a\" 8 times in 4 entries. 2 more, inside tags or escapes, were left as "
           "they are.";
    QTest::newRow("nowhere") << "zebra"
                             << "x" << false << false << -2
                             << QStringList{"The cat sat.", "(Pause:5)A cat!", "Cat and catalog",
                                            "Nothing here", "(Animation:1)cats"}
                             << "\"zebra\" wasn't found where it can be replaced.";
}

void ReplaceTest::replaceAll() {
    QFETCH(QString, needle);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(int, speaker);
    QFETCH(QStringList, after);
    QFETCH(QString, says);
    auto& w = *f->window;
    auto& d = dialog();
    ask(d, needle, replacement);
    d.chkMatchCase->setChecked(matchCase);
    d.chkWholeWords->setChecked(wholeWords);
    // For -2 the box is left at its first state, any speaker. Other values are looked up by the
    // data stored with the item, not by position, since the list also has an item for any speaker.
    if (speaker > -2) {
        d.cboSpeaker->setCurrentIndex(d.cboSpeaker->findData(speaker));
    }
    // Taken before the click, so that the check below measures only what Replace All added.
    const int steps = w.undoStack().count();
    QTest::mouseClick(d.cmdReplaceAll, Qt::LeftButton);
    std::vector<std::string> expected;
    for (const QString& text : after) {
        expected.push_back(text.toStdString());
    }
    QCOMPARE(texts(w), expected);
    QCOMPARE(d.lblResult->text(), says);
    QCOMPARE(w.sbStatusBar->currentMessage(), says);
    // Only the report for no hits ends this way, so the expected sentence also tells whether a
    // step is due. A new wording in the table has to keep this true, or the undo check goes wrong.
    const bool changed = !says.endsWith(QStringLiteral("be replaced."));
    QCOMPARE(w.undoStack().count(), steps + (changed ? 1 : 0));
    // The result goes to the label and the status bar; a message box would interrupt for nothing.
    QVERIFY(f->dialogs.messages.isEmpty());
}

// Four entries change but share one step, so a single Undo has to bring all of them back and a
// single Redo has to change them again.
void ReplaceTest::replaceAllIsOneUndoStep() {
    auto& w = *f->window;
    auto& d = dialog();
    ask(d, QStringLiteral("cat"), QStringLiteral("dog"));
    QTest::mouseClick(d.cmdReplaceAll, Qt::LeftButton);
    QCOMPARE(w.undoStack().count(), 1);
    QCOMPARE(w.mnuEditUndo->text(), QStringLiteral("&Undo Replace in 4 entries"));
    QCOMPARE(w.rows().changedCount(), 4);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("The dog sat."));  // the editor follows
    QVERIFY(w.windowTitle().endsWith(u'*'));

    w.mnuEditUndo->trigger();
    QCOMPARE(texts(w),
             (std::vector<std::string>{"The cat sat.", "(Pause:5)A cat!", "Cat and catalog",
                                       "Nothing here", "(Animation:1)cats"}));
    // Undoing must also clear the changed state, not just restore the letters.
    QVERIFY(!w.rows().isModified());
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("The cat sat."));
    QCOMPARE(w.mnuEditRedo->text(), QStringLiteral("&Redo Replace in 4 entries"));
    w.mnuEditRedo->trigger();
    QCOMPARE(w.rows().row(2).text, std::string("dog and dogalog"));
}

// The last column is only a fragment of the message, so the rest of the wording can change freely.
// The first three replacements would disturb the tag or escape syntax of the text around them; the
// last holds a character the game text has no way to store.
void ReplaceTest::refusedReplacementChangesNothing_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("says");
    QTest::newRow("makes a tag") << "cat"
                                 << "(Pause:9)"
                                 << "parenthesis";
    QTest::newRow("ends one") << "cat"
                              << ")"
                              << "parenthesis";
    QTest::newRow("half an escape") << "cat"
                                    << "{3A"
                                    << "brace";
    QTest::newRow("not storable") << "cat"
                                  << "\u20AC"
                                  << "cannot store";
}

void ReplaceTest::refusedReplacementChangesNothing() {
    QFETCH(QString, needle);
    QFETCH(QString, replacement);
    QFETCH(QString, says);
    auto& w = *f->window;
    auto& d = dialog();
    ask(d, needle, replacement);
    // Both buttons have to refuse, each with its own message, which gives the 2 expected below.
    // Replace All is clicked first, so the first message is the one it gave.
    for (QPushButton* button : {d.cmdReplaceAll, d.cmdReplace}) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(f->dialogs.messages.size(), 2);
    QCOMPARE(f->dialogs.messages.first().title, QStringLiteral("Replace"));
    QVERIFY2(f->dialogs.messages.first().text.contains(says),
             qPrintable(f->dialogs.messages.first().text));
    QCOMPARE(w.undoStack().count(), 0);
    QVERIFY(!w.rows().isModified());
}

// Find Next selects the hit in the text box; Replace replaces the hit shown
// and goes on to the next. A hit inside a tag is never one.
void ReplaceTest::findNextAndReplaceWalkTheHits() {
    auto& w = *f->window;
    auto& d = dialog();
    ask(d, QStringLiteral("a"), QStringLiteral("o"));
    // Without this the capital "A" at position 9 of entry 2 would be a hit as well, and the
    // positions below would not hold.
    d.chkMatchCase->setChecked(true);
    QList<QPair<int, int>> hits;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(d.cmdFindNext, Qt::LeftButton);
        // Rows count from 0 and positions are offsets in the text box: in "The cat sat." the two
        // hits are at 5 and 9.
        hits << qMakePair(f->selectedRow(), w.txtText->textCursor().selectionStart());
        QCOMPARE(w.txtText->textCursor().selectedText(), QStringLiteral("a"));
    }
    // In entry 1 "cat" and "sat", in entry 2 "cat" but not the "a" of its
    // "(Pause:5)", then entry 3.
    QCOMPARE(hits, (QList<QPair<int, int>>{{0, 5}, {0, 9}, {1, 12}, {2, 1}}));

    // The fourth Find Next left the "a" of "Cat" selected, so this click replaces that one and
    // moves on.
    QTest::mouseClick(d.cmdReplace, Qt::LeftButton);
    QCOMPARE(w.rows().row(2).text, std::string("Cot and catalog"));
    QCOMPARE(w.mnuEditUndo->text(), QStringLiteral("&Undo Replace in Entry 3"));
    QCOMPARE(f->selectedRow(), 2);
    QCOMPARE(w.txtText->textCursor().selectionStart(), 4);  // the next, in "and"
    QTest::mouseClick(d.cmdReplace, Qt::LeftButton);
    QCOMPARE(w.rows().row(2).text, std::string("Cot ond catalog"));
    // Unlike Replace All, each single replacement is a step of its own.
    QCOMPARE(w.undoStack().count(), 2);

    // Past the last hit it goes on from the first entry.
    for (int i = 0; i < 3; ++i) {
        // The second Replace moved on to the first "a" of "catalog". These three clicks reach its
        // second "a", then "cats" in entry 5, then entry 1 again.
        QTest::mouseClick(d.cmdFindNext, Qt::LeftButton);
    }
    QCOMPARE(f->selectedRow(), 0);
    QVERIFY2(d.lblResult->text().contains("went on from the first"),
             qPrintable(d.lblResult->text()));
}

void ReplaceTest::replaceAsksAboutUnappliedText() {
    auto& w = *f->window;
    // Typed but not applied, so the row still holds the old text while the editor shows the new.
    f->typeText("The cat typed");
    auto& d = dialog();
    ask(d, QStringLiteral("cat"), QStringLiteral("dog"));
    // Answers are used in order: the first click is cancelled, the second applies the typed text.
    f->dialogs.unappliedAnswers << UnappliedAnswer{ApplyChoice::Cancel}
                                << UnappliedAnswer{ApplyChoice::Apply};
    QTest::mouseClick(d.cmdReplaceAll, Qt::LeftButton);
    // Cancel stops the whole replacement, in the other entries too, and keeps what was typed in
    // the editor.
    QCOMPARE(w.undoStack().count(), 0);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("The cat typed"));
    QTest::mouseClick(d.cmdReplaceAll, Qt::LeftButton);
    QCOMPARE(f->dialogs.unappliedAsked.size(), 2);
    // Shows that the typed text was applied before the search ran: "The cat typed" became "The dog
    // typed", not "The dog sat."
    QCOMPARE(w.rows().row(0).text, std::string("The dog typed"));
    QCOMPARE(w.undoStack().count(), 2);  // the Apply, then the replace
}

void ReplaceTest::manyReplacementsAreCountedWithSeparators() {
    auto& w = *f->window;
    // Opens other entries in place of kRows. With three hits in each of 512 entries the total is
    // 1,536, large enough to need a separator, while the entry count stays below a thousand and
    // has none.
    f->openEntries(std::vector<Entry>(512, {.text = "aaa"}), "many.smc");
    auto& d = dialog();
    ask(d, QStringLiteral("a"), QStringLiteral("b"));
    QTest::mouseClick(d.cmdReplaceAll, Qt::LeftButton);
    QCOMPARE(d.lblResult->text(), QStringLiteral("Replaced \"a\" 1,536 times in 512 entries."));
    QCOMPARE(w.mnuEditUndo->text(), QStringLiteral("&Undo Replace in 512 entries"));
    // The last row, to show that the replacement ran to the end of the list.
    QCOMPARE(w.rows().row(511).text, std::string("bbb"));
}

QTEST_MAIN(ReplaceTest)
#include "replace_test.moc"
