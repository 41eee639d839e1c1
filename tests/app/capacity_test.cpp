// The status bar's third panel: the script's size against the block, with
// the editor's unapplied text counted in place of its row.

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "app/capacity_panel.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::test::Bytes;
using mf::test::read_file;
using mf::test::WindowFixture;

namespace {

bool red(const QLabel& panel) {
    return panel.palette().color(QPalette::WindowText) == QColor(Qt::red);
}

}  // namespace

class CapacityTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        f = std::make_unique<WindowFixture>();
        QVERIFY(f->show());
    }
    void cleanup() { f.reset(); }

    void emptyBeforeALoad();
    void atUnderAndOverTheLimit_data();
    void atUnderAndOverTheLimit();
    void editorCountsInPlaceOfItsRow_data();
    void editorCountsInPlaceOfItsRow();
    void appliedRowsAreCountedOnce();

  private:
    QString panel() const { return f->window->sbPanel3->text(); }
    void replaceText(const QString& text) {
        auto& box = *f->window->txtText;
        box.setFocus();
        box.selectAll();
        box.insertPlainText(text);
    }

    std::unique_ptr<WindowFixture> f;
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
    const auto path = f->openEntries({{-1, "?", "Ab"}});
    QCOMPARE(panel(), QStringLiteral("Used 514 of 28,095 bytes"));  // 27 48 FF, 511 times FF
    QVERIFY(!red(*w.sbPanel3));

    // Beside the 511 empty rows, "Apply" would write 05 00, the text and FF.
    replaceText(QString(28095 - 511 - 3 + delta, u'a'));
    QCOMPARE(panel(), shown);
    QCOMPARE(red(*w.sbPanel3), delta > 0);
    QCOMPARE(w.sbPanel3->isOver(), delta > 0);

    QTest::mouseClick(w.cmdApply, Qt::LeftButton);
    QCOMPARE(panel(), shown);
    const Bytes before = read_file(path);
    QTest::keySequence(w.lvText, QKeySequence(QStringLiteral("Ctrl+S")));
    if (delta > 0) {
        QCOMPARE(f->dialogs.messages.size(), 1);
        const auto& message = f->dialogs.messages.first();
        QCOMPARE(message.title, QStringLiteral("Save ROM"));
        QVERIFY2(message.text.contains(QStringLiteral("%1 more than the 28,095").arg(delta)),
                 qPrintable(message.text));
        QVERIFY(read_file(path) == before);
        QVERIFY(w.rows().isModified());
    } else {
        QVERIFY(f->dialogs.messages.isEmpty());
        QVERIFY(read_file(path) != before);
        QVERIFY(!w.rows().isModified());
    }
}

void CapacityTest::editorCountsInPlaceOfItsRow_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("shown");
    QTest::newRow("typed text") << "type Hello"
                                << "Used 519 of 28,095 bytes";  // 05 00 Hello FF
    QTest::newRow("typed back as loaded") << "type Ab"
                                          << "Used 514 of 28,095 bytes";
    QTest::newRow("portrait") << "portrait"
                              << "Used 518 of 28,095 bytes";  // 05 00 04 00 Ab FF
    QTest::newRow("coloured box") << "coloured"
                                  << "Used 516 of 28,095 bytes";  // 05 01 Ab FF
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
    f->openEntries({{-1, "?", "Ab"}});
    if (change.startsWith("type ")) {
        f->typeText(change.mid(5));
    } else if (change.startsWith("paste ")) {
        replaceText(change.mid(6));
    } else if (change == "portrait") {
        w.hsPortrait->setFocus();
        QTest::keyClick(w.hsPortrait, Qt::Key_Right);  // None to Irvela
    } else {
        w.chkColoured->setFocus();
        QTest::keyClick(w.chkColoured, Qt::Key_Space);
    }
    QCOMPARE(panel(), shown);
    QCOMPARE(w.rows().row(0).text, std::string("Ab"));

    // Another row in the editor: the unapplied edit no longer counts.
    f->clickRow(1);
    QCOMPARE(panel(), QStringLiteral("Used 514 of 28,095 bytes"));
}

void CapacityTest::appliedRowsAreCountedOnce() {
    auto& w = *f->window;
    f->openEntries({{-1, "?", "Ab"}, {-1, "?", "Cd"}});
    QCOMPARE(panel(), QStringLiteral("Used 516 of 28,095 bytes"));
    f->typeText("Hello");
    QTest::mouseClick(w.cmdApply, Qt::LeftButton);
    f->clickRow(1);
    f->typeText("(Pause:abc)");
    QTest::mouseClick(w.cmdApply, Qt::LeftButton);
    f->clickRow(2);
    // 05 00 Hello FF and 510 empty strings; row 2 is not counted.
    QCOMPARE(panel(), QStringLiteral("Used 518 of 28,095 bytes, 1 entry not encodable"));
    QVERIFY(w.sbPanel3->toolTip().contains("not counted"));
}

QTEST_MAIN(CapacityTest)
#include "capacity_test.moc"
