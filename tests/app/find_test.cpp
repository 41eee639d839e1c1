// "Find" and "Find Next" over the rows' visible text.

#include <QTest>
#include <QTreeView>

#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::Entry;
using mf::app::MessageIcon;

namespace {

// Drives the window's search by menu action and by key, then checks the selected row, the text
// box, the status bar and the message boxes. Replies to the dialogs are queued in f->dialogs
// before the action, because the search asks for its text while the action runs; with none queued,
// the prompt counts as cancelled. All tests but the last search these rows, so their order and
// wording decide the expected hits. The numbers beside them count from 1, the tests' indices from
// 0.
const std::vector<Entry> kRows{
    {.text = "Hello there"},          // 1
    {.text = "(Pause:5)Hi"},          // 2
    {.text = "Press Pause to rest"},  // 3
    {.text = "end(return)start"},     // 4
    {.text = "A sign{3A}here"},       // 5
    {.text = "hello again"},          // 6
};

}  // namespace

class FindTest : public mf::test::WindowTestCase {
    Q_OBJECT

    void prepare() override { f->openEntries(kRows); }

  private slots:
    void findNext_data();
    void findNext();
    void findAsksAndShowsTheHit();
    void cancelledFindSearchesNothing();
    void findNextWalksFromHitToHit();
    void withoutASelectionTheSearchStartsAtTheTop();
    void theLastRowIsSearched();
};

void FindTest::findNext_data() {
    QTest::addColumn<int>("from");  // the selected row, 0-based
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("hit");  // -1: not found
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<QString>("selected");  // the hit as the text box shows it selected
    QTest::newRow("case does not matter") << 0 << "HELLO" << 5 << false << "hello";
    QTest::newRow("the selected row is skipped") << 0 << "hello" << 5 << false << "hello";
    // Row 1 has "Pause" only inside its tag, so the search passes it and stops at row 2, where the
    // word is plain text.
    QTest::newRow("tags never match") << 0 << "pause" << 2 << false << "Pause";
    // The needle has a space where row 3 has (return); the selection still covers the whole tag,
    // since the box shows tags as typed.
    QTest::newRow("a line break matches a space")
        << 0 << "end start" << 3 << false << "end(return)start";
    QTest::newRow("escapes show as typed") << 0 << "{3A}" << 4 << false << "{3A}";
    QTest::newRow("a hit across a tag takes it") << 0 << "hi" << 1 << false << "Hi";
    QTest::newRow("wraps to the top") << 5 << "hello" << 0 << true << "Hello";
    QTest::newRow("only above the selection") << 3 << "Hi" << 1 << true << "Hi";
    // The selected row is tried last: from row 3 the search passes 4 and 5, goes on through 0 to
    // 2, and only then finds "start" in row 3 itself, which counts as wrapped.
    QTest::newRow("only in the selected row") << 3 << "start" << 3 << true << "start";
    QTest::newRow("nowhere") << 0 << "abc" << -1 << false << "";
    QTest::newRow("text the ROM cannot hold") << 0 << "\u20AC" << -1 << false << "";
}

void FindTest::findNext() {
    QFETCH(int, from);
    QFETCH(QString, needle);
    QFETCH(int, hit);
    QFETCH(bool, wrapped);
    QFETCH(QString, selected);
    f->clickRow(from);
    f->dialogs.inputs << needle;
    f->window->mnuFindFind->trigger();
    QCOMPARE(f->window->findText(), needle);
    const QString status = f->window->sbStatusBar->currentMessage();
    if (hit < 0) {
        QCOMPARE(f->dialogs.messages.size(), 1);
        const auto& message = f->dialogs.messages.first();
        QCOMPARE(message.title, QStringLiteral("Find"));
        QCOMPARE(message.text, "'" + needle + "' wasn't found.");
        QCOMPARE(message.icon, MessageIcon::Information);
        QCOMPARE(f->selectedRow(), from);
    } else {
        QVERIFY(f->dialogs.messages.isEmpty());
        QCOMPARE(f->selectedRow(), hit);
        QCOMPARE(f->window->txtText->textCursor().selectedText(), selected);
    }
    // Checked for misses too: a search that finds nothing must not claim a hit after going on from
    // the first row.
    QCOMPARE(status.contains("went on from the first"), wrapped);
}

void FindTest::findAsksAndShowsTheHit() {
    auto& w = *f->window;
    f->typeText("Unapplied");
    // Moving to the hit would drop the typed text, so the window asks first; Discard lets the
    // search go on.
    f->dialogs.unappliedAnswers << mf::app::UnappliedAnswer{mf::app::ApplyChoice::Discard};
    f->dialogs.inputs << "again";
    QTest::keyClick(w.lvText, Qt::Key_F2);
    QCOMPARE(f->dialogs.asked.size(), 1);
    QCOMPARE(f->dialogs.asked[0].prompt, QStringLiteral("Please enter the text to search for:"));
    QVERIFY(f->dialogs.asked[0].title.isEmpty());
    QVERIFY(f->dialogs.asked[0].answer.isEmpty());
    QCOMPARE(f->selectedRow(), 5);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("hello again"));
    const QRect shown = w.lvText->visualRect(w.lvText->model()->index(5, 0));
    QVERIFY(w.lvText->viewport()->rect().contains(shown));
}

void FindTest::cancelledFindSearchesNothing() {
    // The miss leaves "abc" as the search text, so the cancel below has something to clear.
    f->dialogs.inputs << "abc";
    QTest::keyClick(f->window->lvText, Qt::Key_F2);
    QCOMPARE(f->dialogs.messages.size(), 1);

    QTest::keyClick(f->window->lvText, Qt::Key_F2);  // cancelled
    QVERIFY(f->window->findText().isEmpty());
    // With no search text left F3 does nothing; searching for "abc" again would add a second
    // message.
    QTest::keyClick(f->window->lvText, Qt::Key_F3);
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->selectedRow(), 0);
}

void FindTest::findNextWalksFromHitToHit() {
    f->dialogs.inputs << "e";
    QTest::keyClick(f->window->lvText, Qt::Key_F2);
    QList<int> hits{f->selectedRow()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(f->window->lvText, Qt::Key_F3);
        hits << f->selectedRow();
    }
    // Past the last hit it goes on from the top, and says so.
    QCOMPARE(hits, (QList<int>{2, 3, 4, 5, 0}));
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY2(f->window->sbStatusBar->currentMessage().contains("went on from the first"),
             qPrintable(f->window->sbStatusBar->currentMessage()));
    QTest::keyClick(f->window->lvText, Qt::Key_F3);
    QCOMPARE(f->selectedRow(), 2);
}

void FindTest::withoutASelectionTheSearchStartsAtTheTop() {
    // With row 0 selected "hello" would hit row 5; without a selection row 0 itself is tried
    // first.
    f->window->lvText->selectionModel()->clearSelection();
    f->dialogs.inputs << "hello";
    f->window->mnuFindFind->trigger();
    QCOMPARE(f->selectedRow(), 0);
    QCOMPARE(f->window->txtText->toPlainText(), QStringLiteral("Hello there"));
}

void FindTest::theLastRowIsSearched() {
    // The 511 fillers put the only match at index 511, so a search that stopped one row early
    // would miss it.
    std::vector<Entry> rows(511, {.text = "x"});
    rows.push_back({.text = "The last one"});
    f->openEntries(rows, "full.smc");
    f->dialogs.inputs << "last";
    f->window->mnuFindFind->trigger();
    QCOMPARE(f->selectedRow(), 511);
}

QTEST_MAIN(FindTest)
#include "find_test.moc"
