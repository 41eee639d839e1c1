// "Open ROM...", "Save ROM" and "Save As Copy" as the user runs them.

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <filesystem>

#include "app/progress_panel.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"
#include "rom/layout.h"

using mf::Colour;
using mf::Entry;
using mf::Portrait;
using mf::app::ApplyChoice;
using mf::app::MessageIcon;
using mf::app::SaveChoice;
using mf::app::UnappliedAnswer;
using mf::test::Bytes;
using mf::test::put_le16;
using mf::test::qpath;
using mf::test::read_file;
using mf::test::rom_of;
using mf::test::RomBuilder;

namespace {

// Strings laid down byte by byte: each row shows one way the head codes read.
RomBuilder head_code_rom() {
    // Lengths matter as much as contents here. A string is followed by one closing 0xFF, so the 17
    // bytes of the first put the second at 0x0412, which the pointer cell shows low byte first as
    // "1204". Adding or dropping a byte shifts the pointers that openFillsTheRows_data expects for
    // the rows behind it.
    RomBuilder rom;
    // colour 1, portrait 3, "Hello", pause 5, "world."
    rom.string(Bytes{0x05, 0x01, 0x04, 0x03, 0x27, 0x44, 0x4B, 0x4B, 0x4E, 0x01, 0x05, 0x56, 0x4E,
                     0x51, 0x4B, 0x43, 0x5C});
    rom.string(Bytes{0x04, 0x0A, 0x27, 0x48});        // portrait {A}, "Hi"
    // An empty string still takes its closing byte: row 3 starts at 0x0417 and row 4 at 0x0418.
    rom.string(Bytes{});                              // empty
    rom.string(Bytes{0x05, 0x07, 0x27, 0x48});        // colour 7, "Hi"
    rom.string(Bytes{0x27, 0x48, 0x0D, 0x58, 0x4E});  // "Hi", line break, "yo"
    rom.string(Bytes{0x27, 0x04, 0x03, 0x48});        // "H", portrait 3, "i"
    // The six strings above leave 506 empty ones to fill up with, one byte each. Row 7 starts at
    // 0x0428, so row 512 starts 505 bytes further on, at 0x0621, which is the "2106" of the last
    // data row.
    rom.pad_to_512();
    return rom;
}

// True when the ROM's first string is "Hi" as "Apply" leaves it in a row
// that had no colour code: still none.
bool starts_with_hi(const std::filesystem::path& path) {
    const Bytes rom = read_file(path);
    // The closing 0xFF belongs to the comparison, so a longer text that merely begins with "Hi"
    // does not pass. A colour code would put 0x05 in front and fail on the first byte.
    const Bytes hi{0x27, 0x48, 0xFF};
    // The size is tested first because the iterator arithmetic behind it needs a file that reaches
    // past the script block. A short or empty file gives false instead of a read beyond its end.
    return rom.size() >= mf::kScriptEnd &&
           std::equal(hi.begin(), hi.end(), rom.begin() + mf::kScriptBlockOffset);
}

}  // namespace

// Qt Test runs the private slots as tests, and one with a "_data" partner runs once for each row
// of that table. Dialog answers are queued before the command that will ask, and counters such as
// fileDialogs and saveQuestions then show which dialogs came up. fileDialogs also counts the open
// that set the test up, so a test that starts with an opened ROM begins at 1.
class RomCommandsTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void openFillsTheRows_data();
    void openFillsTheRows();
    void openShowsProgressAndFillsTheEditor();
    void cancelledOpenChangesNothing();
    void refusedFileLeavesEverythingAsItWas_data();
    void refusedFileLeavesEverythingAsItWas();
    void refusedFirstFileKeepsTheEditorDisabled();
    void commandsWaitForTheLoad();
    void saveWritesTheRowsAndTheRebuiltTable();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void saveAsCopyWritesTheCopyAndNamesIt();
    void refusedCopyKeepsThePathAndCaption();
    void unsavedRowsAreAskedAbout_data();
    void unsavedRowsAreAskedAbout();
    void onlyAppliedChangesAreAskedAbout();
    void unappliedTextIsAskedAbout_data();
    void unappliedTextIsAskedAbout();
    void applyOnLeavingAsksNothing_data();
    void applyOnLeavingAsksNothing();
    void refusedApplyKeepsTheEditorWhereItIs_data();
    void refusedApplyKeepsTheEditorWhereItIs();
    void captionMarksWhatIsNotInTheFile();
    void saveAsCopyAsksBeforeReplacing_data();
    void saveAsCopyAsksBeforeReplacing();

  private:
    // Applies "Hi" to row 1, so that the rows differ from the file.
    void applyHi() {
        // Row 1 is index 0 here, while messages and dialogs count entries from 1. When the check
        // below fails, QVERIFY returns from this helper only: the test is recorded as failed, but
        // its remaining lines still run.
        f->apply(0, "Hi");
        QVERIFY(f->window->rows().isModified());
    }
};

// The cells stand in column order: entry number, portrait, text, colour, pointer. A string without
// a colour code shows "?", which is different from a plain "No".
void RomCommandsTest::openFillsTheRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    // The leading colour and portrait codes move into their own cells and vanish from the text,
    // while the pause in the middle stays as "(Pause:5)".
    QTest::newRow("colour and portrait")
        << 0 << QStringList{"1", "Tamsel", "Hello(Pause:5)world.", "Yes", "0004"};
    QTest::newRow("portrait {A}") << 1 << QStringList{"2", "Mad Ms. Odrun", "Hi", "?", "1204"};
    QTest::newRow("empty string") << 2 << QStringList{"3", "None", "", "?", "1704"};
    // Codes the cells cannot hold stay in the text where they stand.
    QTest::newRow("odd colour") << 3 << QStringList{"4", "None", "(Colour:7)Hi", "?", "1804"};
    QTest::newRow("line break") << 4 << QStringList{"5", "None", "Hi(return)yo", "?", "1D04"};
    // A portrait code counts as the row's portrait only at the head of the string. Here a letter
    // comes first, so the portrait cell says "None" and the code is spelled out in the text.
    QTest::newRow("portrait inside the text")
        << 5 << QStringList{"6", "None", "H(Portrait:3)i", "?", "2304"};
    QTest::newRow("last row") << 511 << QStringList{"512", "None", "", "?", "2106"};
}

void RomCommandsTest::openFillsTheRows() {
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    f->openRom(head_code_rom(), "codes.smc");
    QVERIFY(f->dialogs.messages.isEmpty());
    const QAbstractItemModel& model = *f->window->lvText->model();
    // The table has a fixed 512 entries however few strings were laid down. Checking this first
    // also keeps the row index 511 of the last data row within the model.
    QCOMPARE(model.rowCount(), 512);
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(model.index(row, column).data().toString(), cells[column]);
    }
}

void RomCommandsTest::openShowsProgressAndFillsTheEditor() {
    auto& w = *f->window;
    // The spy has to exist before the ROM is opened, since the signals come while the load runs
    // and a later spy would miss them.
    QSignalSpy painted(&w, &mf::app::frmMain::progressPainted);
    f->openRom(head_code_rom(), "codes.smc");
    QCOMPARE(f->dialogs.fileDialogs, 1);
    QCOMPARE(f->dialogs.fileDialogTitle, QStringLiteral("Select Rom"));

    QVERIFY(!painted.isEmpty());
    QCOMPARE(painted.first().first().toString(), QStringLiteral("Reading ROM Pointers"));
    // Any text outside the three stages of a load fails here, and QVERIFY2 prints the stray one.
    // The percentages or counts behind the prefixes are left open.
    for (const auto& args : painted) {
        const QString text = args.first().toString();
        QVERIFY2(text.startsWith("Reading ROM ") || text.startsWith("Isolating ROM Strings: ") ||
                     text.startsWith("Parsing ROM Strings And Adding to String Table"),
                 qPrintable(text));
    }
    // Once the load is over the panel has to be back to the time, not stuck on the last progress
    // text.
    QVERIFY(w.sbPanel2->showsTime());
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - codes.smc"));

    // Row 1 is selected and shown.
    QCOMPARE(f->selectedRow(), 0);
    // The editor shows the text without its head codes, because colour and portrait have controls
    // of their own: colour 1 ticks the box and portrait 3 sets the slider to 3.
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Hello(Pause:5)world."));
    QVERIFY(w.chkColoured->isChecked());
    QCOMPARE(w.hsPortrait->value(), 3);
}

void RomCommandsTest::cancelledOpenChangesNothing() {
    auto& w = *f->window;
    const auto path = f->openEntries({{.text = "Keep"}});
    std::filesystem::remove(path);  // a re-read would fail loudly

    w.mnuOpenRom->trigger();  // no answer: Cancel
    // One dialog for the open that set up the test and one for the command just cancelled.
    QCOMPARE(f->dialogs.fileDialogs, 2);
    QVERIFY(f->dialogs.messages.isEmpty());
    QCOMPARE(w.rows().row(0).text, std::string("Keep"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc"));

    // Unapplied text is asked about first; Cancel there asks no more.
    f->typeText("Unapplied");
    w.mnuOpenRom->trigger();
    // The question comes before the file dialog. With no answer queued it counts as Cancel, so the
    // number of file dialogs stays at 2 and the typed text stays in the editor. The star in the
    // caption comes from that text alone, as nothing was applied.
    QCOMPARE(f->dialogs.unappliedAsked.size(), 1);
    QCOMPARE(f->dialogs.fileDialogs, 2);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Unapplied"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc*"));
}

void RomCommandsTest::refusedFileLeavesEverythingAsItWas_data() {
    QTest::addColumn<QString>("kind");
    // No branch of the test creates a file for this kind, so the path simply does not exist.
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("too short") << "short";
    QTest::newRow("empty") << "empty";
}

void RomCommandsTest::refusedFileLeavesEverythingAsItWas() {
    QFETCH(QString, kind);
    auto& w = *f->window;
    // A good ROM is loaded first, with a portrait and a colour set, so that a refused load which
    // cleared or half replaced the rows would show up in more than the text.
    const auto good =
        f->openEntries({{.portrait = Portrait::MrQuillon, .colour = Colour::No, .text = "First"}});
    const auto bad = f->temp / "broken.smc";
    if (kind == "folder") {
        std::filesystem::create_directory(bad);
    } else if (kind == "short") {
        // 1000 bytes cannot hold the script block, so the load has to stop at the size and not
        // read past the end.
        mf::test::write_file(bad, Bytes(1000, 0xFF));
    } else if (kind == "empty") {
        mf::test::write_file(bad, Bytes{});
    }
    const auto rowsNow = w.rows().rows();
    // The entries are copied into a vector of their own. The comparison after the refused load
    // then holds old values against new ones, whatever rows() hands out.
    const std::vector<mf::Entry> rowsBefore(rowsNow.begin(), rowsNow.end());

    f->open(bad);
    QCOMPARE(f->dialogs.messages.size(), 1);
    const auto& message = f->dialogs.messages.first();
    QCOMPARE(message.title, QStringLiteral("Open ROM"));
    QCOMPARE(message.icon, MessageIcon::Warning);
    // The message opens with the quoted path of the refused file, not that of the ROM still
    // loaded. What follows the colon depends on the cause and is not pinned down.
    QVERIFY2(message.text.startsWith('"' + qpath(bad) + "\": "), qPrintable(message.text));

    // Rows, path, caption, editor text and panel are all checked, since a load that gives up late
    // could have changed some of them and left others alone.
    QVERIFY(std::ranges::equal(w.rows().rows(), rowsBefore));
    QCOMPARE(w.romPath(), qpath(good));
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc"));
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("First"));
    QVERIFY(w.sbPanel2->showsTime());
    QVERIFY(w.fraText->isEnabled());
}

void RomCommandsTest::refusedFirstFileKeepsTheEditorDisabled() {
    auto& w = *f->window;
    f->open(f->temp / "nothing-here.smc");
    QCOMPARE(f->dialogs.messages.size(), 1);
    // With no ROM loaded before, there is nothing to fall back on: the table stays empty, and the
    // editor and "Save ROM" stay disabled, so neither can work on rows that do not exist.
    QCOMPARE(w.lvText->model()->rowCount(), 0);
    QVERIFY(!w.fraText->isEnabled());
    QVERIFY(!w.mnuSaveRom->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit"));
    QVERIFY(w.romPath().isEmpty());
}

void RomCommandsTest::commandsWaitForTheLoad() {
    auto& w = *f->window;
    const auto first = f->openEntries({{.text = "Old"}}, "first.smc");
    // The applied row makes the first file unsaved. A save that slipped through during the load
    // would therefore change its bytes, and firstBytes would no longer match.
    applyHi();
    const Bytes firstBytes = read_file(first);
    const auto second = rom_of({{.text = "New"}}).write(f->temp / "second.smc");

    // Everything a user could reach while the second file loads.
    int tried = 0;
    // The progress signal arrives in the middle of the load, which makes it the place to try the
    // commands re-entrantly. A QVERIFY that fails in here leaves the lambda only, and tried is
    // raised after it, so the counter grows only on calls that found the window busy.
    auto connection = connect(&w, &mf::app::frmMain::progressPainted, this, [&] {
        QVERIFY(w.isBusy());
        ++tried;
        w.mnuSaveRom->trigger();
        w.mnuSaveAs->trigger();
        w.mnuOpenRom->trigger();
        w.mnuInsertReturn->trigger();
        w.cmdApply->click();
        w.close();
    });
    // This one answer is for the open itself, which asks about the applied "Hi" before it goes on.
    f->dialogs.saveChoices << SaveChoice::Discard;
    f->open(second);
    // The lambda refers to locals of this function and would trigger save and close again at any
    // later progress, so it must be cut off before the checks go on.
    disconnect(connection);

    // Without this the test would pass even if no progress had been painted and no command had
    // been tried.
    QVERIFY(tried > 0);
    // Two file dialogs, one for each f->open or openEntries, and one save question. An "Open
    // ROM..." or a close that got through during the load would have raised one of these counts.
    QCOMPARE(f->dialogs.fileDialogs, 2);
    QCOMPARE(f->dialogs.saveQuestions, 1);
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(read_file(first) == firstBytes);
    QVERIFY(!std::filesystem::exists(f->temp / "first Hack.smc"));
    QVERIFY(w.isVisible());
    QCOMPARE(w.rows().row(0).text, std::string("New"));
    // The line break command and Apply were tried as well. Had either reached the new rows, the
    // text would no longer be plain "New".
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("New"));
}

void RomCommandsTest::saveWritesTheRowsAndTheRebuiltTable() {
    auto& w = *f->window;
    // The block is filled with 0xEE, a value that neither the end mark 0xFF nor a zero could be
    // mistaken for, so bytes that the save should leave alone can be told apart.
    const auto path = f->openRom(rom_of({{.text = "Ab"}}, 0xEE));
    Bytes expected = read_file(path);

    f->clickRow(0);
    f->typeText("Hi");
    w.hsPortrait->setFocus();
    // The slider starts at -1, no portrait, so four steps go 0, 1, 2, 3.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(w.hsPortrait, Qt::Key_Right);  // -1 to 3, Tamsel
    }
    w.chkColoured->setFocus();
    QTest::keyClick(w.chkColoured, Qt::Key_Space);
    f->clickApply();
    QCOMPARE(w.rows().row(0).portrait, Portrait::Tamsel);

    // The spy is made after Apply, so its first entry belongs to the save.
    QSignalSpy painted(&w, &mf::app::frmMain::progressPainted);
    f->press("Ctrl+S");
    QVERIFY(f->dialogs.messages.isEmpty());
    // value() gives an empty default when the list has no such entry. A save without progress thus
    // fails the comparison instead of running into an index out of range.
    QCOMPARE(painted.value(0).value(0).toString(), QStringLiteral("Saving ROM: 0%"));
    QVERIFY(w.sbPanel2->showsTime());
    QVERIFY(!w.rows().isModified());

    // Row 1: colour 1, portrait 3, "Hi", end; then 511 empty strings. The
    // block's bytes behind the last string keep their old value.
    const Bytes row1{0x05, 0x01, 0x04, 0x03, 0x27, 0x48, 0xFF};
    std::copy(row1.begin(), row1.end(), expected.begin() + mf::kScriptBlockOffset);
    // Seven bytes of row 1 plus 511 end marks make 518, so the first byte that keeps its old value
    // is at offset 518 of the block.
    std::fill_n(expected.begin() + mf::kScriptBlockOffset + 7, 511, 0xFF);
    put_le16(expected, mf::kPointerTableOffset, 0x0400);
    // Row 2 starts right behind the seven bytes of row 1, at 0x0407, and each empty string moves
    // the next one on by a single byte: row 3 is at 0x0408 and row 512 at 0x0605. Entry k has its
    // pointer at 2 * (k - 1) in the table.
    for (unsigned k = 2; k <= 512; ++k) {
        put_le16(expected, mf::kPointerTableOffset + 2 * (k - 1), 0x0407 + (k - 2));
    }
    const Bytes written = read_file(path);
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
    // The whole file has been compared already. This names the byte just behind the last string,
    // so that the rule still stands on its own if the expected image is ever built differently.
    QCOMPARE(written[mf::kScriptBlockOffset + 518], 0xEE);
}

void RomCommandsTest::refusedSaveWritesNothing_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("named");  // what the message must say; %1 is the ROM's path
    // Apply refuses it, so that it never reaches a save.
    QTest::newRow("row cannot be encoded") << "encode"
                                           << "entry 2: cannot encode \"(Pause:abc)\"";
    QTest::newRow("script too long") << "long"
                                     << "28,095";
    QTest::newRow("file gone") << "gone"
                               << "\"%1\": ";
}

void RomCommandsTest::refusedSaveWritesNothing() {
    QFETCH(QString, fault);
    QFETCH(QString, named);
    auto& w = *f->window;
    // Each row takes 50 letters and an end mark, so 512 rows fill 512 * 51 = 26,112 bytes. That
    // fits, but leaves less than 2,000 bytes below the 28,095 named in the message.
    std::vector<Entry> entries(512, {.text = std::string(50, 'a')});
    const auto path = f->openEntries(entries);
    const Bytes before = read_file(path);

    f->clickRow(1);
    if (fault == "encode") {
        f->typeText("(Pause:abc)");
    } else if (fault == "long") {
        w.txtText->setFocus();
        // 2,100 more letters bring the script to 28,212 bytes, over 28,095. The row itself can be
        // encoded, so Apply takes it and it is the save that refuses.
        w.txtText->insertPlainText(QString(2100, u'b'));
    } else {
        f->typeText("Changed");
        // The file goes after the load and before the save. Saving must then report it and not
        // quietly create a new file in its place.
        std::filesystem::remove(path);
    }
    f->clickApply();
    if (fault == "encode") {
        // The refused text is still in the editor, so Ctrl+S asks about it first. Discard lets the
        // save go ahead with the untouched rows, which is why the file must come out the same as
        // before.
        f->dialogs.unappliedAnswers << mf::app::UnappliedAnswer{mf::app::ApplyChoice::Discard};
    }
    f->press("Ctrl+S");

    // Exactly one message in each case: from Apply for the text that cannot be encoded, from the
    // save for the other two.
    QCOMPARE(f->dialogs.messages.size(), 1);
    const auto& message = f->dialogs.messages.first();
    QCOMPARE(message.title,
             fault == "encode" ? QStringLiteral("Apply") : QStringLiteral("Save ROM"));
    // Case is ignored because Apply's refusals begin with a capital "Entry", while the table above
    // writes "entry 2".
    QVERIFY2(message.text.contains(named.arg(qpath(path)), Qt::CaseInsensitive),
             qPrintable(message.text));
    if (fault == "gone") {
        QVERIFY(!std::filesystem::exists(path));
    } else {
        QVERIFY(read_file(path) == before);
    }
    // A refused Apply never wrote the row, so nothing is modified. In the other two cases the row
    // was applied, and the failed save must leave it marked as unsaved or the change would be lost
    // on closing.
    QCOMPARE(w.rows().isModified(), fault != "encode");
    QVERIFY(w.sbPanel2->showsTime());
}

void RomCommandsTest::saveAsCopyWritesTheCopyAndNamesIt() {
    auto& w = *f->window;
    const auto path = f->openEntries({{.text = "Ab"}});
    const Bytes original = read_file(path);
    applyHi();

    f->press("Ctrl+R");
    QVERIFY(f->dialogs.messages.isEmpty());
    // The name is made by putting " Hack" before the extension, in the folder of the ROM.
    const auto copy = f->temp / "game Hack.smc";
    QVERIFY(std::filesystem::exists(copy));
    QVERIFY(read_file(path) == original);
    QCOMPARE(read_file(copy).size(), original.size());
    QVERIFY(starts_with_hi(copy));
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game Hack.smc"));
    // The window now works on the copy, which is what sends later saves there and leaves the first
    // file alone.
    QCOMPARE(w.romPath(), qpath(copy));
    QVERIFY(!w.rows().isModified());

    // Later saves go into the copy; another copy is named after it.
    f->typeText("Yo");
    f->clickApply();
    f->press("Ctrl+S");
    QCOMPARE(read_file(copy)[mf::kScriptBlockOffset], 0x38);  // Y, still without a colour code
    QVERIFY(read_file(path) == original);
    f->press("Ctrl+R");
    // The name grows from the current path, which is the copy, hence the second " Hack".
    QVERIFY(std::filesystem::exists(f->temp / "game Hack Hack.smc"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game Hack Hack.smc"));
}

void RomCommandsTest::refusedCopyKeepsThePathAndCaption() {
    auto& w = *f->window;
    const auto path = f->openEntries({{.text = "Ab"}});
    applyHi();
    // A folder under the copy's name makes the write fail after the user has agreed to replace
    // what is there. This reaches the error behind the question, not the question's own No.
    std::filesystem::create_directory(f->temp / "game Hack.smc");

    f->dialogs.yesNo << true;  // replace what is there
    w.mnuSaveAs->trigger();
    QCOMPARE(f->dialogs.questions.size(), 1);
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages.first().title, QStringLiteral("Save As Copy"));
    QVERIFY2(f->dialogs.messages.first().text.startsWith('"' + qpath(f->temp / "game Hack.smc") +
                                                         "\": "),
             qPrintable(f->dialogs.messages.first().text));
    // Path and caption may change only after the copy has been written. Otherwise the next "Save
    // ROM" would aim at a file that was never made.
    QCOMPARE(w.romPath(), qpath(path));
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc*"));
    QVERIFY(w.rows().isModified());
}

void RomCommandsTest::unsavedRowsAreAskedAbout_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<SaveChoice>("choice");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("goesOn");
    // Three commands with three answers each. Only Save writes the file, and only Cancel stops the
    // command; Discard goes on without writing.
    for (const char* command : {"open", "close", "quit"}) {
        QTest::addRow("%s, Save", command) << command << SaveChoice::Save << true << true;
        QTest::addRow("%s, Discard", command) << command << SaveChoice::Discard << false << true;
        QTest::addRow("%s, Cancel", command) << command << SaveChoice::Cancel << false << false;
    }
}

void RomCommandsTest::unsavedRowsAreAskedAbout() {
    QFETCH(QString, command);
    QFETCH(SaveChoice, choice);
    QFETCH(bool, saved);
    QFETCH(bool, goesOn);
    auto& w = *f->window;
    const auto path = f->openEntries({{.text = "Ab"}});
    applyHi();

    f->dialogs.saveChoices << choice;
    if (command == "open") {
        w.mnuOpenRom->trigger();  // the file dialog is cancelled, if it comes
    } else if (command == "close") {
        w.close();
    } else {
        w.mnuQuit->trigger();
    }
    QCOMPARE(f->dialogs.saveQuestions, 1);
    // The question names the file without its folder and counts the changed rows, here the one
    // from applyHi.
    QCOMPARE(f->dialogs.saveAsked.first().file, QStringLiteral("game.smc"));
    QCOMPARE(f->dialogs.saveAsked.first().changed, 1);
    QCOMPARE(starts_with_hi(path), saved);
    if (command == "open") {
        // Opening the test ROM took the first dialog. A second one appears only when the answer
        // lets the command go on.
        QCOMPARE(f->dialogs.fileDialogs, goesOn ? 2 : 1);
    } else {
        QCOMPARE(w.isVisible(), !goesOn);
    }
    // The row is still "Hi" even after Discard, since the file dialog that follows is cancelled
    // and closing does not empty the rows. Discard gives up the save, not the data in memory.
    QCOMPARE(w.rows().row(0).text, std::string("Hi"));
}

void RomCommandsTest::onlyAppliedChangesAreAskedAbout() {
    auto& w = *f->window;
    f->openEntries({{.colour = Colour::No, .text = "Ab"}, {.text = "Cd"}});
    f->typeText("Not applied");
    // Discard drops the editor's text before it reaches a row. The rows then equal the file, so
    // the second question, about saving, has no reason to appear.
    f->dialogs.unappliedAnswers << UnappliedAnswer{ApplyChoice::Discard};
    w.close();
    QCOMPARE(f->dialogs.unappliedAsked.size(), 1);
    QCOMPARE(f->dialogs.saveQuestions, 0);
    QVERIFY(!w.isVisible());
}

// Text typed but not applied is asked about wherever it would go: leaving
// the entry (a click, a key, Find Next, F4), saving, opening, quitting and
// closing. Apply writes it into its row, Discard drops it, Cancel keeps it
// and the command does nothing.
void RomCommandsTest::unappliedTextIsAskedAbout_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<ApplyChoice>("choice");
    for (const char* command : {"click", "key", "find next", "next problem", "save", "save as",
                                "open", "quit", "close"}) {
        QTest::addRow("%s, Apply", command) << command << ApplyChoice::Apply;
        QTest::addRow("%s, Discard", command) << command << ApplyChoice::Discard;
        QTest::addRow("%s, Cancel", command) << command << ApplyChoice::Cancel;
    }
}

void RomCommandsTest::unappliedTextIsAskedAbout() {
    QFETCH(QString, command);
    QFETCH(ApplyChoice, choice);
    auto& w = *f->window;
    // Each entry serves a command: "Cd" is what Find Next looks for, and "x{7}" is where the
    // search for the next problem stops. The commands that leave row 0 can therefore be told apart
    // by where they land.
    const auto path = f->openEntries({{.text = "Ab"}, {.text = "Cd"}, {.text = "x{7}"}});
    const Bytes before = read_file(path);
    f->typeText("Hi");
    QCOMPARE(w.windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc*"));

    f->dialogs.unappliedAnswers << UnappliedAnswer{choice};
    // Only an Apply followed by open, quit or close uses this answer, because then the row differs
    // from the file. In the other cases it stays in the queue.
    f->dialogs.saveChoices << SaveChoice::Discard;  // asked after an Apply, before the end
    if (command == "click") {
        f->clickRow(1);
    } else if (command == "key") {
        f->press("Down");
    } else if (command == "find next") {
        f->dialogs.inputs << "Cd";
        w.mnuFindFind->trigger();
    } else if (command == "next problem") {
        w.mnuFindNextProblem->trigger();
    } else if (command == "save") {
        f->press("Ctrl+S");
    } else if (command == "save as") {
        f->press("Ctrl+R");
    } else if (command == "open") {
        w.mnuOpenRom->trigger();  // the file dialog is cancelled, if it comes
    } else if (command == "quit") {
        w.mnuQuit->trigger();
    } else {
        w.close();
    }
    QCOMPARE(f->dialogs.unappliedAsked.size(), 1);
    // Entries count from 1, so this is row index 0, where the text was typed.
    QCOMPARE(f->dialogs.unappliedAsked.first().entry, 1);
    QVERIFY(f->dialogs.unappliedAsked.first().canApply);
    QVERIFY(f->dialogs.messages.isEmpty());

    const bool goesOn = choice != ApplyChoice::Cancel;
    // Discard and Cancel both leave the row at "Ab". They differ in the editor, which Cancel
    // leaves on "Hi".
    QCOMPARE(w.rows().row(0).text, std::string(choice == ApplyChoice::Apply ? "Hi" : "Ab"));
    const bool leaves = command == "click" || command == "key" || command == "find next" ||
                        command == "next problem";
    if (leaves) {
        // Cancel must hold the selection on row 0 too. The editor's row is compared with it below,
        // as a selection that moved without the editor would let the next Apply write into the
        // wrong entry.
        QCOMPARE(f->selectedRow(), goesOn ? (command == "next problem" ? 2 : 1) : 0);
        QCOMPARE(w.editorRow(), f->selectedRow());
    }
    if (!goesOn) {
        QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Hi"));
        QVERIFY(read_file(path) == before);
        QVERIFY(w.isVisible());
        // The one dialog is from the set-up: Cancel ended the command before the file dialog and
        // before the save question.
        QCOMPARE(f->dialogs.fileDialogs, 1);
        QCOMPARE(f->dialogs.saveQuestions, 0);
        return;
    }
    if (command == "save") {
        // After Discard the save still runs, but with the row's old text, so the file must not
        // start with "Hi".
        QCOMPARE(starts_with_hi(path), choice == ApplyChoice::Apply);
        QVERIFY(!w.rows().isModified());
    }
    if (command == "save as") {
        QCOMPARE(starts_with_hi(f->temp / "game Hack.smc"), choice == ApplyChoice::Apply);
    }
    if (command == "open") {
        QCOMPARE(f->dialogs.fileDialogs, 2);
    }
    if (command == "quit" || command == "close") {
        QVERIFY(!w.isVisible());
        // The applied row is then asked about, as any unsaved row is.
        QCOMPARE(f->dialogs.saveQuestions, choice == ApplyChoice::Apply ? 1 : 0);
    }
    if (command == "save" || command == "save as" || command == "open") {
        QVERIFY(!w.hasUnapplied());
        // These commands stay on the entry, so the editor has to agree with its row: the applied
        // text, or after Discard the row's old text put back.
        QCOMPARE(w.txtText->toPlainText(),
                 QStringLiteral("%1").arg(choice == ApplyChoice::Apply ? "Hi" : "Ab"));
    }
}

// With the option ticked (in the Edit menu, or in the question itself),
// leaving applies without a word.
void RomCommandsTest::applyOnLeavingAsksNothing_data() {
    QTest::addColumn<bool>("fromTheQuestion");
    QTest::newRow("Edit menu") << false;
    QTest::newRow("ticked in the question") << true;
}

void RomCommandsTest::applyOnLeavingAsksNothing() {
    QFETCH(bool, fromTheQuestion);
    auto& w = *f->window;
    f->openEntries({{.text = "Ab"}, {.text = "Cd"}, {.text = "Ef"}});
    if (fromTheQuestion) {
        f->typeText("First");
        // The second value ticks the option in the question, so this answer both applies "First"
        // and silences later questions.
        f->dialogs.unappliedAnswers << UnappliedAnswer{ApplyChoice::Apply, true};
        f->clickRow(1);
        QCOMPARE(f->dialogs.unappliedAsked.size(), 1);
        QCOMPARE(w.rows().row(0).text, std::string("First"));
    } else {
        w.mnuEditApplyOnLeave->trigger();
        // Nothing was typed, so this only moves to row 1, where the other branch also ends up.
        f->clickRow(1);
    }
    QVERIFY(w.mnuEditApplyOnLeave->isChecked());
    // The choice has to reach the settings, and not just the menu's tick, to outlast the window.
    QCOMPARE(f->settings->value(QStringLiteral("editor/applyOnLeave")).toBool(), true);
    // The count so far is 1 after the question and 0 after the menu. The end of the test compares
    // with it, so both ways share one check.
    const int asked = f->dialogs.unappliedAsked.size();

    f->typeText("Second");
    f->clickRow(2);
    QCOMPARE(w.rows().row(1).text, std::string("Second"));
    QCOMPARE(f->selectedRow(), 2);
    f->typeText("Third");
    // Saving counts as leaving too: "Third" is first written into its row and then saved, all
    // without a question.
    f->press("Ctrl+S");
    QCOMPARE(w.rows().row(2).text, std::string("Third"));
    QVERIFY(!w.rows().isModified());
    QCOMPARE(f->dialogs.unappliedAsked.size(), asked);
}

// A text that Apply refuses cannot be applied on the way out either: the
// refusal is told and the editor stays on its entry, the text kept.
void RomCommandsTest::refusedApplyKeepsTheEditorWhereItIs_data() {
    QTest::addColumn<bool>("option");
    QTest::newRow("asked, Apply") << false;
    QTest::newRow("applied on leaving") << true;
}

void RomCommandsTest::refusedApplyKeepsTheEditorWhereItIs() {
    QFETCH(bool, option);
    auto& w = *f->window;
    f->openEntries({{.text = "Ab"}, {.text = "Cd"}});
    if (option) {
        w.mnuEditApplyOnLeave->trigger();
    } else {
        f->dialogs.unappliedAnswers << UnappliedAnswer{ApplyChoice::Apply};
    }
    // In the byte strings above, a pause code 0x01 is followed by its value. This text ends right
    // after the code, with no value to follow, and Apply refuses it.
    f->pasteText(QStringLiteral("Ends in a pause code{1}"));
    f->clickRow(1);
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages.first().title, QStringLiteral("Apply"));
    QVERIFY2(f->dialogs.messages.first().text.startsWith("Entry 1: "),
             qPrintable(f->dialogs.messages.first().text));
    QCOMPARE(f->selectedRow(), 0);
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Ends in a pause code{1}"));
    QCOMPARE(w.rows().row(0).text, std::string("Ab"));
    // Closing fails the same way, and the window stays.
    f->dialogs.unappliedAnswers << UnappliedAnswer{ApplyChoice::Apply};
    w.close();
    QVERIFY(w.isVisible());
    QCOMPARE(f->dialogs.messages.size(), 2);
    // With the option off, the click and the close each asked once. With it on there was no
    // question, though both refusals were still told, which makes the two messages above.
    QCOMPARE(f->dialogs.unappliedAsked.size(), option ? 0 : 2);
}

void RomCommandsTest::captionMarksWhatIsNotInTheFile() {
    auto& w = *f->window;
    f->openEntries({{.text = "Ab"}, {.text = "Cd"}});
    const QString clean = QStringLiteral("Marrowfen Text Edit - game.smc");
    QCOMPARE(w.windowTitle(), clean);
    f->typeText("Abc");
    QCOMPARE(w.windowTitle(), clean + u'*');
    // The star follows a comparison with the row, not the fact that keys were pressed, so typing
    // the old text again clears it.
    f->typeText("Ab");  // as it was: nothing to apply
    QCOMPARE(w.windowTitle(), clean);
    // The colour box counts as an unapplied change just as text does.
    w.chkColoured->click();
    QCOMPARE(w.windowTitle(), clean + u'*');
    f->clickApply();
    QCOMPARE(w.windowTitle(), clean + u'*');  // applied, not saved
    f->press("Ctrl+S");
    QCOMPARE(w.windowTitle(), clean);
    // Undo after a save takes the rows back to a state the file no longer has, so the star
    // returns.
    f->press("Ctrl+Z");
    QCOMPARE(w.windowTitle(), clean + u'*');
}

void RomCommandsTest::saveAsCopyAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("No keeps the file") << false;
    QTest::newRow("Yes replaces it") << true;
}

void RomCommandsTest::saveAsCopyAsksBeforeReplacing() {
    QFETCH(bool, replace);
    auto& w = *f->window;
    const auto path = f->openEntries({{.text = "Ab"}});
    const auto copy = f->temp / "game Hack.smc";
    // 100 bytes of another value are easy to tell from a ROM: after No they must be there
    // unchanged, and after Yes starts_with_hi would fail on their size alone.
    const Bytes other(100, 0x42);
    mf::test::write_file(copy, other);
    applyHi();

    f->dialogs.yesNo << replace;
    f->press("Ctrl+R");
    QCOMPARE(f->dialogs.questions.size(), 1);
    const auto& question = f->dialogs.questions.first();
    QCOMPARE(question.title, QStringLiteral("Save As Copy"));
    QVERIFY2(question.text.startsWith("\"game Hack.smc\" already exists"),
             qPrintable(question.text));
    QVERIFY2(question.text.endsWith("Replace it?"), qPrintable(question.text));
    QVERIFY2(!question.text.contains("nothing", Qt::CaseInsensitive), qPrintable(question.text));
    QVERIFY(f->dialogs.messages.isEmpty());
    if (replace) {
        QVERIFY(starts_with_hi(copy));
        QCOMPARE(w.romPath(), qpath(copy));
        QVERIFY(!w.rows().isModified());
    } else {
        // No is not an error: there is no message, and the window stays on its own file with the
        // row still unsaved.
        QVERIFY(read_file(copy) == other);
        QCOMPARE(w.romPath(), qpath(path));
        QVERIFY(w.rows().isModified());
    }

    // A copy that does not exist yet is made without a question.
    std::filesystem::remove(copy);
    f->press("Ctrl+R");
    QCOMPARE(f->dialogs.questions.size(), 1);
}

// Supplies main() with the application object that widgets need. The .moc include below has to
// stay, because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(RomCommandsTest)
#include "rom_commands_test.moc"
