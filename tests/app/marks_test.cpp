// What the text box and the preview show beyond the text: tags in their
// colour, characters the game shows otherwise marked as they are typed, and
// the game's 20 by 2 window as a frame.

#include <QHelpEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::test::colour_at;

namespace {

QList<int> starts(const QList<mf::app::TextMark>& marks) {
    QList<int> out;
    for (const auto& mark : marks) {
        out << mark.start;
    }
    return out;
}

// The middle of character `position` of the text box, in its viewport.
QPoint middle_of(const QPlainTextEdit& box, int position) {
    QTextCursor cursor(box.document());
    cursor.setPosition(position);
    const QRect before = box.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = box.cursorRect(cursor);
    return {(before.x() + after.x()) / 2 + 1, before.center().y()};
}

QString tooltip_at(QWidget* target, QPoint at) {
    QHelpEvent event(QEvent::ToolTip, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The tooltip the pointer brings up over character `position`.
QString tooltip_over(QPlainTextEdit& box, int position) {
    return tooltip_at(box.viewport(), middle_of(box, position));
}

QString tooltip_over(mf::app::PreviewBox& box, int position) {
    return tooltip_at(&box, mf::test::middle_of(box, position));
}

}  // namespace

class MarksTest : public mf::test::WindowTestCase {
    Q_OBJECT

    void prepare() override { f->openEntries({{.text = "Hi"}, {.text = "Yo"}}); }

  private slots:
    void charactersWithoutAGlyphAreMarked_data();
    void charactersWithoutAGlyphAreMarked();
    void markedCharacterTellsWhatTheGameShows();
    void charactersTheRomCannotStoreAreNoQuestionMarks();
    void tagsAndEscapesHaveTheirColours_data();
    void tagsAndEscapesHaveTheirColours();
    void previewFramesTheGamesWindow();
    void longStatusShowsWhole();
};

// `box` and `preview` are the marked positions in the text box and in the
// preview's text; `status` how the status bar begins. The marks themselves
// are in positions of the text box for both.
void MarksTest::charactersWithoutAGlyphAreMarked_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("box");
    QTest::addColumn<QList<int>>("preview");
    QTest::addColumn<QString>("status");
    QTest::newRow("none") << "Hello, world!" << QList<int>{} << QList<int>{} << "";
    QTest::newRow("e acute") << "Caf\u00e9" << QList<int>{3} << QList<int>{3}
                             << "Entry 1: \"\u00e9\" has no glyph in the game";
    QTest::newRow("behind a tag") << "a(Pause:5)\u00e9" << QList<int>{10} << QList<int>{1}
                                  << "Entry 1: \"\u00e9\"";
    QTest::newRow("on the second line")
        << "x(return)\u00fc" << QList<int>{9} << QList<int>{2} << "Entry 1: \"\u00fc\"";
    QTest::newRow("several, side by side")
        << "$~" << QList<int>{0, 1} << QList<int>{0, 1} << "Entry 1: \"$\" has no glyph";
    QTest::newRow("not storable at all, beside one that is")
        << "\u00e9\u20AC" << QList<int>{0, 1} << QList<int>{0, 1} << "Entry 1: \"\u00e9\"";
    QTest::newRow("an escape is what it says") << "{3A}" << QList<int>{} << QList<int>{} << "";
}

void MarksTest::charactersWithoutAGlyphAreMarked() {
    QFETCH(QString, text);
    QFETCH(QList<int>, box);
    QFETCH(QList<int>, preview);
    QFETCH(QString, status);
    auto& w = *f->window;
    f->pasteText(text);
    QCOMPARE(starts(w.txtText->marks()), box);
    QCOMPARE(starts(w.txtText2->marks()), box);
    for (const int position : preview) {
        QCOMPARE(mf::test::background_at(*w.txtText2, position), mf::app::mark_background());
    }
    const auto decorations = w.txtText->extraSelections();
    for (const int position : box) {
        const bool marked = std::any_of(decorations.begin(), decorations.end(), [&](const auto& d) {
            return d.cursor.selectionStart() <= position && position < d.cursor.selectionEnd() &&
                   d.format.background().color() == mf::app::mark_background();
        });
        QVERIFY2(marked, qPrintable(QString::number(position)));
    }
    const QString shown = w.sbStatusBar->currentMessage();
    if (status.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    } else {
        QVERIFY2(shown.startsWith(status), qPrintable(shown));
    }
    // The marks go with the text: as typed, and gone once it is fixed.
    f->pasteText(QStringLiteral("Fixed"));
    QVERIFY(w.txtText->marks().isEmpty());
    QVERIFY(w.txtText2->marks().isEmpty());
    QVERIFY(w.sbStatusBar->currentMessage().isEmpty());
}

void MarksTest::markedCharacterTellsWhatTheGameShows() {
    auto& w = *f->window;
    f->pasteText(QStringLiteral("Caf\u00e9 \u00fcber"));
    const QString acute = QStringLiteral(
        "\"\u00e9\" has no glyph in the game; it is written as byte 62, which the game shows as "
        "\"2\".");
    const QString umlaut = QStringLiteral(
        "\"\u00fc\" has no glyph in the game; it is written as byte 5E, which the game shows as "
        "\"..\".");
    for (int position = 0; position < 9; ++position) {
        const QString tip = position == 3 ? acute : position == 5 ? umlaut : QString();
        QCOMPARE(w.txtText->markTipAt(middle_of(*w.txtText, position)), tip);
    }
    // The preview shows "Caf2 ..ber": the ".." is one column of the game's.
    QCOMPARE(w.txtText2->toPlainText(), QStringLiteral("Caf2 ..ber"));
    for (int position = 0; position < 10; ++position) {
        const QString tip = position == 3                    ? acute
                            : position == 5 || position == 6 ? umlaut
                                                             : QString();
        QCOMPARE(w.txtText2->markTipAt(mf::test::middle_of(*w.txtText2, position)), tip);
    }
    // and the pointer shows it
    QCOMPARE(tooltip_over(*w.txtText, 3), acute);
    QCOMPARE(tooltip_over(*w.txtText2, 5), umlaut);
    // All of them in the status bar's tooltip.
    QVERIFY(w.sbStatusBar->toolTip().contains(acute));
    QVERIFY(w.sbStatusBar->toolTip().contains(umlaut));
}

// "?" is a glyph of the game; a character the ROM has no code for shows as
// itself, marked, never as "?".
void MarksTest::charactersTheRomCannotStoreAreNoQuestionMarks() {
    auto& w = *f->window;
    f->pasteText(QStringLiteral("\u20AC5 (Pause:1)\u4E2D?"));
    QCOMPARE(w.txtText2->toPlainText(), QStringLiteral("\u20AC5 \u4E2D?"));
    QCOMPARE(starts(w.txtText2->marks()), (QList<int>{0, 12}));
    QCOMPARE(starts(w.txtText->marks()), (QList<int>{0, 12}));
    QVERIFY(w.txtText->marks().first().tip.contains("U+20AC"));
    QVERIFY(w.hasUnapplied());
}

void MarksTest::tagsAndEscapesHaveTheirColours_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("tags");     // start, length, ...
    QTest::addColumn<QList<int>>("escapes");  // start, length, ...
    QTest::newRow("plain") << "Hello" << QList<int>{} << QList<int>{};
    QTest::newRow("a tag") << "Hi(Pause:5)yo" << QList<int>{2, 9} << QList<int>{};
    // touching ones are drawn as one, which shows both
    QTest::newRow("touching tags") << "(Pause:1)(return)" << QList<int>{0, 17} << QList<int>{};
    QTest::newRow("touching escapes") << "a{3A}{7E}" << QList<int>{} << QList<int>{1, 8};
    QTest::newRow("both") << "{3A}(return)" << QList<int>{4, 8} << QList<int>{0, 4};
    QTest::newRow("an escape in a tag is the tag's")
        << "(Pause:{5})" << QList<int>{0, 11} << QList<int>{};
    QTest::newRow("a ( that nothing closes") << "a(b" << QList<int>{} << QList<int>{};
}

void MarksTest::tagsAndEscapesHaveTheirColours() {
    QFETCH(QString, text);
    QFETCH(QList<int>, tags);
    QFETCH(QList<int>, escapes);
    f->pasteText(text);
    QList<int> tagged;
    QList<int> escaped;
    for (const auto& d : f->window->txtText->extraSelections()) {
        if (!d.format.hasProperty(QTextFormat::ForegroundBrush)) {
            continue;  // a marked character
        }
        const QColor colour = d.format.foreground().color();
        auto& into = colour == mf::app::tag_colour() ? tagged : escaped;
        QVERIFY(colour == mf::app::tag_colour() || colour == mf::app::escape_colour());
        into << d.cursor.selectionStart() << d.cursor.selectionEnd() - d.cursor.selectionStart();
    }
    QCOMPARE(tagged, tags);
    QCOMPARE(escaped, escapes);
    // Colour is not text: the box's own undo and the row see none of it.
    QCOMPARE(f->window->txtText->toPlainText(), text);
}

// The frame is as wide as 20 characters of the preview and as tall as 2 of
// its lines, so that the 21st character stands just outside it.
void MarksTest::previewFramesTheGamesWindow() {
    auto& w = *f->window;
    f->typeText("12345678901234567890X(return)second line(return)third");
    const QRectF frame = w.txtText2->windowFrame();
    QVERIFY(std::abs(frame.left() - w.txtText2->columnRect(0, 0).left()) <= 1);
    QVERIFY(std::abs(frame.right() - w.txtText2->columnRect(0, 19).right()) <= 1);
    QVERIFY(std::abs(frame.bottom() - w.txtText2->columnRect(1, 0).bottom()) <= 1);
    QVERIFY(frame.bottom() <= w.txtText2->columnRect(2, 0).top() + 1);
    QVERIFY(w.txtText2->columnRect(0, 20).left() >= frame.right() - 1);
    // the red overflow starts right outside it
    QCOMPARE(colour_at(*w.txtText2, 20), QColor(255, 0, 0));
    QCOMPARE(colour_at(*w.txtText2, 19), QColor(255, 255, 255));
}

// A message too long for the bar ends in "…" there; the whole of it is the
// bar's tooltip.
void MarksTest::longStatusShowsWhole() {
    auto& w = *f->window;
    f->pasteText(QStringLiteral("\u00e9\u00fc$~ and much more text behind them"));
    const QString message = w.sbStatusBar->currentMessage();
    QVERIFY(!message.isEmpty());
    QVERIFY(w.sbStatusBar->messageElided());
    QVERIFY(w.sbStatusBar->toolTip().startsWith(message));
    QCOMPARE(w.sbStatusBar->toolTip().count(u'\n'), 4);  // the first, then all four
    w.resize(2000, w.height());
    f->settle();  // the bar lays itself out again
    QVERIFY(!w.sbStatusBar->messageElided());
}

QTEST_MAIN(MarksTest)
#include "marks_test.moc"
