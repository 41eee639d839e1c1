// "Fix Checksum" and "Export Patch...": the ROM's own header and the ROM as
// a patch against the file as it was loaded.

#include <QFileDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "app/row_model.h"
#include "app_fixture.h"
#include "patch/patch_file.h"
#include "rom/layout.h"
#include "rom/snes_header.h"

using mf::Colour;
using mf::Portrait;
using mf::app::MessageIcon;
using mf::test::Bytes;
using mf::test::kCartridgeSize;
using mf::test::le16;
using mf::test::put_header;
using mf::test::put_le16;
using mf::test::qpath;
using mf::test::read_file;
using mf::test::rom_of;

namespace {

// The sum the console's tools take, counted the plain way: every byte of
// the ROM (no copier header), the complement as FFFF and the checksum as 0.
unsigned plain_checksum(Bytes rom, std::size_t header) {
    // The ROM is taken by value, so these writes do not reach the caller's image. The fixed values
    // stand in for any matching pair, as a checksum and its complement always add up to 0x1FE byte
    // by byte: 0x1234 and 0xEDCB give 0x12 + 0x34 + 0xED + 0xCB = 0x1FE. Storing the result
    // therefore does not change the sum.
    rom[header + 0x1C] = rom[header + 0x1D] = 0xFF;
    rom[header + 0x1E] = rom[header + 0x1F] = 0x00;
    unsigned sum = 0;
    for (const std::uint8_t byte : rom) {
        sum += byte;
    }
    // The header field has 16 bits, so only the low half of the sum counts.
    return sum & 0xFFFF;
}

}  // namespace

// The tests compare the file on disk with what the window says about it. checksum_valid reads the
// file afresh, while w.checksumValid() is the window's own view, and a save or fix has to keep the
// two in step.
class RomFilesTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void fixChecksumWritesThePair_data();
    void fixChecksumWritesThePair();
    void fixChecksumWithoutAHeaderIsRefused();
    void fixChecksumSaysWhatIsNotSavedYet();
    void exportedPatchMakesTheSavedFile_data();
    void exportedPatchMakesTheSavedFile();
    void refusedPatchWritesNothing_data();
    void refusedPatchWritesNothing();
    void saveThatBreaksTheChecksumSaysSo();
    void keepChecksumValidFixesItOnEverySave_data();
    void keepChecksumValidFixesItOnEverySave();
    void keepChecksumValidWithoutAHeaderSavesAsEver();

  private:
    // A ROM whose internal header holds the checksum its bytes give.
    std::filesystem::path openValidRom(const std::vector<mf::Entry>& entries) {
        Bytes rom = rom_of(entries, 0x00, kCartridgeSize).image();
        put_header(rom, 0x7FC0, 0x20);
        std::vector<std::uint8_t> image(rom.begin(), rom.end());
        // QVERIFY cannot stand here, since it returns without a value. A failure gives an empty
        // path instead, and the checks that read the file then fail.
        if (!mf::fix_snes_checksum(image)) {
            return {};
        }
        return f->openImage(Bytes(image.begin(), image.end()));
    }
    static bool checksum_valid(const std::filesystem::path& path) {
        const Bytes bytes = read_file(path);
        const auto header =
            mf::find_snes_header(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        // A file without a recognisable header counts as not valid, the same as one with a wrong
        // sum.
        return header && header->valid();
    }
};

void RomFilesTest::fixChecksumWritesThePair_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("header");  // in the ROM, behind any copier header
    QTest::addColumn<int>("mapMode");
    QTest::addColumn<int>("copier");
    QTest::newRow("LoROM") << "LoROM" << 0x7FC0 << 0x20 << 0;
    QTest::newRow("HiROM") << "HiROM" << 0xFFC0 << 0x21 << 0;
    // The header offset stays that of the ROM proper. In the file the 512 bytes in front move it
    // from 0x7FC0 to 0x81C0.
    QTest::newRow("LoROM behind a copier header") << "LoROM" << 0x7FC0 << 0x20 << 512;
}

void RomFilesTest::fixChecksumWritesThePair() {
    QFETCH(QString, layout);
    QFETCH(int, header);
    QFETCH(int, mapMode);
    QFETCH(int, copier);
    auto& w = *f->window;
    Bytes rom = rom_of({{.portrait = Portrait::Tamsel, .colour = Colour::Yes, .text = "Hello"},
                        {.text = "world"}},
                       0x00, kCartridgeSize)
                    .image();
    put_header(rom, static_cast<std::size_t>(header), static_cast<std::uint8_t>(mapMode));
    rom[0x1234] = 0x99;  // something for the sum beside the script
    // Counted after the header and the extra byte are in place, and before the copier header is
    // put in front, because those 512 bytes are not part of the sum.
    const unsigned checksum = plain_checksum(rom, static_cast<std::size_t>(header));
    Bytes file(static_cast<std::size_t>(copier), 0x00);
    file.insert(file.end(), rom.begin(), rom.end());
    const auto path = f->openImage(file);
    QVERIFY(f->dialogs.messages.isEmpty());

    w.mnuFixChecksum->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    const auto& message = f->dialogs.messages.first();
    QCOMPARE(message.icon, MessageIcon::Information);
    QCOMPARE(message.title, QStringLiteral("Fix Checksum"));
    QCOMPARE(message.text,
             QString::asprintf("The %s header of game.smc now holds the checksum 0x%04X and its "
                               "complement 0x%04X.",
                               qPrintable(layout), checksum, checksum ^ 0xFFFF));

    // The two fields and nothing else.
    const std::size_t at = static_cast<std::size_t>(copier + header);
    Bytes expected = file;
    // The complement comes first, at 0x1C, and the checksum follows at 0x1E, both low byte first.
    // Behind a copier header that is 0x81DC and 0x81DE in the file.
    put_le16(expected, at + 0x1C, checksum ^ 0xFFFF);
    put_le16(expected, at + 0x1E, checksum);
    const Bytes written = read_file(path);
    // Compared on its own first because QCOMPARE prints both numbers, while the check of the whole
    // file below can only say that something differs.
    QCOMPARE(le16(written, at + 0x1E), checksum);
    QVERIFY(written == expected);
}

void RomFilesTest::fixChecksumWithoutAHeaderIsRefused() {
    // This ROM gets no put_header, so there is no place to write a checksum to. The command must
    // refuse and not write into bytes that mean something else.
    const auto path = f->openEntries({{.text = "Hi"}});
    const Bytes before = read_file(path);
    f->window->mnuFixChecksum->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    const auto& message = f->dialogs.messages.first();
    QCOMPARE(message.icon, MessageIcon::Warning);
    QCOMPARE(message.title, QStringLiteral("Fix Checksum"));
    QVERIFY2(message.text.startsWith('"' + qpath(path) + "\": "), qPrintable(message.text));
    QVERIFY2(message.text.contains("no internal SNES header"), qPrintable(message.text));
    QVERIFY(read_file(path) == before);
}

void RomFilesTest::fixChecksumSaysWhatIsNotSavedYet() {
    Bytes rom = rom_of({{.text = "Ab"}}, 0x00, kCartridgeSize).image();
    put_header(rom, 0x7FC0, 0x20);
    f->openImage(rom);
    // The applied row is only in memory. The command works on the file, so its message has to say
    // that the new checksum does not cover this change.
    f->apply(0, "Hi");
    f->window->mnuFixChecksum->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QVERIFY2(f->dialogs.messages.first().text.contains("not in the file yet"),
             qPrintable(f->dialogs.messages.first().text));
}

void RomFilesTest::exportedPatchMakesTheSavedFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("copy");  // saved with Save As Copy rather than Save ROM
    QTest::addColumn<QByteArray>("magic");
    for (const bool copy : {false, true}) {
        const char* how = copy ? "Save As Copy" : "Save ROM";
        // The suffix of the chosen name picks the format, and the magic bytes at the start of the
        // patch show which one was really written.
        QTest::addRow("IPS after %s", how) << "game.ips" << copy << QByteArray("PATCH");
        QTest::addRow("BPS after %s", how) << "game.bps" << copy << QByteArray("BPS1");
    }
}

void RomFilesTest::exportedPatchMakesTheSavedFile() {
    QFETCH(QString, name);
    QFETCH(bool, copy);
    QFETCH(QByteArray, magic);
    auto& w = *f->window;
    const auto path = f->openEntries(
        {{.text = "Ab"},
         {.portrait = Portrait::MrQuillon, .colour = Colour::Yes, .text = "Second"}});
    // Read before the save, because "Save ROM" overwrites this very file. The patch has to start
    // from these loaded bytes even when they are no longer on disk.
    const Bytes original = read_file(path);
    f->apply(0, "Hi");
    f->press(copy ? "Ctrl+R" : "Ctrl+S");
    const Bytes saved = read_file(copy ? f->temp / "game Hack.smc" : path);
    QVERIFY(saved != original);

    const auto patchPath = f->temp / name.toStdString();
    f->dialogs.files << qpath(patchPath);
    w.mnuExportPatch->trigger();
    QCOMPARE(f->dialogs.fileDialogTitle, QStringLiteral("Export Patch"));
    QCOMPARE(f->dialogs.fileDialogMode, QFileDialog::AcceptSave);
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY2(w.sbStatusBar->currentMessage().startsWith(QStringLiteral("Wrote ") + name),
             qPrintable(w.sbStatusBar->currentMessage()));

    const Bytes patch = read_file(patchPath);
    QVERIFY(patch.size() < 4096);  // the difference (strings and table), not the file
    QVERIFY(std::equal(magic.begin(), magic.end(), patch.begin()));
    // Applying the patch to the loaded bytes must give the saved file exactly, whichever of the
    // two commands saved it. ok() is checked before the result is used.
    const auto patched = mf::apply_patch(patch, original);
    QVERIFY(patched.ok());
    QVERIFY(*patched == saved);
}

void RomFilesTest::refusedPatchWritesNothing_data() {
    QTest::addColumn<QString>("name");
    // The folder exists here and only the suffix is wrong. The other row has a good suffix but a
    // folder that is not there.
    QTest::newRow("unknown kind") << "game.txt";
    QTest::newRow("no such folder") << "missing/game.ips";
}

void RomFilesTest::refusedPatchWritesNothing() {
    QFETCH(QString, name);
    f->openEntries({{.text = "Ab"}});
    const auto patchPath = f->temp / name.toStdString();
    f->dialogs.files << qpath(patchPath);
    f->window->mnuExportPatch->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    const auto& message = f->dialogs.messages.first();
    QCOMPARE(message.icon, MessageIcon::Warning);
    QCOMPARE(message.title, QStringLiteral("Export Patch"));
    QVERIFY2(message.text.startsWith('"' + qpath(patchPath) + '"'), qPrintable(message.text));
    // A refusal must not leave an empty or half-written patch behind.
    QVERIFY(!std::filesystem::exists(patchPath));
}

// A save changes the bytes the checksum sums; when it was right before, the
// status bar says it no longer is, with Fix Checksum a click away.
void RomFilesTest::saveThatBreaksTheChecksumSaysSo() {
    auto& w = *f->window;
    const auto path = openValidRom({{.text = "Ab"}});
    QVERIFY(checksum_valid(path));
    // The value is optional: true or false for a ROM with a header, and empty for one without.
    QCOMPARE(w.checksumValid(), std::optional<bool>(true));
    QVERIFY(!w.sbFixChecksum->isVisible());

    // "Ab" and "Hi" are equally long, so no pointer moves and only the letters change the sum.
    f->apply(0, "Hi");
    f->press("Ctrl+S");
    QVERIFY(!checksum_valid(path));
    QCOMPARE(w.checksumValid(), std::optional<bool>(false));
    const QString status = w.sbStatusBar->currentMessage();
    QVERIFY2(status.contains("checksum") && status.contains("game.smc"), qPrintable(status));
    QVERIFY(w.sbFixChecksum->isVisible());
    QCOMPARE(w.sbFixChecksum->defaultAction(), w.mnuFixChecksum);

    // The fix is the button; afterwards it goes.
    QTest::mouseClick(w.sbFixChecksum, Qt::LeftButton);
    QVERIFY(checksum_valid(path));
    QVERIFY(!w.sbFixChecksum->isVisible());

    // A checksum that was wrong already is not said to have broken; the
    // button stays until it is fixed.
    f->apply(0, "Yo");
    f->press("Ctrl+S");
    QVERIFY(w.sbStatusBar->currentMessage().contains("checksum"));
    // Going back to "Ab" does not make the sum right again, since the checksum was fixed for "Hi".
    // The letters of "Hi" add up to 0x6F, those of "Yo" to 0x86 and those of "Ab" to 0x61, so the
    // file stays wrong through both saves.
    f->apply(0, "Ab");
    f->press("Ctrl+S");
    QVERIFY(!w.sbStatusBar->currentMessage().contains("checksum"));
    QVERIFY(w.sbFixChecksum->isVisible());
}

void RomFilesTest::keepChecksumValidFixesItOnEverySave_data() {
    QTest::addColumn<QString>("save");
    QTest::newRow("Save ROM") << "Ctrl+S";
    QTest::newRow("Save As Copy") << "Ctrl+R";
}

void RomFilesTest::keepChecksumValidFixesItOnEverySave() {
    QFETCH(QString, save);
    auto& w = *f->window;
    QVERIFY(!w.mnuKeepChecksum->isChecked());  // off until the person turns it on
    // Turned on before the ROM is opened, so the option has to hold for a file loaded later.
    w.mnuKeepChecksum->trigger();
    const auto path = openValidRom({{.text = "Ab"}});
    f->apply(0, "Hi");
    f->press(save.toLatin1().constData());
    // "Save As Copy" puts the result in a new file, so that is the one to check. The window has
    // moved to it as well, and checksumValid() below speaks of the same file.
    const auto saved = save == u"Ctrl+S" ? path : f->temp / "game Hack.smc";
    QVERIFY(checksum_valid(saved));
    QVERIFY(!w.sbFixChecksum->isVisible());
    QVERIFY(f->dialogs.messages.isEmpty());
    QCOMPARE(w.checksumValid(), std::optional<bool>(true));
}

void RomFilesTest::keepChecksumValidWithoutAHeaderSavesAsEver() {
    auto& w = *f->window;
    w.mnuKeepChecksum->trigger();
    const auto path = f->openEntries({{.text = "Ab"}});
    // Without a header there is no verdict at all, neither true nor false. The option then has
    // nothing to fix, and the save must go through without a warning.
    QCOMPARE(w.checksumValid(), std::nullopt);
    f->apply(0, "Hi");
    f->press("Ctrl+S");
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(!w.rows().isModified());
    QCOMPARE(read_file(path)[mf::kScriptBlockOffset], 0x27);  // H
}

// As in the other test, main() comes from here and the .moc include must follow the class.
QTEST_MAIN(RomFilesTest)
#include "rom_files_test.moc"
