// The files of a translation project in the window: starting one from the
// File menu, the project found when its working ROM is opened (and one that
// cannot be used), imports and exports against the project's originals,
// saves of the ROM and its project together, Save As Copy, and the release
// patch from the verified original. And a ROM without a project: the window
// as it always was.

#include <dlfcn.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

#include "app/find_replace_dialog.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"
#include "patch/crc32.h"
#include "patch/patch_file.h"
#include "rom/saver.h"
#include "rom/snes_header.h"
#include "translate/project_file.h"
#include "translate/project_json.h"
#include "translate/project_start.h"

using mf::Entry;
using mf::EntryStatus;
using mf::Portrait;
using mf::app::MessageIcon;
using mf::app::RowModel;
using mf::test::Bytes;
using mf::test::qpath;
using mf::test::read_file;
using mf::test::rom_of;
using mf::test::write_file;

namespace {

// Renames onto a project file fail while this is above 0 (each failure
// counts it down), as when the file system refuses the replacement: the
// ROM's rename before it goes through, and the save writes the ROM alone.
int g_project_renames_failing = 0;
int g_project_renames_failed = 0;

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    if (g_project_renames_failing > 0 && std::string_view(to).ends_with(".mftproj.json")) {
        --g_project_renames_failing;
        ++g_project_renames_failed;
        errno = EIO;
        return -1;
    }
    return real(from, to);
}

namespace {

const std::vector<Entry> kRows{
    {.text = "Hi from Marrowfen!"},                          // 1
    {.portrait = Portrait::Ysa, .text = "(Pause:5)Hello."},  // 2
    {.text = "The lantern is lit."},                         // 3
};

QByteArray file_text(const std::filesystem::path& path) {
    QFile file(qpath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_text(const std::filesystem::path& path, const QByteArray& text) {
    QFile file(qpath(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The PO entry of `number` with `translation` filled in, and marked fuzzy
// when asked, as Poedit would write it.
QByteArray translated(QByteArray po, int number, const QByteArray& translation, bool fuzzy) {
    const QByteArray context = "msgctxt \"" + QByteArray::number(number) + "\"\n";
    const qsizetype at = po.indexOf(context);
    if (at < 0) {
        qWarning("no entry %d in the file", number);
        return po;
    }
    const qsizetype msgstr = po.indexOf("msgstr \"\"", at);
    po.replace(msgstr, 9, "msgstr \"" + translation + "\"");
    if (fuzzy) {
        po.insert(at, "#, fuzzy\n");
    }
    return po;
}

std::string crc_of(const Bytes& bytes) {
    return mf::crc32_text(mf::crc32_of(bytes));
}

Bytes fixed_checksum(Bytes image) {
    std::vector<std::uint8_t> out(image.begin(), image.end());
    if (mf::find_snes_header(out)) {
        (void)mf::fix_snes_checksum(out);
    }
    return Bytes(out.begin(), out.end());
}

// A 4 MiB ROM with an internal header whose checksum is out of date, as
// the copy a project starts from may well be.
Bytes header_rom() {
    Bytes image = rom_of(kRows, 0x00, mf::test::kCartridgeSize).image();
    mf::test::put_header(image, 0x7FC0, 0x20);
    return image;
}

}  // namespace

class ProjectFilesTest : public mf::test::WindowTestCase {
    Q_OBJECT

  private slots:
    void startProjectFromTheMenu();
    void startProjectRefusals_data();
    void startProjectRefusals();
    void projectFoundOnOpen();
    void editsMadeWithoutTheProjectCountAsTranslated();
    void romOfAnotherSizeIsSaid();
    void unusableProjectIsAsked_data();
    void unusableProjectIsAsked();
    void projectFileIsNoRom();
    void fuzzyImportNeedsReview();
    void filterFollowsAnImport();
    void exportsKeepTheOriginalsAcrossSaves();
    void importFromAnotherRomIsAsked();
    void saveWritesRomAndProjectTogether();
    void projectNotSavedIsReported();
    void saveAsCopyTakesTheProjectAlong();
    void exportPatchFromTheVerifiedOriginal_data();
    void exportPatchFromTheVerifiedOriginal();
    void exportPatchRemembersWhereTheOriginalWas();
    void exportPatchNeverReplacesARom_data();
    void exportPatchNeverReplacesARom();
    void romWithoutAProjectShowsTheWindowAsEver();
    void columnsAreKeptForEachKindOfList();

  private:
    mf::app::frmMain& w() { return *f->window; }
    QString status(int row) { return w().rows().index(row, RowModel::Status).data().toString(); }
    mf::Project projectOnDisk(const std::string& name = "work.mftproj.json") {
        auto read = mf::read_project((f->temp / name).string());
        if (!read) {
            qWarning("%s", read.error().message.c_str());
            return {};
        }
        return *read;
    }
};

// Original, language and working ROM asked in turn; the working ROM is a
// copy of the original, and it opens with its project.
void ProjectFilesTest::startProjectFromTheMenu() {
    const auto original = rom_of(kRows).write(f->temp / "demo.smc");
    const auto working = f->temp / "demo DE.smc";
    f->dialogs.files << qpath(original) << qpath(working);
    f->dialogs.inputs << QStringLiteral("de");
    w().mnuStartProject->trigger();
    QCOMPARE(f->dialogs.fileDialogs, 2);
    // The name offered for the working ROM: the original's with the language.
    QCOMPARE(QFileInfo(w().cdWorking->selectedFiles().value(0)).fileName(),
             QStringLiteral("demo DE.smc"));
    QVERIFY(f->dialogs.messages.isEmpty());
    QCOMPARE(read_file(working), read_file(original));
    QCOMPARE(w().romPath(), qpath(working));
    QCOMPARE(w().projectPath(), qpath(f->temp / "demo DE.mftproj.json"));
    QVERIFY(w().rows().inProject());
    QCOMPARE(w().rows().project().language, std::string("de"));
    QCOMPARE(w().rows().project().original_rom.crc32, mf::crc32_of(read_file(original)));
    QCOMPARE(w().windowTitle(),
             QStringLiteral("Marrowfen Text Edit - demo DE.smc (translation: de)"));
    QVERIFY2(w().sbStatusBar->currentMessage().startsWith(
                 QStringLiteral("Started the translation into de: \"demo DE.smc\" is a copy of "
                                "\"demo.smc\"")),
             qPrintable(w().sbStatusBar->currentMessage()));
    QCOMPARE(projectOnDisk("demo DE.mftproj.json").entries.size(), std::size_t(512));
}

void ProjectFilesTest::startProjectRefusals_data() {
    QTest::addColumn<QString>("working");  // "" cancels that dialog
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("workingThere");     // a file of that name exists already
    QTest::addColumn<bool>("originalProject");  // the original has a project beside it
    QTest::addColumn<QList<bool>>("answers");   // to the questions asked
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("started");
    QTest::newRow("cancelled at the language")
        << "de.smc" << QStringList{} << false << false << QList<bool>{} << 0 << false;
    QTest::newRow("not a language code, then cancelled")
        << "de.smc" << QStringList{"Deutsch"} << false << false << QList<bool>{} << 1 << false;
    QTest::newRow("a language code after one that is none")
        << "de.smc" << QStringList{"German", "de"} << false << false << QList<bool>{} << 1 << true;
    QTest::newRow("cancelled at the working ROM")
        << "" << QStringList{"de"} << false << false << QList<bool>{} << 0 << false;
    QTest::newRow("the original itself")
        << "original.smc" << QStringList{"de"} << false << false << QList<bool>{} << 1 << false;
    QTest::newRow("working ROM there, kept")
        << "de.smc" << QStringList{"de"} << true << false << QList<bool>{false} << 0 << false;
    QTest::newRow("working ROM there, replaced")
        << "de.smc" << QStringList{"de"} << true << false << QList<bool>{true} << 0 << true;
    QTest::newRow("from a working ROM, not")
        << "fr.smc" << QStringList{"fr"} << false << true << QList<bool>{false} << 0 << false;
    QTest::newRow("from a working ROM, anyway")
        << "fr.smc" << QStringList{"fr"} << false << true << QList<bool>{true} << 0 << true;
}

// What start_project refuses is said, and nothing is written; questions
// answered No leave every file as it was.
void ProjectFilesTest::startProjectRefusals() {
    QFETCH(QString, working);
    QFETCH(QStringList, inputs);
    QFETCH(bool, workingThere);
    QFETCH(bool, originalProject);
    QFETCH(QList<bool>, answers);
    QFETCH(int, messages);
    QFETCH(bool, started);
    const auto original = rom_of(kRows).write(f->temp / "original.smc");
    if (originalProject) {
        write_text(f->temp / "original.mftproj.json", "{}");
    }
    const Bytes before = read_file(original);
    const auto target = f->temp / working.toStdString();
    if (workingThere && !working.isEmpty()) {
        write_text(target, "not a ROM");
    }
    f->dialogs.files << qpath(original);
    if (!working.isEmpty()) {
        f->dialogs.files << qpath(target);
    }
    f->dialogs.inputs = inputs;
    f->dialogs.yesNo = answers;
    w().mnuStartProject->trigger();

    QCOMPARE(f->dialogs.messages.size(), messages);
    QCOMPARE(f->dialogs.questions.size(), answers.size());
    QCOMPARE(read_file(original), before);
    QCOMPARE(w().rows().inProject(), started);
    const auto project = mf::project_path_for(target.string());
    if (started) {
        QCOMPARE(w().romPath(), qpath(target));
        QCOMPARE(read_file(target), before);
        QVERIFY(std::filesystem::exists(project));
    } else {
        QVERIFY(w().romPath().isEmpty());
        QVERIFY(originalProject || !std::filesystem::exists(project));
        if (workingThere) {
            QCOMPARE(file_text(target), QByteArray("not a ROM"));
        } else if (working != u"original.smc" && !working.isEmpty()) {
            QVERIFY(!std::filesystem::exists(target));
        }
    }
}

void ProjectFilesTest::projectFoundOnOpen() {
    f->openEntries({{.text = "Another ROM"}}, "other.smc");
    QVERIFY(!w().rows().inProject());
    const auto working = f->openProject(kRows);
    QCOMPARE(w().romPath(), qpath(working));
    QVERIFY(w().rows().inProject());
    QCOMPARE(w().rows().projectEntry(2).original.text, kRows[2].text);
    QVERIFY(f->dialogs.questions.isEmpty());
    QVERIFY(f->dialogs.messages.isEmpty());
}

// Entries changed while the project was not kept up to date (by a run of
// another program) hold translations: they count as translated, and the
// window says so.
void ProjectFilesTest::editsMadeWithoutTheProjectCountAsTranslated() {
    const auto working = f->openProject(kRows);
    f->openEntries({{.text = "Another ROM"}}, "other.smc");
    auto loaded = mf::load_rom(working.string());
    QVERIFY(loaded.ok());
    loaded->entries[1].text = "(Pause:5)Hallo.";
    QVERIFY(mf::save_rom(working.string(), loaded->entries, loaded->pointer_buffer).ok());
    f->open(working);
    QCOMPARE(status(1), QStringLiteral("translated"));
    QCOMPARE(status(0), QStringLiteral("untranslated"));
    QVERIFY2(w().sbStatusBar->currentMessage().contains(
                 QStringLiteral("1 entry holds a text the project did not know of")),
             qPrintable(w().sbStatusBar->currentMessage()));
    // Nothing the person did: the window has nothing unsaved.
    QVERIFY(!w().windowTitle().contains(u'*'));
}

// An expanded working ROM keeps its project; the window says the sizes
// differ, in case it is not the ROM the project was started for.
void ProjectFilesTest::romOfAnotherSizeIsSaid() {
    const auto working = f->openProject(kRows);
    f->openEntries({{.text = "Another ROM"}}, "other.smc");
    Bytes image = read_file(working);
    image.resize(image.size() + 0x8000, 0x00);
    write_file(working, image);
    f->open(working);
    QVERIFY(w().rows().inProject());
    const QString message = w().sbStatusBar->currentMessage();
    QVERIFY2(message.contains(QStringLiteral("an expanded ROM, or not the one the project was "
                                             "started for")),
             qPrintable(message));
}

void ProjectFilesTest::unusableProjectIsAsked_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("answer");
    QTest::newRow("broken, not opened") << "broken" << false;
    QTest::newRow("broken, opened without it") << "broken" << true;
    QTest::newRow("another ROM's, not opened") << "foreign" << false;
    QTest::newRow("another ROM's, opened without it") << "foreign" << true;
}

// A project that cannot be read, or belongs to another ROM, is never
// written; the person opens the ROM without it, or not at all (the safe
// answer: without its project an export would carry no originals).
void ProjectFilesTest::unusableProjectIsAsked() {
    QFETCH(QString, kind);
    QFETCH(bool, answer);
    const auto working = f->openProject(kRows);
    const auto projectPath = f->temp / "work.mftproj.json";
    if (kind == u"broken") {
        write_text(projectPath, "{ \"format\": \"Marrowfen translation project\",");
    } else {
        mf::Project other = projectOnDisk();
        other.entries.resize(3);
        QVERIFY(mf::write_project(projectPath.string(), other).ok());
    }
    const QByteArray projectBefore = file_text(projectPath);
    f->openEntries({{.text = "Another ROM"}}, "other.smc");
    f->dialogs.yesNo << answer;
    f->open(working);
    QCOMPARE(f->dialogs.questions.size(), 1);
    QCOMPARE(f->dialogs.questions[0].title, QStringLiteral("Open ROM"));
    QVERIFY2(f->dialogs.questions[0].text.contains(QStringLiteral("work.mftproj.json")),
             qPrintable(f->dialogs.questions[0].text));
    QVERIFY(!w().rows().inProject());
    QVERIFY(w().projectPath().isEmpty());
    QCOMPARE(w().romPath(), qpath(f->temp / (answer ? "work.smc" : "other.smc")));
    QCOMPARE(w().lvText->model()->columnCount(), 5);
    if (answer) {
        QCOMPARE(w().sbStatusBar->currentMessage(),
                 QStringLiteral("Opened without its translation project."));
        f->apply(0, QStringLiteral("Hallo!"));
        f->press("Ctrl+S");
    }
    QCOMPARE(file_text(projectPath), projectBefore);
}

void ProjectFilesTest::projectFileIsNoRom() {
    f->openProject(kRows);
    f->open(f->temp / "work.mftproj.json");
    QCOMPARE(f->dialogs.messages.size(), 1);
    QVERIFY2(f->dialogs.messages[0].text.contains(QStringLiteral("is a translation project")),
             qPrintable(f->dialogs.messages[0].text));
    QCOMPARE(w().romPath(), qpath(f->temp / "work.smc"));
}

// A fuzzy translation is taken and waits for review; one undo step takes
// back the texts and statuses of the import.
void ProjectFilesTest::fuzzyImportNeedsReview() {
    f->openProject(kRows);
    const auto po = f->exportScript("de.po");
    QByteArray text = file_text(po);
    text = translated(text, 1, "Hallo aus Moorfenn!", false);
    text = translated(text, 3, "Die Laterne brennt.", true);
    write_text(po, text);
    f->importScript(po);
    QVERIFY(f->dialogs.messages.isEmpty());
    QCOMPARE(w().rows().row(0).text, std::string("Hallo aus Moorfenn!"));
    QCOMPARE(w().rows().row(2).text, std::string("Die Laterne brennt."));
    QCOMPARE(status(0), QStringLiteral("translated"));
    QCOMPARE(status(2), QStringLiteral("needs review"));
    QCOMPARE(w().sbStatusBar->currentMessage(),
             QStringLiteral("Imported 2 entries from de.po; 1 now translated; 1 fuzzy, now "
                            "needing review"));
    QVERIFY(w().windowTitle().contains(u'*'));
    w().mnuEditUndo->trigger();
    QCOMPARE(w().rows().row(2).text, kRows[2].text);
    QCOMPARE(status(2), QStringLiteral("untranslated"));
    QCOMPARE(status(0), QStringLiteral("untranslated"));
    w().mnuEditRedo->trigger();
    QCOMPARE(status(2), QStringLiteral("needs review"));
    // Marked fuzzy in the next export.
    f->press("Ctrl+S");
    const QByteArray again = file_text(f->exportScript("de2.po"));
    QVERIFY2(again.contains("#: script:3\n#, fuzzy\nmsgctxt \"3\""), again.constData());
}

// Entries an import translates leave the list of untranslated ones; Undo
// brings them back.
void ProjectFilesTest::filterFollowsAnImport() {
    f->openProject(kRows);
    const auto po = f->exportScript("de.po");
    QByteArray text = file_text(po);
    text = translated(text, 1, "Hallo aus Moorfenn!", false);
    text = translated(text, 3, "Die Laterne brennt.", true);
    write_text(po, text);
    f->clickRow(1);
    w().cboShow->setCurrentIndex(w().cboShow->findText(QStringLiteral("Untranslated")));
    QVERIFY(!w().lvText->isRowHidden(0, {}));
    f->importScript(po);
    QCOMPARE(w().editorRow(), 1);
    QVERIFY(w().lvText->isRowHidden(0, {}));
    QVERIFY(w().lvText->isRowHidden(2, {}));
    QVERIFY(!w().lvText->isRowHidden(1, {}));
    w().cboShow->setCurrentIndex(w().cboShow->findText(QStringLiteral("Needs review")));
    QVERIFY(!w().lvText->isRowHidden(2, {}));
    QVERIFY(w().lvText->isRowHidden(0, {}));
    w().mnuEditUndo->trigger();
    QVERIFY(w().lvText->isRowHidden(2, {}));
}

// msgid is the project's original whatever was saved, so that a file
// exported before a save imports after it.
void ProjectFilesTest::exportsKeepTheOriginalsAcrossSaves() {
    f->openProject(kRows);
    const QByteArray before = file_text(f->exportScript("before.po"));
    f->apply(0, QStringLiteral("Hallo aus Moorfenn!"));
    f->press("Ctrl+S");
    const QByteArray after = file_text(f->exportScript("after.po"));
    QVERIFY2(after.contains("msgctxt \"1\"\nmsgid \"Hi from Marrowfen!\"\nmsgstr \"Hallo aus "
                            "Moorfenn!\""),
             after.constData());
    // The older file, with another entry translated in it.
    const auto older = f->temp / "older.po";
    write_text(older, translated(before, 3, "Die Laterne brennt.", false));
    f->importScript(older);
    QVERIFY(f->dialogs.questions.isEmpty());
    QVERIFY(f->dialogs.messages.isEmpty());
    QCOMPARE(w().rows().row(2).text, std::string("Die Laterne brennt."));
    QCOMPARE(w().rows().row(0).text, std::string("Hallo aus Moorfenn!"));  // left as it was
    QCOMPARE(status(2), QStringLiteral("translated"));
}

void ProjectFilesTest::importFromAnotherRomIsAsked() {
    f->openProject(kRows);
    QByteArray text = file_text(f->exportScript("de.po"));
    text.replace("msgid \"The lantern is lit.\"", "msgid \"The lamp is lit.\"");
    const auto po = f->temp / "other.po";
    write_text(po, translated(text, 3, "Die Lampe brennt.", false));
    f->importScript(po);
    QCOMPARE(f->dialogs.questions.size(), 1);
    QVERIFY2(f->dialogs.questions[0].text.contains(QStringLiteral("not the project's")),
             qPrintable(f->dialogs.questions[0].text));
    QCOMPARE(w().rows().row(2).text, kRows[2].text);
    QCOMPARE(w().undoStack().count(), 0);
    f->dialogs.yesNo << true;
    f->importScript(po);
    QCOMPARE(w().rows().row(2).text, std::string("Die Lampe brennt."));
}

void ProjectFilesTest::saveWritesRomAndProjectTogether() {
    const auto working = f->openProject(kRows);
    f->apply(0, QStringLiteral("Hallo aus Moorfenn!"));
    f->clickRow(2);
    f->press("Ctrl+U");
    f->press("Ctrl+S");
    QVERIFY(f->dialogs.messages.isEmpty());
    QVERIFY(!w().windowTitle().contains(u'*'));
    QVERIFY(!w().rows().isModified());
    auto loaded = mf::load_rom(working.string());
    QVERIFY(loaded.ok());
    QCOMPARE(loaded->entries[0].text, std::string("Hallo aus Moorfenn!"));
    const mf::Project project = projectOnDisk();
    QCOMPARE(project.entries[0].status, EntryStatus::Translated);
    QCOMPARE(project.entries[2].status, EntryStatus::NeedsReview);
    QCOMPARE(project.entries[0].original.text, kRows[0].text);
}

// The ROM was saved but its project could not replace the old one: the
// window says so, keeps the project's changes as unsaved, and the next
// save writes them.
void ProjectFilesTest::projectNotSavedIsReported() {
    const auto working = f->openProject(kRows);
    f->apply(0, QStringLiteral("Hallo aus Moorfenn!"));
    {
        g_project_renames_failing = 1;
        g_project_renames_failed = 0;
        f->press("Ctrl+S");
        QCOMPARE(g_project_renames_failed, 1);  // the fault happened
        QCOMPARE(f->dialogs.messages.size(), 1);
        const auto& message = f->dialogs.messages[0];
        QCOMPARE(message.icon, MessageIcon::Warning);
        QCOMPARE(message.title, QStringLiteral("Save ROM"));
        QVERIFY2(message.text.contains(QStringLiteral("The ROM \"work.smc\" was saved, but not its "
                                                      "project \"work.mftproj.json\"")),
                 qPrintable(message.text));
        auto loaded = mf::load_rom(working.string());
        QVERIFY(loaded.ok());
        QCOMPARE(loaded->entries[0].text, std::string("Hallo aus Moorfenn!"));
        QCOMPARE(projectOnDisk().entries[0].status, EntryStatus::Untranslated);
        QVERIFY(w().windowTitle().contains(u'*'));
        QVERIFY(w().rows().isProjectModified());
        // Closing asks, since the statuses would be lost.
        f->dialogs.saveChoices << mf::app::SaveChoice::Cancel;
        w().close();
        QVERIFY(w().isVisible());
        QCOMPARE(f->dialogs.saveAsked.value(0).project, QStringLiteral("work.mftproj.json"));
    }
    f->press("Ctrl+S");
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(projectOnDisk().entries[0].status, EntryStatus::Translated);
    QVERIFY(!w().windowTitle().contains(u'*'));
}

// In a project the copy gets its own project, and the work goes on in the two.
void ProjectFilesTest::saveAsCopyTakesTheProjectAlong() {
    const auto working = f->openProject(kRows);
    const Bytes before = read_file(working);
    f->apply(0, QStringLiteral("Hallo aus Moorfenn!"));
    f->press("Ctrl+R");
    const auto copy = f->temp / "work Hack.smc";
    QCOMPARE(w().romPath(), qpath(copy));
    QCOMPARE(w().projectPath(), qpath(f->temp / "work Hack.mftproj.json"));
    QCOMPARE(read_file(working), before);
    const mf::Project project = projectOnDisk("work Hack.mftproj.json");
    QCOMPARE(project.entries[0].status, EntryStatus::Translated);
    QCOMPARE(project.original_rom, projectOnDisk().original_rom);
    QVERIFY(!w().windowTitle().contains(u'*'));
    auto loaded = mf::load_rom(copy.string());
    QVERIFY(loaded.ok());
    QCOMPARE(loaded->entries[0].text, std::string("Hallo aus Moorfenn!"));
    // The next time the copy's project is there already: asked about.
    f->apply(1, QStringLiteral("(Pause:5)Hallo."));
    std::filesystem::remove(f->temp / "work Hack Hack.smc");
    write_text(f->temp / "work Hack Hack.mftproj.json", "{}");
    f->press("Ctrl+R");
    QCOMPARE(f->dialogs.questions.size(), 1);
    QVERIFY(f->dialogs.questions[0].text.contains(QStringLiteral("work Hack Hack.mftproj.json")));
    QCOMPARE(w().romPath(), qpath(copy));
}

void ProjectFilesTest::exportPatchFromTheVerifiedOriginal_data() {
    QTest::addColumn<bool>("saved");          // the working ROM saved before the export
    QTest::addColumn<QString>("original");    // where it is: "recorded", "moved", "gone"
    QTest::addColumn<QStringList>("chosen");  // the files named when asked
    QTest::addColumn<bool>("written");
    QTest::newRow("recorded, saved") << true << "recorded" << QStringList{} << true;
    QTest::newRow("recorded, checksum fixed") << false << "recorded" << QStringList{} << true;
    QTest::newRow("moved, asked for")
        << true << "moved" << QStringList{"moved/original.smc"} << true;
    QTest::newRow("another file named first")
        << true << "moved" << QStringList{"work.smc", "moved/original.smc"} << true;
    QTest::newRow("not named") << true << "moved" << QStringList{} << false;
    QTest::newRow("replaced by another file")
        << true << "changed" << QStringList{"moved/original.smc"} << true;
}

// From the project's original, verified by CRC32, to the working ROM with
// its checksum fixed; the notes beside the patch name both; applied to the
// original, the patch gives the working ROM.
void ProjectFilesTest::exportPatchFromTheVerifiedOriginal() {
    QFETCH(bool, saved);
    QFETCH(QString, original);
    QFETCH(QStringList, chosen);
    QFETCH(bool, written);
    const Bytes untouched = header_rom();
    const auto working = f->openProjectOf(untouched);
    if (saved) {
        f->apply(0, QStringLiteral("Hallo aus Moorfenn!"));
        f->press("Ctrl+S");
    }
    std::filesystem::create_directory(f->temp / "moved");
    write_file(f->temp / "moved" / "original.smc", untouched);
    if (original == u"moved") {
        std::filesystem::remove(f->temp / "original.smc");
    } else if (original == u"changed") {
        write_file(f->temp / "original.smc", rom_of({{.text = "Other"}}).image());
    }
    const auto patch = f->temp / "de.bps";
    f->dialogs.files << qpath(patch);
    for (const QString& file : chosen) {
        f->dialogs.files << qpath(f->temp / file.toStdString());
    }
    const int dialogs = f->dialogs.fileDialogs;
    w().mnuExportPatch->trigger();
    QCOMPARE(f->dialogs.fileDialogs - dialogs, 1 + chosen.size() + (written ? 0 : 1));
    QCOMPARE(std::filesystem::exists(patch), written);
    if (!written) {
        return;
    }
    const Bytes result = fixed_checksum(read_file(working));
    auto applied = mf::apply_patch(read_file(patch), untouched);
    QVERIFY(applied.ok());
    QVERIFY(Bytes(applied->begin(), applied->end()) == result);
    const QString notes = QString::fromUtf8(file_text(f->temp / "de.bps.txt"));
    QVERIFY2(notes.contains(QString::fromStdString(crc_of(untouched))) &&
                 notes.contains(QString::fromStdString(crc_of(result))),
             qPrintable(notes));
    const auto& message = f->dialogs.messages.last();
    QCOMPARE(message.icon, MessageIcon::Information);
    QVERIFY2(message.text.startsWith(QStringLiteral("Wrote \"de.bps\": a BPS patch of ")) &&
                 message.text.contains(QStringLiteral("from the original ROM (4,194,304 bytes, "
                                                      "CRC32 %1) to \"work.smc\"")
                                           .arg(QString::fromStdString(crc_of(untouched)))) &&
                 message.text.contains(QStringLiteral("Wrote \"de.bps.txt\" beside it: the "
                                                      "patched ROM has 4,194,304 bytes, CRC32 %1.")
                                           .arg(QString::fromStdString(crc_of(result)))),
             qPrintable(message.text));
    QCOMPARE(message.text.contains(QStringLiteral("with its checksum fixed")), !saved);
    // Each time the original was not where it was recorded, the person was
    // told why before being asked, and a wrong file was said to be wrong.
    QCOMPARE(f->dialogs.messages.size(), 1 + chosen.size());
}

// Where the person found the original is kept for the next time (on this
// computer: the project's record is the team's).
void ProjectFilesTest::exportPatchRemembersWhereTheOriginalWas() {
    const Bytes untouched = rom_of(kRows).image();
    f->openProjectOf(untouched);
    std::filesystem::create_directory(f->temp / "moved");
    std::filesystem::rename(f->temp / "original.smc", f->temp / "moved" / "original.smc");
    f->dialogs.files << qpath(f->temp / "one.bps") << qpath(f->temp / "moved" / "original.smc");
    const int dialogs = f->dialogs.fileDialogs;
    w().mnuExportPatch->trigger();
    QVERIFY(std::filesystem::exists(f->temp / "one.bps"));
    f->dialogs.files << qpath(f->temp / "two.bps");
    w().mnuExportPatch->trigger();
    QCOMPARE(f->dialogs.fileDialogs - dialogs, 3);
    QVERIFY(std::filesystem::exists(f->temp / "two.bps"));
    QCOMPARE(projectOnDisk().original_rom.file, std::string("original.smc"));
}

void ProjectFilesTest::exportPatchNeverReplacesARom_data() {
    QTest::addColumn<QString>("patch");
    QTest::newRow("the working ROM") << "work.smc";
    QTest::newRow("the original") << "original.smc";
}

void ProjectFilesTest::exportPatchNeverReplacesARom() {
    QFETCH(QString, patch);
    const auto working = f->openProject(kRows);
    const Bytes before = read_file(f->temp / patch.toStdString());
    f->dialogs.files << qpath(f->temp / patch.toStdString());
    w().mnuExportPatch->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QVERIFY2(f->dialogs.messages[0].text.contains(QStringLiteral("would replace the ROM")),
             qPrintable(f->dialogs.messages[0].text));
    QCOMPARE(read_file(f->temp / patch.toStdString()), before);
    QVERIFY(!std::filesystem::exists(f->temp / (patch.toStdString() + ".txt")));
}

// Without a project: the columns, places, menus and caption as they always
// were, also after a project was open.
void ProjectFilesTest::romWithoutAProjectShowsTheWindowAsEver() {
    f->openProject(kRows);
    f->openEntries(kRows, "game.smc");
    QTreeView& list = *w().lvText;
    QCOMPARE(list.model()->columnCount(), 5);
    const QStringList headers{"Number", "Portrait", "Text", "Coloured", "Pointer Value"};
    const QList<int> widths{77, 96, 467, 96, 96};
    for (int visual = 0; visual < 5; ++visual) {
        const int column = list.header()->logicalIndex(visual);
        QCOMPARE(column, visual);
        QCOMPARE(list.model()->headerData(column, Qt::Horizontal).toString(), headers[visual]);
        QCOMPARE(list.columnWidth(column), widths[visual]);
    }
    QCOMPARE(w().fraText->geometry(), QRect(8, 0, 625, 205));
    QCOMPARE(w().txtText->geometry(), QRect(8, 120, 489, 81));
    QCOMPARE(list.geometry(), QRect(8, 208, 625, 252));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{w().lblOriginal, w().txtOriginal, w().lblNote, w().txtNote,
                                         w().lblShow, w().cboShow, w().sbTranslated}) {
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    }
    for (QAction* action :
         {w().mnuEditNeedsReview, w().mnuEditChecked, w().mnuEditAddTerm, w().mnuEditGlossary,
          w().mnuFindNextUntranslated, w().mnuFindNextNeedsReview}) {
        QVERIFY2(!action->isVisible() && !action->isEnabled(), qPrintable(action->objectName()));
    }
    QCOMPARE(w().windowTitle(), QStringLiteral("Marrowfen Text Edit - game.smc"));
    // Their keys do nothing.
    for (const char* keys : {"Ctrl+U", "Ctrl+K", "Ctrl+G", "F5", "F6"}) {
        f->press(keys);
    }
    QVERIFY(f->dialogs.asked.isEmpty());
    QVERIFY(f->dialogs.messages.isEmpty());
    QCOMPARE(w().undoStack().count(), 0);
    w().mnuFindReplace->trigger();
    QCOMPARE(w().frmReplace->cboLookIn->count(), 1);
}

// The widths a person gives the columns are kept for a list with a project
// and for one without, each for itself, also between runs.
void ProjectFilesTest::columnsAreKeptForEachKindOfList() {
    const auto working = f->openProject(kRows);
    w().lvText->setColumnWidth(RowModel::Original, 222);
    f->openEntries(kRows, "game.smc");
    w().lvText->setColumnWidth(RowModel::Text, 333);
    f->open(working);
    QCOMPARE(w().lvText->columnWidth(RowModel::Original), 222);
    QVERIFY(f->reopen());
    f->open(f->temp / "game.smc");
    QCOMPARE(f->window->lvText->columnWidth(RowModel::Text), 333);
    QCOMPARE(f->window->lvText->columnWidth(RowModel::Portrait), 96);
    f->open(working);
    QCOMPARE(f->window->lvText->columnWidth(RowModel::Original), 222);
    QCOMPARE(f->window->lvText->header()->visualIndex(RowModel::Status), 1);
}

QTEST_MAIN(ProjectFilesTest)
#include "project_files_test.moc"
