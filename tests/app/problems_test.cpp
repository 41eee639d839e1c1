// "Find Next Problem" (F4): the next row that lint finds fault with, and
// what is wrong with it in the status bar.

#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::Entry;
using mf::app::MessageIcon;

namespace {

// Rows 1, 2, 6 and 501 have problems as loaded, row 6 two of them; row 4
// gets one by "Apply", since a ROM holds no character without a glyph.
std::vector<Entry> rows() {
    std::vector<Entry> entries(501, {.text = "Fine"});
    entries[0].text = "abcdefghijklmnopqrstu";                        // 21 characters
    entries[1].text = "aaaaaaaaaaaaaaaaaaaaaaa";                      // 23
    entries[5].text = "aaaaaaaaaaaaaaaaaaaaaaaaa(return)b(return)c";  // 25, and a third line
    entries[500].text = "Far(return)down(return)here";                // a third line
    return entries;
}

const QString kNoGlyph = QStringLiteral("a-b");

}  // namespace

class ProblemsTest : public mf::test::WindowTestCase {
    Q_OBJECT

    void prepare() override {
        f->openEntries(rows());
        f->apply(3, kNoGlyph);
        f->clickRow(0);
    }

  private slots:
    void goesToTheNextProblem_data();
    void goesToTheNextProblem();
    void walksEveryProblemToTheEnd();
    void onlyAppliedTextCounts();
    void messageGoesWithItsRow();

  private:
    void select(int row) {
        if (row < 0) {
            f->window->lvText->selectionModel()->clearSelection();
        } else {
            f->clickRow(row);
        }
    }
    QString status() const { return f->window->sbStatusBar->currentMessage(); }
};

void ProblemsTest::goesToTheNextProblem_data() {
    QTest::addColumn<int>("from");  // the selected row, 0-based; -1: none
    QTest::addColumn<int>("hit");   // -1: none left
    QTest::addColumn<QString>("says");
    QTest::newRow("no row selected: from the first")
        << -1 << 0 << "Entry 1: line 1 has 21 columns; \"u\" is beyond the 20th";
    QTest::newRow("the selected row is skipped")
        << 0 << 1 << "Entry 2: line 1 has 23 columns; \"aaa\" is beyond the 20th";
    QTest::newRow("rows without problems are passed")
        << 1 << 3 << "Entry 4: \"-\" (first at position 2) has no glyph in the game";
    // Past the last problem it goes on from the first row.
    QTest::newRow("no problem behind the last")
        << 500 << 0 << "From the first entry again: Entry 1: line 1";
    QTest::newRow("the last row selected")
        << 510 << 0 << "From the first entry again: Entry 1: line 1";
}

void ProblemsTest::goesToTheNextProblem() {
    QFETCH(int, from);
    QFETCH(int, hit);
    QFETCH(QString, says);
    auto& w = *f->window;
    select(from);
    QTest::keyClick(w.lvText, Qt::Key_F4);
    if (hit < 0) {
        QCOMPARE(f->dialogs.messages.size(), 1);
        const auto& message = f->dialogs.messages.first();
        QCOMPARE(message.icon, MessageIcon::Information);
        QCOMPARE(message.title, QStringLiteral("Find"));
        QCOMPARE(message.text, QStringLiteral("No more problems."));
        QCOMPARE(f->selectedRow(), from);
        return;
    }
    QVERIFY(f->dialogs.messages.isEmpty());
    QCOMPARE(f->selectedRow(), hit);
    QCOMPARE(w.txtText->toPlainText(),
             hit == 3 ? kNoGlyph : QString::fromStdString(rows()[hit].text));
    QVERIFY2(status().startsWith(says), qPrintable(status()));
}

void ProblemsTest::walksEveryProblemToTheEnd() {
    auto& w = *f->window;
    QCOMPARE(f->selectedRow(), 0);
    const QList<int> hits{1, 3, 5, 500};
    for (const int hit : hits) {
        w.mnuFindNextProblem->trigger();
        QCOMPARE(f->selectedRow(), hit);
        const QRect shown = w.lvText->visualRect(w.lvText->model()->index(hit, 0));
        QVERIFY(w.lvText->viewport()->rect().contains(shown));
    }
    QVERIFY(f->dialogs.messages.isEmpty());
    // and on from the top
    w.mnuFindNextProblem->trigger();
    QCOMPARE(f->selectedRow(), 0);
    QVERIFY(f->dialogs.messages.isEmpty());
}

void ProblemsTest::onlyAppliedTextCounts() {
    auto& w = *f->window;
    const QString longLine = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    f->clickRow(2);
    f->typeText(longLine);
    QVERIFY(w.txtText->hasFocus());
    // The text is not applied yet: dropped, it does not count.
    f->dialogs.unappliedAnswers << mf::app::UnappliedAnswer{mf::app::ApplyChoice::Discard};
    QTest::keyClick(w.txtText, Qt::Key_F4);
    QCOMPARE(f->selectedRow(), 3);

    f->clickRow(2);
    f->typeText(longLine);
    f->clickApply();
    f->clickRow(1);
    QTest::keyClick(w.lvText, Qt::Key_F4);
    QCOMPARE(f->selectedRow(), 2);
    QVERIFY2(status().startsWith("Entry 3: line 1 has 26 columns"), qPrintable(status()));
    QVERIFY2(!status().contains("more"), qPrintable(status()));

    // A text that cannot be encoded is never applied: Apply says why.
    f->clickRow(2);
    f->typeText("(Pause:abc)");
    f->clickApply();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QVERIFY2(f->dialogs.messages.first().text.contains("(Pause:abc)"),
             qPrintable(f->dialogs.messages.first().text));
    QCOMPARE(w.rows().row(2).text, longLine.toStdString());
    f->dialogs.unappliedAnswers << mf::app::UnappliedAnswer{mf::app::ApplyChoice::Discard};

    // Several problems: the first, and how many more.
    f->clickRow(4);
    QTest::keyClick(w.lvText, Qt::Key_F4);
    QCOMPARE(f->selectedRow(), 5);
    QVERIFY2(status().endsWith(" (+1 more)"), qPrintable(status()));
    // The whole list is the status bar's tooltip, one problem a line.
    const QString all = f->window->sbStatusBar->toolTip();
    QVERIFY2(all.startsWith(status() + u'\n'), qPrintable(all));
    QCOMPARE(all.count(u'\n'), 2);
}

void ProblemsTest::messageGoesWithItsRow() {
    auto& w = *f->window;
    QTest::keyClick(w.lvText, Qt::Key_F4);
    QVERIFY(!status().isEmpty());
    f->typeText("Edited");  // the same row
    QVERIFY(!status().isEmpty());
    f->dialogs.unappliedAnswers << mf::app::UnappliedAnswer{mf::app::ApplyChoice::Discard};
    f->clickRow(2);
    QVERIFY(status().isEmpty());
}

QTEST_MAIN(ProblemsTest)
#include "problems_test.moc"
