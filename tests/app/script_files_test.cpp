// "Export Script..." and "Import Script...": the script as PO or CSV for
// translation tools, and the translations back into the rows.

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>
#include <algorithm>

#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"

using mf::Colour;
using mf::Entry;
using mf::Portrait;
using mf::app::MessageIcon;
using mf::app::SaveChoice;
using mf::test::Bytes;
using mf::test::qpath;
using mf::test::read_file;

namespace {

// Entry numbers in the files count from 1, rows in the window from 0. Entry 2 alone has a portrait
// and a colour, so an import that loses them shows up there.
const std::vector<Entry> kRows{
    {.text = "One"},                                                          // 1
    {.portrait = Portrait::MrQuillon, .colour = Colour::Yes, .text = "Two"},  // 2
    {.text = "Three"},                                                        // 3
};

// A file that cannot be opened reads as empty, which then fails in the comparison that uses the
// text.
QByteArray file_text(const std::filesystem::path& path) {
    QFile file(qpath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_text(const std::filesystem::path& path, const QByteArray& text) {
    QFile file(qpath(path));
    // On failure QVERIFY leaves the function with a plain return, so this helper has to return
    // void.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Fills in the translation of entry `number`, as a translator's tool would.
// The texts hold no character that PO or CSV would quote.
QByteArray translated(QByteArray text, const QString& format, int number,
                      const QByteArray& original, const QByteArray& translation) {
    const QByteArray n = QByteArray::number(number);
    QByteArray from;
    QByteArray to;
    if (format == "po") {
        // The entry number is the msgctxt, which tells apart entries with the same original. The
        // empty msgstr in the pattern means that only an entry not yet translated is found.
        from = "msgctxt \"" + n + "\"\nmsgid \"" + original + "\"\nmsgstr \"\"\n";
        to = "msgctxt \"" + n + "\"\nmsgid \"" + original + "\"\nmsgstr \"" + translation + "\"\n";
    } else {
        // number,portrait,coloured,original,translation,notes,status: the
        // translation and the notes empty, the status "untranslated"
        const QByteArray untranslated = ",,,untranslated";
        // The line break in front and the comma behind pin the number to the first column: 3 does
        // not match 13 or 30. Adding 2 steps over the line break to the start of the row.
        const qsizetype line = text.indexOf("\r\n" + n + ",") + 2;
        from = text.mid(line, text.indexOf("\r\n", line) - line);
        // The row of entry 3 ends in "Three,,,untranslated". Cutting the last 15 characters leaves
        // it ending in "Three", and the new tail makes that "Three,Trois(Pause:5),,translated".
        // The cells before the original stay as exported.
        to = from.chopped(untranslated.size()) + "," + translation + ",,translated";
    }
    // In a PO file the original has to match to the letter. If it does not, the text goes back
    // unchanged and the warning names the entry, which explains the failure that follows in the
    // test.
    if (!text.contains(from)) {
        qWarning("no place for entry %d in the file", number);
        return text;
    }
    return text.replace(from, to);
}

}  // namespace

// The tests go through the window's own export and import commands, with the file names and
// answers supplied by f->dialogs. Files are changed on disk in between, as an outside tool would
// do it.
class ScriptFilesTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void exportTranslateImport_data();
    void exportTranslateImport();
    void cancelledDialogsDoNothing();
    void changedOriginalAsksWhetherToGoOn_data();
    void changedOriginalAsksWhetherToGoOn();
    void refusedImportListsEveryProblem_data();
    void refusedImportListsEveryProblem();
    void unknownFormatIsRefused();
    void longListsFitTheScreen_data();
    void longListsFitTheScreen();
};

void ScriptFilesTest::exportTranslateImport_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("PO") << "po";
    QTest::newRow("CSV") << "csv";
}

void ScriptFilesTest::exportTranslateImport() {
    QFETCH(QString, format);
    auto& w = *f->window;
    const auto rom = f->openEntries(kRows);
    const Bytes romBytes = read_file(rom);
    // This is never saved to the ROM, so after the ROM is loaded again the text can only come back
    // through the script file.
    f->apply(0, "Un");  // an applied row is exported as a translation
    const auto script = f->exportScript("game." + format.toStdString());
    QCOMPARE(f->dialogs.fileDialogTitle, QStringLiteral("Export Script"));
    QCOMPARE(f->dialogs.fileDialogMode, QFileDialog::AcceptSave);
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY2(w.sbStatusBar->currentMessage().contains("game." + format),
             qPrintable(w.sbStatusBar->currentMessage()));
    QVERIFY(read_file(rom) == romBytes);  // exporting writes no ROM

    write_text(script, translated(file_text(script), format, 3, "Three", "Trois(Pause:5)"));

    // A fresh load of the ROM, then the file.
    f->dialogs.saveChoices << SaveChoice::Discard;
    // The applied row is an unsaved change, so opening asks about it and takes the Discard queued
    // above. "One" in row 0 then shows that the window holds the ROM's own text again.
    f->open(rom);
    QCOMPARE(w.rows().row(0).text, std::string("One"));
    // Row 2 is selected before the import, so that the check of the editor below proves it was
    // refreshed and not merely filled by a later click.
    f->clickRow(2);
    f->importScript(script);
    QCOMPARE(f->dialogs.fileDialogTitle, QStringLiteral("Import Script"));
    QCOMPARE(f->dialogs.fileDialogMode, QFileDialog::AcceptOpen);
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(f->dialogs.questions.isEmpty());

    QCOMPARE(w.rows().row(0).text, std::string("Un"));
    QCOMPARE(w.rows().row(1).text, std::string("Two"));
    QCOMPARE(w.rows().row(1).portrait, Portrait::MrQuillon);
    QCOMPARE(w.rows().row(1).colour, Colour::Yes);
    QCOMPARE(w.rows().row(2).text, std::string("Trois(Pause:5)"));
    // The fourth row lies past the end of kRows and has to stay empty.
    QCOMPARE(w.rows().row(3).text, std::string());
    // Two entries count: "Un" for entry 1 and "Trois(Pause:5)" for entry 3. Entry 2 has no
    // translation in the file, so it is left as it was and not counted.
    QVERIFY2(w.sbStatusBar->currentMessage().startsWith("Imported 2 entries from game." + format),
             qPrintable(w.sbStatusBar->currentMessage()));
    // The editor shows the selected row as it is now; the ROM waits for a save.
    QCOMPARE(w.txtText->toPlainText(), QStringLiteral("Trois(Pause:5)"));
    // An import changes the rows only. It counts as an unsaved change, and the file on disk is
    // still the one read at the start.
    QVERIFY(w.rows().isModified());
    QVERIFY(read_file(rom) == romBytes);
}

void ScriptFilesTest::cancelledDialogsDoNothing() {
    auto& w = *f->window;
    f->openEntries(kRows);
    w.mnuExportScript->trigger();
    w.mnuImportScript->trigger();
    // Opening the ROM took the first dialog, export and import the other two. No file name is
    // queued for those, so both get an empty answer.
    QCOMPARE(f->dialogs.fileDialogs, 3);
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(!w.rows().isModified());
    QCOMPARE(w.undoStack().count(), 0);
}

void ScriptFilesTest::changedOriginalAsksWhetherToGoOn_data() {
    QTest::addColumn<bool>("goOn");
    QTest::newRow("No changes nothing") << false;
    QTest::newRow("Yes imports") << true;
}

void ScriptFilesTest::changedOriginalAsksWhetherToGoOn() {
    QFETCH(bool, goOn);
    auto& w = *f->window;
    f->openEntries(kRows);
    const auto script = f->exportScript("game.po");
    // The inner call fills in entry 2 and the outer one entry 3. Only entry 2 will have a changed
    // original, so the file mixes both cases.
    write_text(script, translated(translated(file_text(script), "po", 2, "Two", "Deux"), "po", 3,
                                  "Three", "Trois"));
    // Someone changes entry 2 in the ROM after the export.
    f->apply(1, "Zwei");
    // The save makes "Zwei" the text in the ROM, against "Two" as the original in the script. It
    // also leaves the rows unmodified, which the No case relies on at its end.
    f->press("Ctrl+S");
    const auto rowsNow = w.rows().rows();
    // A vector of its own keeps the entries as they are now, whatever the import does to the rows.
    const std::vector<mf::Entry> rowsBefore(rowsNow.begin(), rowsNow.end());
    // The stack need not be empty here, since "Zwei" was applied, so the checks below compare with
    // this count and not with 0.
    const int steps = w.undoStack().count();

    f->dialogs.yesNo << goOn;
    f->importScript(script);
    QCOMPARE(f->dialogs.questions.size(), 1);
    const auto& question = f->dialogs.questions.first();
    QCOMPARE(question.title, QStringLiteral("Import Script"));
    QVERIFY2(question.text.contains("entry 2"), qPrintable(question.text));
    QVERIFY2(question.text.contains("the originals of 1 entry"), qPrintable(question.text));
    QVERIFY2(!question.text.contains("nothing was changed"), qPrintable(question.text));
    // Entry 3 still has its original, so it must not be named in the question.
    QVERIFY2(!question.text.contains("entry 3"), qPrintable(question.text));
    QVERIFY2(question.text.endsWith("Import these entries anyway?"), qPrintable(question.text));
    QVERIFY(f->dialogs.messages.isEmpty());
    if (goOn) {
        QCOMPARE(w.rows().row(1).text, std::string("Deux"));
        QCOMPARE(w.rows().row(2).text, std::string("Trois"));
        // Both entries go in as one step, so a single Undo takes back the whole import.
        QCOMPARE(w.undoStack().count(), steps + 1);
        // The 2 counts all imported entries, and the 1 is the part of them whose original had
        // changed.
        QCOMPARE(w.sbStatusBar->currentMessage(),
                 QStringLiteral("Imported 2 entries from game.po; 1 despite a changed original"));
    } else {
        QVERIFY(std::ranges::equal(w.rows().rows(), rowsBefore));
        QCOMPARE(w.undoStack().count(), steps);
        QVERIFY(!w.rows().isModified());
    }
}

void ScriptFilesTest::refusedImportListsEveryProblem_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("named");  // each must be in the message
    // Three columns out of the seven an export writes are enough for an import.
    const QByteArray head = "number,original,translation\r\n";
    QTest::newRow("unknown entry") << head + "999,x,Hallo\r\n" << QStringList{"entry 999"};
    QTest::newRow("bad tag") << head + "2,Two,Deux(Pause:abc)\r\n" << QStringList{"entry 2"};
    // Entry 1 is fine by itself. It is there to show that one bad entry keeps the good ones out
    // too, and both bad entries have to be named, not just the first.
    QTest::newRow("all at once") << head + "1,One,Fine\r\n2,Two,(Pause:abc)\r\n999,x,y\r\n"
                                 << QStringList{"entry 2", "entry 999"};
    QTest::newRow("not a number") << head + "two,Two,Deux\r\n" << QStringList{"line 2"};
}

void ScriptFilesTest::refusedImportListsEveryProblem() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, named);
    auto& w = *f->window;
    f->openEntries(kRows);
    const auto rowsNow = w.rows().rows();
    const std::vector<mf::Entry> rowsBefore(rowsNow.begin(), rowsNow.end());
    const auto script = f->temp / "script.csv";
    write_text(script, csv);

    f->importScript(script);
    // A refusal is a plain message. It offers no way to import the rest.
    QVERIFY(f->dialogs.questions.isEmpty());
    QCOMPARE(f->dialogs.messages.size(), 1);
    const auto& message = f->dialogs.messages.first();
    QCOMPARE(message.icon, MessageIcon::Warning);
    QCOMPARE(message.title, QStringLiteral("Import Script"));
    QVERIFY2(message.text.startsWith('"' + qpath(script) + "\": "), qPrintable(message.text));
    for (const QString& part : named) {
        QVERIFY2(message.text.contains(part), qPrintable(message.text));
    }
    // Nothing may be applied in part: rows, modified flag and undo stack are all as before the
    // import.
    QVERIFY(std::ranges::equal(w.rows().rows(), rowsBefore));
    QVERIFY(!w.rows().isModified());
    QCOMPARE(w.undoStack().count(), 0);
}

void ScriptFilesTest::unknownFormatIsRefused() {
    f->openEntries(kRows);
    const auto path = f->exportScript("game.txt");
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages.first().title, QStringLiteral("Export Script"));
    QVERIFY2(f->dialogs.messages.first().text.startsWith('"' + qpath(path) + "\": "),
             qPrintable(f->dialogs.messages.first().text));
    // The format follows from the file's extension, and an unknown one must not leave an empty
    // file behind.
    QVERIFY(!std::filesystem::exists(path));
}

// Hundreds of entries in a question or a refusal: a few in the text, all
// of them in the box's scrolled details, and the box fits the screen.
void ScriptFilesTest::longListsFitTheScreen_data() {
    QTest::addColumn<bool>("question");  // changed originals are asked about
    QTest::newRow("512 changed originals") << true;
    QTest::newRow("512 refused translations") << false;
}

void ScriptFilesTest::longListsFitTheScreen() {
    QFETCH(bool, question);
    auto& w = *f->window;
    std::vector<Entry> rows;
    QByteArray csv = "number,original,translation\r\n";
    for (int n = 1; n <= 512; ++n) {
        rows.push_back({.text = "Text " + std::to_string(n)});
        // For the question the original "Old" differs from the "Text n" in the ROM while the
        // translation is good. For the refusal the original matches and the tag "(Pause:abc)" is
        // bad. Each case thus gives 512 problems of a single kind.
        csv += QByteArray::number(n) +
               (question ? ",Old," : ",Text " + QByteArray::number(n) + ",") +
               (question ? "New" : "(Pause:abc)") + "\r\n";
    }
    f->openEntries(rows);
    const auto script = f->temp / "script.csv";
    write_text(script, csv);
    // Set only now, so that the import's box is the one that gets measured.
    f->dialogs.buildBoxes = true;
    f->importScript(script);

    // One box in all, whichever kind it is; the lines below then read from the list that has it.
    QCOMPARE(f->dialogs.questions.size() + f->dialogs.messages.size(), 1);
    const QString text =
        question ? f->dialogs.questions.first().text : f->dialogs.messages.first().text;
    const QString details =
        question ? f->dialogs.questions.first().details : f->dialogs.messages.first().details;
    QVERIFY2(text.count(u'\n') < 12, qPrintable(text));
    // Five entries are named in the text: 512 - 5 = 507.
    QVERIFY2(text.contains("and 507 more"), qPrintable(text));
    // 511 line breaks separate 512 lines, one for each entry, with none after the last.
    QCOMPARE(details.count(u'\n'), 511);
    QVERIFY(details.startsWith("entry 1: "));
    QVERIFY(details.contains("entry 512: "));
    if (question) {
        // A question does not say nothing was changed before it asks.
        QVERIFY2(!text.contains("nothing was changed"), qPrintable(text));
        QVERIFY2(text.contains("512 entries"), qPrintable(text));
        QVERIFY2(text.endsWith("Import these entries anyway?"), qPrintable(text));
    }
    QCOMPARE(f->dialogs.boxFrames.size(), 1);
    const QRect frame = f->dialogs.boxFrames.first();
    const QRect screen = f->dialogs.screens.first();
    // The sizes go into the failure text because the result depends on the screen and fonts of the
    // machine that runs the test.
    QVERIFY2(frame.height() <= screen.height() && frame.width() <= screen.width(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.width())
                            .arg(screen.height())));
    // No answer is queued, so the question gets No. The rows stay unmodified in both cases.
    QVERIFY(!w.rows().isModified());
}

QTEST_MAIN(ScriptFilesTest)
#include "script_files_test.moc"
