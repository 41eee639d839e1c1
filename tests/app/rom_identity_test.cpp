// Which ROM is this: the script 512 bytes off its place, a pointer table
// that does not fit the strings, and a file that is not this game at all.

#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"
#include "rom/layout.h"

using mf::Colour;
using mf::Entry;
using mf::Portrait;
using mf::app::MessageIcon;
using mf::test::Bytes;
using mf::test::kCartridgeSize;
using mf::test::le16;
using mf::test::put_le16;
using mf::test::qpath;
using mf::test::read_file;
using mf::test::rom_of;
using mf::test::write_file;

namespace {

// The ROM with a copier's 512 bytes in front (shift +512), or with its
// first 512 bytes gone (-512).
Bytes shifted(Bytes image, int shift) {
    // A shift of 0 takes the else branch and erases nothing. With -512, image.begin() - shift is
    // begin() + 512, so the first 512 bytes go; the image has to be at least that long.
    if (shift > 0) {
        Bytes header(static_cast<std::size_t>(shift), 0x00);
        // 0x80 is 128 blocks of 8 KiB, a size of 1 MiB; the other header bytes stay zero.
        header[0] = 0x80;  // as a copier writes the size in 8 KiB blocks
        image.insert(image.begin(), header.begin(), header.end());
    } else {
        image.erase(image.begin(), image.begin() - shift);
    }
    return image;
}

// Bytes with no script in them: the pointer table matches nothing.
Bytes noise(std::size_t size) {
    Bytes bytes(size);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The state wraps at 32 bits. The low bits of such a generator repeat after short periods,
        // so the byte comes from the top eight.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

}  // namespace

// Qt Test runs the private slots as tests, and one with a partner named _data runs once for each
// row the partner adds. The tests drive the window through the fixture f and read from f->dialogs
// what a person would have been told.
class RomIdentityTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void shiftedScriptIsLoadedAndSavedThere_data();
    void shiftedScriptIsLoadedAndSavedThere();
    void scriptInItsPlaceSaysNothing();
    void stalePointerTableIsToldOnce();
    void notThisGameIsAskedAbout_data();
    void notThisGameIsAskedAbout();
};

void RomIdentityTest::shiftedScriptIsLoadedAndSavedThere_data() {
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("copy");  // Save As Copy rather than Save ROM
    // Each direction of the shift is saved both ways, which makes four rows.
    for (const bool copy : {false, true}) {
        const char* command = copy ? "Save As Copy" : "Save ROM";
        QTest::addRow("copier header, %s", command)
            << 512 << "Copier header detected: offsets +512" << copy;
        QTest::addRow("header stripped, %s", command)
            << -512 << "Copier header missing: offsets -512" << copy;
    }
}

void RomIdentityTest::shiftedScriptIsLoadedAndSavedThere() {
    QFETCH(int, shift);
    QFETCH(QString, status);
    QFETCH(bool, copy);
    auto& w = *f->window;
    const Entry hello{.portrait = Portrait::MrQuillon, .colour = Colour::Yes, .text = "Hello"};
    // The image is laid out as usual and shifted afterwards. Nothing passed to openImage tells the
    // shift, so the window has to find it in the bytes.
    const auto path =
        f->openImage(shifted(rom_of({hello, {.text = "Ab"}}, 0x00, kCartridgeSize).image(), shift));
    const Bytes before = read_file(path);
    // A shift is told in the status bar alone, with no box to close.
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(f->dialogs.questions.isEmpty());
    QCOMPARE(w.rows().row(0).text, std::string("Hello"));
    QCOMPARE(w.rows().row(0).portrait, Portrait::MrQuillon);
    QCOMPARE(w.sbStatusBar->currentMessage(), status);

    // Rows count from 0: this is the second entry, "Ab" until now.
    f->apply(1, "Hi");
    f->press(copy ? "Ctrl+R" : "Ctrl+S");
    QVERIFY(f->dialogs.messages.isEmpty());

    // The file as it would be had the script been laid there in the first place.
    const Bytes expected =
        shifted(rom_of({hello, {.text = "Hi"}}, 0x00, kCartridgeSize).image(), shift);
    // Save As Copy makes a new file and the window goes on with that one; Save ROM writes over the
    // file that was opened.
    const auto saved = copy ? f->temp / "game Hack.smc" : path;
    QCOMPARE(w.romPath(), qpath(saved));
    const Bytes written = read_file(saved);
    // Sizes come first because a wrong length then shows as two numbers, while the comparison of
    // the bytes can only say that it failed.
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
    if (copy) {
        QVERIFY(read_file(path) == before);
    }
}

void RomIdentityTest::scriptInItsPlaceSaysNothing() {
    f->openEntries({{.text = "Hi"}});
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(f->dialogs.questions.isEmpty());
    QVERIFY(f->window->sbStatusBar->currentMessage().isEmpty());
}

void RomIdentityTest::stalePointerTableIsToldOnce() {
    auto& w = *f->window;
    // A two-letter text takes three bytes with its end, an empty one takes one. Entries 1 to 3
    // therefore start at 0x0400, 0x0403 and 0x0406, entry 4 at 0x0409 and entry 5 at 0x040A.
    Bytes image = rom_of({{.text = "Ab"}, {.text = "Cd"}, {.text = "Ef"}}).image();
    // Pointers are two bytes wide and the offset counts from 0, so entry 3 lies 2 * 2 bytes into
    // the table.
    put_le16(image, mf::kPointerTableOffset + 2 * 2, 0x1234);  // entry 3, 0x0406 by the strings
    put_le16(image, mf::kPointerTableOffset + 2 * 4, 0x0000);  // entry 5, 0x040A
    const auto path = f->openImage(image, "stale.smc");
    QVERIFY(f->dialogs.questions.isEmpty());
    QCOMPARE(f->dialogs.messages.size(), 1);
    const auto& message = f->dialogs.messages.first();
    QCOMPARE(message.icon, MessageIcon::Warning);
    QCOMPARE(message.title, QStringLiteral("Open ROM"));
    QCOMPARE(message.text,
             QStringLiteral("2 of 512 pointer entries do not match the strings; the first is "
                            "entry 3 (0x1234 in the table, 0x0406 by the strings). Saving will "
                            "rebuild the table from the strings."));
    // The strings are taken as they are.
    QCOMPARE(w.rows().rowCount(), 512);
    QCOMPARE(w.rows().row(2).text, std::string("Ef"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - stale.smc"));

    f->press("Ctrl+S");
    // Still the one message from opening: the save rebuilds the table without warning again.
    QCOMPARE(f->dialogs.messages.size(), 1);
    const Bytes saved = read_file(path);
    QCOMPARE(le16(saved, mf::kPointerTableOffset + 2 * 2), 0x0406u);
    QCOMPARE(le16(saved, mf::kPointerTableOffset + 2 * 4), 0x040Au);
}

void RomIdentityTest::notThisGameIsAskedAbout_data() {
    QTest::addColumn<bool>("goOn");
    QTest::newRow("No keeps everything") << false;
    QTest::newRow("Yes loads it") << true;
}

void RomIdentityTest::notThisGameIsAskedAbout() {
    QFETCH(bool, goOn);
    auto& w = *f->window;
    const auto good = f->openEntries({{.text = "Keep"}});
    f->typeText("Unapplied");
    const auto other = f->temp / "other.smc";
    write_file(other, noise(kCartridgeSize));
    const Bytes otherBytes = read_file(other);

    // Opening meets two questions here, one about the typed text and one about the file. Without a
    // queued Discard the first would be answered Cancel.
    f->dialogs.unappliedAnswers << mf::app::UnappliedAnswer{mf::app::ApplyChoice::Discard};
    f->dialogs.yesNo << goOn;
    f->open(other);
    QCOMPARE(f->dialogs.questions.size(), 1);
    const auto& question = f->dialogs.questions.first();
    QCOMPARE(question.title, QStringLiteral("Open ROM"));
    QVERIFY2(question.text.contains("very likely not a ROM of this game"),
             qPrintable(question.text));
    QVERIFY2(question.text.endsWith("Load it anyway?"), qPrintable(question.text));
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(read_file(other) == otherBytes);
    if (goOn) {
        QCOMPARE(w.romPath(), qpath(other));
        QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - other.smc"));
        // How many entries the noise yields is left open; it only has to load as something.
        QVERIFY(w.rows().rowCount() > 0);
    } else {
        QCOMPARE(w.romPath(), qpath(good));
        QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc"));
        QCOMPARE(w.rows().rowCount(), 512);
        QCOMPARE(w.rows().row(0).text, std::string("Keep"));
        QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Keep"));  // discarded
    }
}

QTEST_MAIN(RomIdentityTest)
#include "rom_identity_test.moc"
