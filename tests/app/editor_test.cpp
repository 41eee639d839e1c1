// The entry editor: filling it from a row, the preview's colours, the
// portrait and colour controls, and "Apply".

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <QUndoStack>
#include <filesystem>

#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

using mf::Colour;
using mf::Entry;
using mf::Portrait;
using mf::app::ApplyChoice;
using mf::app::UnappliedAnswer;
using mf::test::colour_at;
using mf::test::picture_colour;
using mf::test::points_at;

namespace {

// Drives the entry editor with real clicks and keys and checks what it shows against the rows
// behind it. Selecting a row fills the text box, the portrait scroll bar with its picture, the
// colour box and the preview; edits then change the picture or preview at once, while the row
// keeps its values until "Apply". Moving to another row with unapplied edits raises a question,
// whose answer a test queues in the fixture's dialogs beforehand. Rows count from 0 here, but
// entry numbers, as in showEntry() and the Undo text, count from 1.
const QColor kWhite(255, 255, 255);
// The preview's base colour while the colour box is ticked; otherwise it is white.
const QColor kBlue(160, 168, 232);
// Marks characters that do not fit, and wins over either base colour.
const QColor kRed(255, 0, 0);

// Both ends are included: span(8, 10) is 8, 9, 10. A preview position counts the line break as one
// character.
QList<int> span(int from, int to) {
    QList<int> positions;
    for (int p = from; p <= to; ++p) {
        positions << p;
    }
    return positions;
}

// One pixel is enough, since a test picture is filled with a single colour. An empty box gives an
// invalid QColor, which equals none of the picture colours.
QColor picture_shown(const QLabel& box) {
    const QPixmap picture = box.pixmap();
    return picture.isNull() ? QColor() : picture.toImage().pixelColor(0, 0);
}

}  // namespace

// Every test starts with a fresh window and no ROM, so each one opens its own before it touches
// the editor.
class EditorTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void selectingARowFillsTheEditor_data();
    void selectingARowFillsTheEditor();
    void previewColours_data();
    void previewColours();
    void typingRebuildsThePreview();
    void colouredBoxRecoloursThePreviewOnly();
    void scrollBarShowsThePictureOnly();
    void missingPictureLeavesTheBoxEmpty();
    void applyWritesTheThreeCells();
    void applyRightAfterAFillKeepsTheRow_data();
    void applyRightAfterAFillKeepsTheRow();
    void colouredBoxGivesTheColour_data();
    void colouredBoxGivesTheColour();
    void applyRefusesTextTheRomCannotHold();
    void listClicksAndKeysRefillTheEditor();
    void tabbingIntoTheListKeepsTheEdits();
    void applyShortcuts_data();
    void applyShortcuts();
    void applyAndNextStopsAtTheLastEntry();
    void refusedApplyStaysOnTheEntry();
    void showEntryGoesToTheRow_data();
    void showEntryGoesToTheRow();
};

void EditorTest::selectingARowFillsTheEditor_data() {
    QTest::addColumn<QByteArray>("head");  // colour and portrait codes
    QTest::addColumn<int>("portrait");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QString>("text");  // the codes the cells cannot hold stay in it
    // The pause stays visible as a tag in the text box but is left out of the preview, which shows
    // just "Hi".
    const QString hi = "Hi(Pause:5)";
    QTest::newRow("None, no colour code") << QByteArray() << -1 << false << kWhite << hi;
    // The length is given because the bytes contain 00, where a plain C string would end.
    QTest::newRow("Irvela, Yes") << QByteArray("\x05\x01\x04\x00", 4) << 0 << true << kBlue << hi;
    QTest::newRow("Veska, No") << QByteArray("\x05\x00\x04\x05", 4) << 5 << false << kWhite << hi;
    // The scroll bar holds the portrait's position in the list, not its code: code 0A is position
    // 7.
    QTest::newRow("Mad Ms. Odrun, no colour code")
        << QByteArray("\x04\x0A", 2) << 7 << false << kWhite << hi;
    // No portrait has code 8, so the scroll bar stays at -1 and the code is kept as a tag in the
    // text, where it is not lost. The colour before it is still taken.
    QTest::newRow("unknown portrait, Yes")
        << QByteArray("\x05\x01\x04\x08", 4) << -1 << true << kBlue << "(Portrait:8)" + hi;
    // Colour 7 is neither 0 nor 1 and stays in the text. The portrait behind it stays there too,
    // although 0A is a known code, because codes are moved to the cells only up to the first one
    // that does not fit.
    QTest::newRow("odd colour, then a portrait") << QByteArray("\x05\x07\x04\x0A", 4) << -1 << false
                                                 << kWhite << "(Colour:7)(Portrait:{A})" + hi;
    // The colour cell holds one value, so the first code sets it and the second remains in the
    // text.
    QTest::newRow("a second colour code")
        << QByteArray("\x05\x01\x05\x00", 4) << -1 << true << kBlue << "(Colour:0)" + hi;
}

void EditorTest::selectingARowFillsTheEditor() {
    QFETCH(QByteArray, head);
    QFETCH(int, portrait);
    QFETCH(bool, ticked);
    QFETCH(QColor, base);
    QFETCH(QString, text);
    auto& w = *f->window;
    // Built from raw bytes, since the cells of an Entry have no place for the odd codes some rows
    // put in front of the text.
    mf::test::Bytes second(head.begin(), head.end());
    for (std::uint8_t byte : {0x27, 0x48, 0x01, 0x05}) {  // "Hi", pause 5
        second.push_back(byte);
    }
    mf::test::RomBuilder rom;
    rom.string(mf::test::Bytes{0x27, 0x48}).string(second).pad_to_512();
    f->openRom(rom);
    // Opening the ROM fills the editor from row 0, so the checks below need row 1 to replace every
    // control.
    f->clickRow(1);
    QCOMPARE(w.hsPortrait->value(), portrait);
    QCOMPARE(picture_shown(*w.imgPortrait), picture_colour(portrait));
    QCOMPARE(w.txtText->toPlainText(), text);
    QCOMPARE(w.chkColoured->isChecked(), ticked);
    QCOMPARE(w.txtText2->toPlainText(), QStringLiteral("Hi"));
    QCOMPARE(colour_at(*w.txtText2, 0), base);
    QCOMPARE(points_at(*w.txtText2, 1), 14.0);
}

// Lists the positions expected in red and in the base colour; a position in neither list, such as
// a line break, is not checked. A line holds 20 characters and the preview two lines, and whatever
// goes beyond that is red.
void EditorTest::previewColours_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("coloured");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<QList<int>>("base");
    const QString line25 = "abcdefghijklmnopqrstuvwxy";

    // "Hello" is 0 to 4, the break is 5 and "World" is 6 to 10.
    QTest::newRow("two lines") << "Hello(return)World"
                               << "?"
                               << "Hello\nWorld" << QList<int>{} << QList<int>{0, 4, 6, 10};
    QTest::newRow("tags removed") << "(Pause:5)Hi(TextSpeed:2) there"
                                  << "?"
                                  << "Hi there" << QList<int>{} << span(0, 7);
    QTest::newRow("20 characters") << "abcdefghijklmnopqrst"
                                   << "?"
                                   << "abcdefghijklmnopqrst" << QList<int>{} << span(0, 19);
    // Positions 0 to 19 fill the line, so the 21st character, at position 20, is the first in red.
    QTest::newRow("21 characters") << "abcdefghijklmnopqrstu"
                                   << "?"
                                   << "abcdefghijklmnopqrstu" << QList<int>{20} << span(0, 19);
    // The text box holds more than 20 characters here, but the tag takes no room on the line.
    QTest::newRow("tags do not count") << "(Pause:9)abcdefghijklmnopqrst"
                                       << "?"
                                       << "abcdefghijklmnopqrst" << QList<int>{} << span(0, 19);
    // The third line is red from its first character, however short it is: "ghi" starts at 8,
    // after two lines of 3 and two breaks.
    QTest::newRow("third line") << "abc(return)def(return)ghi"
                                << "?"
                                << "abc\ndef\nghi" << span(8, 10) << QList<int>{0, 2, 4, 6};
    // An empty third line marks nothing on the two lines that fit.
    QTest::newRow("ends after two lines") << "abc(return)def(return)"
                                          << "?"
                                          << "abc\ndef\n"
                                          << QList<int>{} << QList<int>{0, 1, 2, 4, 5, 6};
    // Each line is marked at its own place, not where its text first occurs.
    QTest::newRow("repeated long line")
        << line25 + "(return)" + line25 << "?" << line25 + "\n" + line25
        << span(20, 24) + span(46, 50) << span(0, 19) + span(26, 45);
    // The first line has 26 characters, so the second starts at 27 and overflows from 47 to 51.
    // Its text also occurs at position 1 of the first line, where a search for it would put the
    // marks wrongly.
    QTest::newRow("line inside a longer one")
        << line25 + "z(return)" + line25.mid(1) + "z"
        << "?" << line25 + "z\n" + line25.mid(1) + "z" << span(20, 25) + span(47, 51)
        << span(0, 19) + span(27, 46);
    QTest::newRow("coloured") << "Hi there"
                              << "Yes"
                              << "Hi there" << QList<int>{} << span(0, 7);
    QTest::newRow("coloured with overflow") << "abc(return)def(return)ghi"
                                            << "Yes"
                                            << "abc\ndef\nghi" << span(8, 10) << QList<int>{0, 6};
}

void EditorTest::previewColours() {
    QFETCH(QString, text);
    QFETCH(QString, coloured);
    QFETCH(QString, preview);
    QFETCH(QList<int>, red);
    QFETCH(QList<int>, base);
    auto& w = *f->window;
    // The row under test comes second, so that clicking it really refills the editor.
    f->openEntries({{.text = "First"},
                    {.portrait = Portrait::Irvela,
                     .colour = mf::colour_named(coloured.toStdString()).value(),
                     .text = text.toStdString()}});
    f->clickRow(1);
    QCOMPARE(w.txtText2->toPlainText(), preview);
    // Any name other than "Yes" is expected to give the white base.
    const QColor baseColour = coloured == "Yes" ? kBlue : kWhite;
    for (int p : red) {
        QVERIFY2(colour_at(*w.txtText2, p) == kRed, qPrintable(QString::number(p)));
    }
    for (int p : base) {
        QVERIFY2(colour_at(*w.txtText2, p) == baseColour, qPrintable(QString::number(p)));
    }
}

void EditorTest::typingRebuildsThePreview() {
    auto& w = *f->window;
    f->openEntries({{.colour = Colour::Yes, .text = "Hi"}});
    f->typeText("abcdefghijklmnopqrstu");
    QCOMPARE(w.txtText2->toPlainText(), QStringLiteral("abcdefghijklmnopqrstu"));
    QCOMPARE(colour_at(*w.txtText2, 0), kBlue);
    QCOMPARE(colour_at(*w.txtText2, 20), kRed);
    QCOMPARE(points_at(*w.txtText2, 0), 14.0);
    // The preview follows the typing, but the row waits for "Apply".
    QCOMPARE(w.rows().row(0).text, std::string("Hi"));
}

void EditorTest::colouredBoxRecoloursThePreviewOnly() {
    auto& w = *f->window;
    f->openEntries({{.colour = Colour::Yes, .text = "abcdefghijklmnopqrstu"}});
    QVERIFY(w.chkColoured->isChecked());
    // QCheckBox reacts to clicks on its box and label, and the middle of a wide one may lie beyond
    // them, so the click goes near the left edge.
    QTest::mouseClick(w.chkColoured, Qt::LeftButton, {}, QPoint(8, w.chkColoured->height() / 2));
    QVERIFY(!w.chkColoured->isChecked());
    QCOMPARE(colour_at(*w.txtText2, 0), kWhite);
    // Recolouring must change the base alone; the overflow mark at position 20 stays red both
    // ways.
    QCOMPARE(colour_at(*w.txtText2, 20), kRed);
    QCOMPARE(points_at(*w.txtText2, 0), 14.0);
    QCOMPARE(w.rows().row(0).colour, Colour::Yes);

    QTest::mouseClick(w.chkColoured, Qt::LeftButton, {}, QPoint(8, w.chkColoured->height() / 2));
    QCOMPARE(colour_at(*w.txtText2, 0), kBlue);
    QCOMPARE(colour_at(*w.txtText2, 20), kRed);
}

void EditorTest::scrollBarShowsThePictureOnly() {
    auto& w = *f->window;
    f->openEntries({{.text = "Hi"}});
    // None has a picture of its own, at index -1, so the box is not empty before the first key.
    QCOMPARE(picture_shown(*w.imgPortrait), picture_colour(-1));
    w.hsPortrait->setFocus();
    // Four steps from -1 end at 3.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(w.hsPortrait, Qt::Key_Right);
    }
    QCOMPARE(w.hsPortrait->value(), 3);
    QCOMPARE(picture_shown(*w.imgPortrait), picture_colour(3));
    QTest::keyClick(w.hsPortrait, Qt::Key_Left);
    QCOMPARE(w.hsPortrait->value(), 2);
    QCOMPARE(picture_shown(*w.imgPortrait), picture_colour(2));
    // Scrolling is an edit like typing: the cell keeps None until it is applied.
    QCOMPARE(w.rows().row(0).portrait, Portrait::None);
}

void EditorTest::missingPictureLeavesTheBoxEmpty() {
    auto& w = *f->window;
    // Tamsel is position 3. The file goes after the window is made, so the picture has to be
    // looked for when the row is shown.
    std::filesystem::remove(f->pictures / "3.bmp");
    f->openEntries({{.text = "First"},
                    {.portrait = Portrait::Tamsel, .colour = Colour::Yes, .text = "Second"}});
    // Row 0 must show a picture first; otherwise the empty box below could not prove that the old
    // picture was cleared.
    QVERIFY(!w.imgPortrait->pixmap().isNull());
    f->clickRow(1);
    QVERIFY(w.imgPortrait->pixmap().isNull());
    // The rest of the editor still fills.
    QCOMPARE(w.hsPortrait->value(), 3);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Second"));
    QVERIFY(w.chkColoured->isChecked());
    QCOMPARE(w.txtText2->toPlainText(), QStringLiteral("Second"));
    QCOMPARE(colour_at(*w.txtText2, 0), kBlue);
}

void EditorTest::applyWritesTheThreeCells() {
    auto& w = *f->window;
    f->openEntries(
        {{.text = "First"}, {.portrait = Portrait::Irvela, .colour = Colour::No, .text = "Old"}});
    // A copy, taken before "Apply" changes the row, while the later reference reads the row as it
    // is then.
    const Entry before = w.rows().row(1);
    f->clickRow(1);
    f->typeText("New(return)line");
    w.hsPortrait->setFocus();
    // Irvela is position 0, so five steps reach Veska at 5.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(w.hsPortrait, Qt::Key_Right);
    }
    w.chkColoured->setFocus();
    QTest::keyClick(w.chkColoured, Qt::Key_Space);
    f->clickApply();

    const Entry& after = w.rows().row(1);
    QCOMPARE(after.portrait, Portrait::Veska);
    QCOMPARE(after.text, std::string("New(return)line"));
    QCOMPARE(after.colour, Colour::Yes);
    QCOMPARE(after.number, before.number);
    QCOMPARE(after.offset, before.offset);
    // The new text is longer than "Old", yet offset and pointer stay as loaded: "Apply" moves
    // nothing in the ROM.
    QCOMPARE(after.pointer, before.pointer);
    // The list reads its text column from the same row, so it must show the new text without a
    // reload.
    QCOMPARE(w.lvText->model()->index(1, 2).data().toString(), QStringLiteral("New(return)line"));
    QCOMPARE(w.rows().row(0).text, std::string("First"));
}

// Covers the scroll bar's whole range and codes that do not fit the cells, because filling the
// controls and reading them back could lose either.
void EditorTest::applyRightAfterAFillKeepsTheRow_data() {
    QTest::addColumn<QByteArray>("string");  // as the ROM holds it, without the terminator
    for (int portrait = -1; portrait <= 7; ++portrait) {
        // The two portraits without a code of their own load as None.
        const auto argument = mf::portrait_argument(mf::portrait_at(portrait).value());
        QByteArray string("\x05\x01", 2);
        if (argument) {
            string += "\x04";
            // Appended as a single char, since the argument may be 00, which a C string would
            // drop.
            string += static_cast<char>(*argument);
        }
        QTest::addRow("portrait %d, Yes", portrait) << string + "\x27\x48";
    }
    QTest::newRow("No") << QByteArray("\x05\x00\x27\x48", 4);
    QTest::newRow("no colour code") << QByteArray("\x04\x02\x27\x48", 4);
    QTest::newRow("odd colour code in the text") << QByteArray("\x04\x02\x05\x07\x27\x48", 6);
    // 7 is a position on the scroll bar but no portrait's code, so this one loads as text.
    QTest::newRow("odd portrait code in the text") << QByteArray("\x04\x07\x27\x48", 4);
}

// Nothing edited, nothing changed: the row, the step Undo would take back,
// and the bytes a save writes.
void EditorTest::applyRightAfterAFillKeepsTheRow() {
    QFETCH(QByteArray, string);
    auto& w = *f->window;
    mf::test::RomBuilder rom;
    rom.string(mf::test::Bytes(string.begin(), string.end())).pad_to_512();
    const auto path = f->openRom(rom);
    // Kept from before the save, to compare the whole file afterwards.
    const mf::test::Bytes loaded = mf::test::read_file(path);
    const Entry before = w.rows().row(0);
    f->clickApply();
    QVERIFY(w.rows().row(0) == before);
    QVERIFY(!w.rows().isModified());
    // An unchanged row must add no step, or Undo would seem to do nothing.
    QCOMPARE(w.undoStack().count(), 0);
    f->press("Ctrl+S");
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(mf::test::read_file(path) == loaded);
}

// The box has two states but the colour three. A cleared box therefore means No on a row that had
// a colour code and Absent on one that had none, so that applying does not add a code of 2 bytes.
void EditorTest::colouredBoxGivesTheColour_data() {
    QTest::addColumn<Colour>("loaded");
    QTest::addColumn<bool>("ticked");  // the box when "Apply" is clicked
    QTest::addColumn<Colour>("applied");
    QTest::newRow("Yes, cleared") << Colour::Yes << false << Colour::No;
    QTest::newRow("Yes, ticked") << Colour::Yes << true << Colour::Yes;
    QTest::newRow("No, ticked") << Colour::No << true << Colour::Yes;
    QTest::newRow("No, cleared") << Colour::No << false << Colour::No;
    QTest::newRow("no colour code, ticked") << Colour::Absent << true << Colour::Yes;
    QTest::newRow("no colour code, cleared") << Colour::Absent << false << Colour::Absent;
}

void EditorTest::colouredBoxGivesTheColour() {
    QFETCH(Colour, loaded);
    QFETCH(bool, ticked);
    QFETCH(Colour, applied);
    auto& w = *f->window;
    f->openEntries({{.colour = loaded, .text = "Hi"}});
    // Pressed just when the box differs from the wanted state, so half of the rows apply without
    // an edit.
    if (w.chkColoured->isChecked() != ticked) {
        w.chkColoured->setFocus();
        QTest::keyClick(w.chkColoured, Qt::Key_Space);
    }
    f->clickApply();
    QCOMPARE(w.rows().row(0).colour, applied);
    QCOMPARE(w.rows().row(0).text, std::string("Hi"));
    // Whether the row is modified depends on the resulting value, not on "Apply" having been
    // clicked.
    QCOMPARE(w.rows().isModified(), applied != loaded);
    QCOMPARE(w.undoStack().count(), applied != loaded ? 1 : 0);
}

void EditorTest::applyRefusesTextTheRomCannotHold() {
    auto& w = *f->window;
    f->openEntries({{.text = "Hi"}});
    w.txtText->setFocus();
    // Inserted directly rather than typed, so the test does not depend on a key for the euro sign.
    w.txtText->insertPlainText(QStringLiteral("\u20AC"));
    f->clickApply();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages.first().title, QStringLiteral("Apply"));
    QCOMPARE(w.rows().row(0).text, std::string("Hi"));
    // The refusal changes nothing: the row keeps its text and there is nothing to save.
    QVERIFY(!w.rows().isModified());
}

void EditorTest::listClicksAndKeysRefillTheEditor() {
    auto& w = *f->window;
    f->openEntries({{.text = "One"}, {.text = "Two"}});
    f->typeText("Edited");
    f->clickRow(0);  // the row being edited keeps the edits
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Edited"));
    QVERIFY(f->dialogs.unappliedAsked.isEmpty());

    // The arrow key leads to another row, so the edits are at stake and the question is asked; the
    // answer must be waiting by then.
    f->dialogs.unappliedAnswers << UnappliedAnswer{ApplyChoice::Discard};
    QTest::keyClick(w.lvText, Qt::Key_Down);
    // The window acts once the key is over, so the event loop has to run before the checks.
    f->settle();
    QCOMPARE(f->dialogs.unappliedAsked.size(), 1);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Two"));

    f->typeText("Edited");
    w.lvText->setFocus();
    QTest::keyClick(w.lvText, Qt::Key_Shift);  // a key that moves nothing
    f->settle();
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Edited"));
    // Still one question: giving the list the focus and pressing Shift leave the row, and so the
    // edits, alone.
    QCOMPARE(f->dialogs.unappliedAsked.size(), 1);

    // Without unapplied text a click refills the editor at once.
    f->dialogs.unappliedAnswers << UnappliedAnswer{ApplyChoice::Discard};
    f->clickRow(0);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("One"));
    f->clickRow(1);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Two"));
    // The click on row 0 asked the second question; the one on row 1 found no edits and asked
    // nothing.
    QCOMPARE(f->dialogs.unappliedAsked.size(), 2);
}

void EditorTest::tabbingIntoTheListKeepsTheEdits() {
    auto& w = *f->window;
    f->openEntries({{.text = "One"}});
    f->typeText("Edited");
    // The key goes down in the text box and comes up in the list.
    QTest::keyPress(w.txtText, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.lvText);
    QTest::keyRelease(w.lvText, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Edited"));
}

// Ctrl+Return applies, Ctrl+Shift+Return applies and goes on to the next
// entry, from the text box too, where Return alone writes a line break.
void EditorTest::applyShortcuts_data() {
    // Return and the keypad's Enter are different keys in Qt, so both need the shortcut.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("next");
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << false;
    QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("Ctrl+Shift+Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Ctrl+Shift+keypad Enter") << int(Qt::Key_Enter) << true;
}

void EditorTest::applyShortcuts() {
    QFETCH(int, key);
    QFETCH(bool, next);
    auto& w = *f->window;
    f->openEntries({{.text = "One"}, {.text = "Two"}});
    f->typeText("Eins");
    QVERIFY(w.txtText->hasFocus());
    const Qt::KeyboardModifiers modifiers =
        next ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    QTest::keyClick(w.txtText, Qt::Key(key), modifiers);
    f->settle();
    QCOMPARE(w.rows().row(0).text, std::string("Eins"));
    // Row 0 is named Entry 1, and the step belongs to the applied entry even when the selection
    // has moved on.
    QCOMPARE(w.mnuEditUndo->text(), QStringLiteral("&Undo Apply to Entry 1"));
    // Going on after "Apply" must not ask, since the edits are already in the row.
    QVERIFY(f->dialogs.unappliedAsked.isEmpty());
    QCOMPARE(f->selectedRow(), next ? 1 : 0);
    QCOMPARE(w.txtText->toPlainText(), next ? QStringLiteral("Two") : QStringLiteral("Eins"));
    // The focus stays in the text box in both cases, so typing can go on in the next entry.
    QVERIFY(w.txtText->hasFocus());
    QVERIFY(!w.hasUnapplied());
}

void EditorTest::applyAndNextStopsAtTheLastEntry() {
    auto& w = *f->window;
    // Fills all 512 entries, so that entry 512, row 511, is a real last one with nowhere to go on
    // to.
    std::vector<Entry> entries(512, {.text = "x"});
    f->openEntries(entries);
    QVERIFY(w.showEntry(512));
    f->typeText("Last");
    w.mnuEditApplyNext->trigger();
    // The text is applied even though there is no next entry; the status bar then says why the
    // selection did not move.
    QCOMPARE(w.rows().row(511).text, std::string("Last"));
    QCOMPARE(f->selectedRow(), 511);
    QVERIFY2(w.sbStatusBar->currentMessage().contains("last"),
             qPrintable(w.sbStatusBar->currentMessage()));
}

void EditorTest::refusedApplyStaysOnTheEntry() {
    auto& w = *f->window;
    f->openEntries({{.text = "One"}, {.text = "Two"}});
    f->pasteText(QStringLiteral("Ends in a code{1}"));
    // Apply and next are one command here, and a refused first half must stop the second.
    w.mnuEditApplyNext->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(w.rows().row(0).text, std::string("One"));
    QCOMPARE(f->selectedRow(), 0);
    // The refused text stays in the editor, where it can be corrected, while the row keeps "One".
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Ends in a code{1}"));
}

// Covers both ends of the range 1 to 512 and the number just outside each.
void EditorTest::showEntryGoesToTheRow_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("selected");  // 0-based; row 1 stays selected when refused
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("last") << 512 << 511;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("past the end") << 513 << 0;
}

void EditorTest::showEntryGoesToTheRow() {
    QFETCH(int, number);
    QFETCH(int, selected);
    auto& w = *f->window;
    // 511 entries and "Last" make 512; the first and last texts differ from the rest, so the
    // editor's text tells which row was filled.
    std::vector<Entry> entries(511, {.text = "x"});
    entries.push_back({.text = "Last"});
    entries.front().text = "First";
    f->openEntries(entries);
    // True is expected just when the number was accepted: 512 gives row 511 and 511 + 1 matches,
    // while 0 and 513 leave row 0 selected and 0 + 1 matches neither.
    QCOMPARE(w.showEntry(number), number == selected + 1);
    QCOMPARE(f->selectedRow(), selected);
    QCOMPARE(w.txtText->toPlainText(), QString::fromStdString(entries[selected].text));
    const QRect shown = w.lvText->visualRect(w.lvText->model()->index(selected, 0));
    // Selecting is not enough: the list must also scroll until the row is fully in view, which
    // matters for row 511.
    QVERIFY(w.lvText->viewport()->rect().contains(shown));
}

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
