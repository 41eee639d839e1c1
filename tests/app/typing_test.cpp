// Typing in the entry text box keeps the tags whole; the Insert commands
// put tags at the caret.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextEdit>

#include "app/tag_text_edit.h"
#include "app_fixture.h"

// Sends simulated keys and a paste to the entry text box and compares the resulting text, the
// caret and, in places, the preview. Each test that types goes through editText(), which opens a
// ROM first because the box is disabled until one is loaded. The _data() slots build tables, and
// the slot of the same name without the suffix runs once per row; its QFETCH names and types have
// to match the columns. Prompts are answered through f->dialogs, which takes replies from a queue
// and records what was asked.
class TypingTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void keys_data();
    void keys();
    void enterStartsANewPreviewLine();
    void insertCommands_data();
    void insertCommands();
    void pastedLineBreaksBecomeTags();

  private:
    // Opens a ROM, puts `text` in the editor and selects from `anchor` to
    // `caret`.
    void editText(const QString& text, int anchor, int caret) {
        // The loaded "Hi" only serves to enable the box and is replaced at once. The cursor has to
        // be set after setPlainText(), which resets it, and textCursor() returns a copy, so
        // nothing moves until setTextCursor().
        f->openEntries({{.text = "Hi"}});
        f->window->txtText->setPlainText(text);
        QTextCursor cursor = f->window->txtText->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        f->window->txtText->setTextCursor(cursor);
        f->window->txtText->setFocus();
    }
};

// Positions count from 0 and a caret of n stands in front of character n; an anchor equal to the
// caret means no selection. Key and modifiers travel as int, and keys() casts them back.
void TypingTest::keys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caretAfter");
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;

    // Enter writes the line-break tag, never a line break.
    QTest::newRow("Enter") << "Hello" << 2 << 2 << int(Qt::Key_Return) << none << "He(return)llo"
                           << 10;
    QTest::newRow("keypad Enter") << "Hello" << 2 << 2 << int(Qt::Key_Enter) << none
                                  << "He(return)llo" << 10;
    QTest::newRow("Shift+Enter") << "Hello" << 2 << 2 << int(Qt::Key_Return) << shift
                                 << "He(return)llo" << 10;
    // The tag replaces "ll" (2 to 4) and is eight characters long, so the caret ends at 2 + 8 =
    // 10.
    QTest::newRow("Enter over a selection")
        << "Hello" << 2 << 4 << int(Qt::Key_Return) << none << "He(return)o" << 10;

    // Delete in front of a "(" takes the whole tag; the caret stays.
    QTest::newRow("Delete a tag") << "Hi(Pause:5)there" << 2 << 2 << int(Qt::Key_Delete) << none
                                  << "Hithere" << 2;
    QTest::newRow("Shift+Delete a tag")
        << "Hi(Pause:5)there" << 2 << 2 << int(Qt::Key_Delete) << shift << "Hithere" << 2;
    // Nested brackets are not counted: the first ")" is at 4, so "(a(b)" goes and "c)" stays.
    QTest::newRow("Delete to the first )")
        << "(a(b)c)" << 0 << 0 << int(Qt::Key_Delete) << none << "c)" << 0;
    // The selection covers the nine characters of the tag and "th" behind it, yet only the tag
    // goes; "th" is still in the result.
    QTest::newRow("Delete a selection that starts at (")
        << "Hi(Pause:5)there" << 2 << 13 << int(Qt::Key_Delete) << none << "Hithere" << 2;
    // Without a ")" ahead there is no tag to take, so just the "(" goes. The next row expects the
    // same although "(c" is selected.
    QTest::newRow("Delete a ( that nothing closes")
        << "ab(cd" << 2 << 2 << int(Qt::Key_Delete) << none << "abcd" << 2;
    QTest::newRow("Delete an unclosed ( under a selection")
        << "ab(cd" << 2 << 4 << int(Qt::Key_Delete) << none << "abcd" << 2;
    QTest::newRow("Delete a plain character")
        << "Hello" << 1 << 1 << int(Qt::Key_Delete) << none << "Hllo" << 1;
    QTest::newRow("Delete at the end")
        << "Hi" << 2 << 2 << int(Qt::Key_Delete) << none << "Hi" << 2;

    // Backspace right behind a ")" takes the whole tag, as Delete does in
    // front of one; anywhere else it is the box's own.
    QTest::newRow("Backspace behind a tag")
        << "Hi(Pause:5)" << 11 << 11 << int(Qt::Key_Backspace) << none << "Hi" << 2;
    QTest::newRow("Backspace behind a tag, text after")
        << "Hi(Pause:5)yo" << 11 << 11 << int(Qt::Key_Backspace) << none << "Hiyo" << 2;
    QTest::newRow("Backspace behind the line-break tag")
        << "a(return)b" << 9 << 9 << int(Qt::Key_Backspace) << none << "ab" << 1;
    // The tag starts at the nearest "(" before the caret, here at 2, so "(b)" goes and the outer
    // pair stays.
    QTest::newRow("Backspace behind the inner of two")
        << "(a(b)c)" << 5 << 5 << int(Qt::Key_Backspace) << none << "(ac)" << 2;
    QTest::newRow("Backspace behind a ) that nothing opens")
        << "a)b" << 2 << 2 << int(Qt::Key_Backspace) << none << "ab" << 1;
    QTest::newRow("Backspace inside a tag")
        << "Hi(Pause:5)" << 5 << 5 << int(Qt::Key_Backspace) << none << "Hi(Puse:5)" << 4;
    // With a selection Backspace removes exactly what is selected, here the ")" alone, unlike
    // Delete above.
    QTest::newRow("Backspace over a selection ending behind a tag")
        << "Hi(Pause:5)" << 10 << 11 << int(Qt::Key_Backspace) << none << "Hi(Pause:5" << 10;
    QTest::newRow("Backspace at the start")
        << "(Pause:5)" << 0 << 0 << int(Qt::Key_Backspace) << none << "(Pause:5)" << 0;
}

void TypingTest::keys() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(int, caretAfter);
    editText(text, anchor, caret);
    auto& box = *f->window->txtText;
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box.toPlainText(), typed);
    QCOMPARE(box.textCursor().position(), caretAfter);
    QVERIFY(!box.textCursor().hasSelection());
    // A second block would mean that Enter had split the paragraph as well as writing the tag.
    QCOMPARE(box.document()->blockCount(), 1);
}

// The preview turns the tag into a real newline as soon as the key is pressed, without an Apply.
void TypingTest::enterStartsANewPreviewLine() {
    editText("Hello", 2, 2);
    QTest::keyClick(f->window->txtText, Qt::Key_Return);
    QCOMPARE(f->window->txtText2->toPlainText(), QStringLiteral("He\nllo"));
}

// insertCommands() fixes the caret at 2, so an anchor of 2 selects nothing and an anchor of 4
// selects "ll" backwards.
void TypingTest::insertCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caretAfter");

    const QString pause = "Please enter the length of the pause.\n(1 = Short, 10+ = Long)";
    const QString speed = "Please enter the new text speed.\n(1 = Fast, 10+ = Slow)";
    const QString animation =
        "Please enter the new animation.\n(0 = Blinking, 1 = Talking, 2 = No movement, "
        "3 = \"Sleeping\", 4 = Nervous, 5 = Hurt)";
    QTest::newRow("Ctrl+P") << "Ctrl+P"
                            << "12" << 2 << pause << "Insert Pause"
                            << "He(Pause:12)llo" << 12;
    // An empty reply counts as a cancelled prompt: text and caret stay as they were.
    QTest::newRow("Ctrl+P cancelled") << "Ctrl+P"
                                      << "" << 2 << pause << "Insert Pause"
                                      << "Hello" << 2;
    QTest::newRow("Ctrl+T") << "Ctrl+T"
                            << "3" << 2 << speed << "Insert Text Speed"
                            << "He(TextSpeed:3)llo" << 15;
    // The reply goes into the tag unchecked: "(Animation:abc)" has 15 characters, so the caret
    // ends at 2 + 15 = 17.
    QTest::newRow("Ctrl+A, not a number") << "Ctrl+A"
                                          << "abc" << 2 << animation << "Insert Animation"
                                          << "He(Animation:abc)llo" << 17;
    QTest::newRow("Ctrl+A over a selection") << "Ctrl+A"
                                             << "1" << 4 << animation << "Insert Animation"
                                             << "He(Animation:1)o" << 15;
    QTest::newRow("Return") << "Return"
                            << "" << 2 << ""
                            << ""
                            << "He(return)llo" << 10;
}

void TypingTest::insertCommands() {
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(int, anchor);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QString, typed);
    QFETCH(int, caretAfter);
    editText("Hello", anchor, 2);
    auto& box = *f->window->txtText;
    // The reply must be queued before the command runs, because the prompt takes it immediately.
    // Return asks nothing and leaves it unused.
    f->dialogs.inputs << answer;
    if (command == "Return") {
        f->window->mnuInsertReturn->trigger();
        QVERIFY(f->dialogs.asked.isEmpty());
    } else {
        QTest::keySequence(&box, QKeySequence(command));
        QCOMPARE(f->dialogs.asked.size(), 1);
        QCOMPARE(f->dialogs.asked[0].prompt, prompt);
        QCOMPARE(f->dialogs.asked[0].title, title);
        // This is "5" in every row, whatever reply was queued: it is the value the prompt offers.
        QCOMPARE(f->dialogs.asked[0].answer, QStringLiteral("5"));
    }
    QCOMPARE(box.toPlainText(), typed);
    QCOMPARE(box.textCursor().position(), caretAfter);
}

// "\r\n" has to count as one break, so three lines give two tags. The test overwrites the
// clipboard.
void TypingTest::pastedLineBreaksBecomeTags() {
    editText("", 0, 0);
    QApplication::clipboard()->setText(QStringLiteral("one\ntwo\r\nthree"));
    QTest::keySequence(f->window->txtText, QKeySequence::Paste);
    QCOMPARE(f->window->txtText->toPlainText(), QStringLiteral("one(return)two(return)three"));
    QCOMPARE(f->window->txtText2->toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

// The class is declared in a .cpp file, so the moc output has to be included after it, as below.
QTEST_MAIN(TypingTest)
#include "typing_test.moc"
