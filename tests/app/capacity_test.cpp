// The status bar's third panel: the script's size against the block, with
// the editor's unapplied text counted in place of its row.

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

#include "app/capacity_panel.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"
#include "rom/layout.h"

using mf::Colour;
using mf::test::Bytes;
using mf::test::le16;
using mf::test::read_file;

namespace {

// Checks that the byte count in the panel agrees with what "Apply" puts in the row and what Ctrl+S
// writes to the file. The tests open a small ROM through the fixture, change the text, portrait or
// colour in the editor and read the panel; two of them go on to save and measure the saved file
// from its pointer table. The expected counts include the FF that ends a string, so 511 empty
// strings cost 511 bytes.
bool red(const QLabel& panel) {
    return panel.palette().color(QPalette::WindowText) == QColor(Qt::red);
}

// arg() inserts plain digits without a thousands comma, so this fits counts below 1,000; the rows
// near the limit spell their text out.
QString used(int bytes) {
    return QStringLiteral("Used %1 of 28,095 bytes").arg(bytes);
}

// The bytes the script takes in a saved file: up to the end of its last
// string, which is empty.
int script_used(const Bytes& rom) {
    // The table holds 512 pointers of 2 bytes, so the strings begin 1024 bytes after its start,
    // where the pointers count from. With "Ab" and 511 empty strings the last one starts at 1024 +
    // 3 + 510 = 1537, and 1537 - 1024 + 1 for its own FF gives 514.
    return static_cast<int>(le16(rom, mf::kPointerTableOffset + 2 * 511)) - 1024 + 1;
}

}  // namespace

class CapacityTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void emptyBeforeALoad();
    // Qt Test runs the _data slot first and then the test once per row, with init() before each
    // run, so no row sees the edits of another.
    void atUnderAndOverTheLimit_data();
    void atUnderAndOverTheLimit();
    void editorCountsInPlaceOfItsRow_data();
    void editorCountsInPlaceOfItsRow();
    void appliedRowsAreCountedOnce();
    void applyWritesWhatThePanelCounted_data();
    void applyWritesWhatThePanelCounted();

  private:
    QString panel() const { return f->window->sbPanel3->text(); }
    // Turns the text of a data row into an edit on the real controls. A string that matches no
    // branch edits nothing, which the "nothing edited" rows rely on.
    void change(const QString& how) {
        auto& w = *f->window;
        if (how.startsWith("type ")) {
            f->typeText(how.mid(5));
        } else if (how.startsWith("paste ")) {
            f->pasteText(how.mid(6));
        } else if (how == "portrait") {
            w.hsPortrait->setFocus();
            QTest::keyClick(w.hsPortrait, Qt::Key_Right);  // None to Irvela
        } else if (how == "coloured") {
            w.chkColoured->setFocus();
            // Space flips the box, so the same word ticks it on a row without colour and clears it
            // on a coloured one.
            QTest::keyClick(w.chkColoured, Qt::Key_Space);
        }
    }
};

void CapacityTest::emptyBeforeALoad() {
    QVERIFY(panel().isEmpty());
}

void CapacityTest::atUnderAndOverTheLimit_data() {
    QTest::addColumn<int>("delta");  // bytes from the block's 28,095
    QTest::addColumn<QString>("shown");
    QTest::newRow("a byte under") << -1 << "Used 28,094 of 28,095 bytes";
    QTest::newRow("at the limit") << 0 << "Used 28,095 of 28,095 bytes";
    QTest::newRow("a byte over") << 1 << "Used 28,096 of 28,095 bytes, 1 byte over";
    QTest::newRow("12 bytes over") << 12 << "Used 28,107 of 28,095 bytes, 12 bytes over";
}

void CapacityTest::atUnderAndOverTheLimit() {
    QFETCH(int, delta);
    QFETCH(QString, shown);
    auto& w = *f->window;
    const auto path = f->openEntries({{.text = "Ab"}});
    QCOMPARE(panel(), used(514));  // Ab FF, then FF 511 times
    QVERIFY(!red(*w.sbPanel3));

    // Beside the 511 empty rows, "Apply" would write the text and FF: the
    // row has no colour code, and gets none.
    f->pasteText(QString(28095 - 511 - 1 + delta, u'a'));
    QCOMPARE(panel(), shown);
    QCOMPARE(red(*w.sbPanel3), delta > 0);
    QCOMPARE(w.sbPanel3->isOver(), delta > 0);

    // "Apply" takes a text that is over the limit; the refusal comes at the save.
    f->clickApply();
    QCOMPARE(panel(), shown);
    // Read before the save, so that a refused save can be shown to leave the file alone and an
    // accepted one to change it.
    const Bytes before = read_file(path);
    f->press("Ctrl+S");
    if (delta > 0) {
        QCOMPARE(f->dialogs.messages.size(), 1);
        const auto& message = f->dialogs.messages.first();
        QCOMPARE(message.title, QStringLiteral("Save ROM"));
        QVERIFY2(message.text.contains(QStringLiteral("%1 more than the 28,095").arg(delta)),
                 qPrintable(message.text));
        QVERIFY(read_file(path) == before);
        // After a refused save the rows still count as modified, so the edit is not mistaken for a
        // saved one.
        QVERIFY(w.rows().isModified());
    } else {
        QVERIFY(f->dialogs.messages.isEmpty());
        QVERIFY(read_file(path) != before);
        QCOMPARE(script_used(read_file(path)), 28095 + delta);
        QVERIFY(!w.rows().isModified());
    }
}

void CapacityTest::editorCountsInPlaceOfItsRow_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("shown");
    QTest::newRow("typed text") << "type Hello" << used(517);  // Hello FF
    QTest::newRow("typed back as loaded") << "type Ab" << used(514);
    QTest::newRow("portrait") << "portrait" << used(516);      // 04 00 Ab FF
    QTest::newRow("coloured box") << "coloured" << used(516);  // 05 01 Ab FF
    // A text that cannot be encoded drops out whole, its FF included, which leaves the 511 bytes
    // of the empty rows.
    QTest::newRow("a text the encoder refuses")
        << "type (Pause:abc)"
        << "Used 511 of 28,095 bytes, 1 entry not encodable";
    QTest::newRow("a text the ROM cannot hold")
        << "paste \u20AC"
        << "Used 511 of 28,095 bytes, 1 entry not encodable";
}

void CapacityTest::editorCountsInPlaceOfItsRow() {
    QFETCH(QString, change);
    QFETCH(QString, shown);
    auto& w = *f->window;
    f->openEntries({{.text = "Ab"}});
    // The fetched variable hides the method of the same name, hence this->.
    this->change(change);
    QCOMPARE(panel(), shown);
    QCOMPARE(w.rows().row(0).text, std::string("Ab"));

    // Another row in the editor: the discarded edit no longer counts.
    f->dialogs.unappliedAnswers << mf::app::UnappliedAnswer{mf::app::ApplyChoice::Discard};
    f->clickRow(1);
    QCOMPARE(f->selectedRow(), 1);
    QCOMPARE(panel(), used(514));
}

void CapacityTest::appliedRowsAreCountedOnce() {
    auto& w = *f->window;
    f->openEntries({{.text = "Ab"}, {.text = "Cd"}});
    // Ab FF Cd FF is 6 bytes, and 510 empty strings make 516.
    QCOMPARE(panel(), used(516));
    f->apply(0, "Goodbye");
    f->apply(1, "(Pause:abc)");
    // Leaves row 1, so that its share of the count comes from the row as applied and no longer
    // from the editor.
    f->clickRow(2);
    // Goodbye FF and 510 empty strings; row 2 is not counted.
    QCOMPARE(panel(), used(518) + QStringLiteral(", 1 entry not encodable"));
    QVERIFY(w.sbPanel3->toolTip().contains("not counted"));
}

void CapacityTest::applyWritesWhatThePanelCounted_data() {
    QTest::addColumn<Colour>("colour");   // the row's, as loaded
    QTest::addColumn<QString>("change");  // empty: nothing edited
    QTest::addColumn<int>("bytes");       // before "Apply", after it and in the saved file
    QTest::newRow("no colour code, nothing edited") << Colour::Absent << "" << 514;
    QTest::newRow("no colour code, text typed") << Colour::Absent << "type Hello" << 517;
    QTest::newRow("no colour code, box ticked") << Colour::Absent << "coloured" << 516;
    // The colour code alone costs 2 bytes: 05 00 Ab FF is 5, and 511 empty strings make 516.
    QTest::newRow("No, nothing edited") << Colour::No << "" << 516;
    QTest::newRow("Yes, nothing edited") << Colour::Yes << "" << 516;
    QTest::newRow("Yes, box cleared") << Colour::Yes << "coloured" << 516;  // 05 00 Ab FF
}

void CapacityTest::applyWritesWhatThePanelCounted() {
    QFETCH(Colour, colour);
    QFETCH(QString, change);
    QFETCH(int, bytes);
    auto& w = *f->window;
    const auto path = f->openEntries({{.colour = colour, .text = "Ab"}});
    const Bytes loaded = read_file(path);
    this->change(change);
    QCOMPARE(panel(), used(bytes));
    f->clickApply();
    QCOMPARE(panel(), used(bytes));
    // Applying an unedited row must not leave a step that Undo would take back without effect.
    QCOMPARE(w.undoStack().count(), change.isEmpty() ? 0 : 1);

    f->press("Ctrl+S");
    QVERIFY(f->dialogs.messages.isEmpty());
    const Bytes saved = read_file(path);
    QCOMPARE(script_used(saved), bytes);
    if (change.isEmpty()) {
        // With nothing edited the save has to reproduce the file byte for byte, not just at the
        // same length.
        QVERIFY(saved == loaded);
    }
}

QTEST_MAIN(CapacityTest)
#include "capacity_test.moc"
