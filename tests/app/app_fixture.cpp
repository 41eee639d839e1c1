/*
 * Sets up what the window tests run on: ROM images built from entries, picture files, and a main
 * window with settings of its own. The free functions make images and read colours, sizes and
 * places out of the text boxes, while WindowFixture drives the window through menu actions, keys
 * and clicks. A path for a file dialog must be queued in `dialogs.files` before the action that
 * asks for it is triggered. WindowTestCase makes a new fixture for each test, so tests share no
 * window. Set-up that fails outside the window throws std::logic_error.
 */
#include "app_fixture.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeView>
#include <stdexcept>

#include "app/tag_text_edit.h"
#include "table/entry_codec.h"
#include "translate/project_start.h"

namespace mf::test {

Bytes entry_bytes(const mf::Entry& entry) {
    auto encoded = mf::encode_entry(entry);
    if (!encoded) {
        throw std::logic_error(encoded.error().message);
    }
    encoded->pop_back();  // the builder adds the terminator
    return bytes_of(*encoded);
}

// Strings go in by the order of `entries`, and the padding comes after the last of them.
RomBuilder rom_of(const std::vector<mf::Entry>& entries, std::uint8_t fill, std::size_t size) {
    RomBuilder rom(size, fill);
    for (const mf::Entry& entry : entries) {
        rom.string(entry_bytes(entry));
    }
    rom.pad_to_512();
    return rom;
}

// Low byte first: 0x8000 is stored as 00 80. The image must reach `at` + 1, and bits above the
// sixteenth are lost.
void put_le16(Bytes& image, std::size_t at, unsigned value) {
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Offsets count from the first byte of the title. Its 21 characters fill the space up to the map
// mode at 0x15, so a title of another length would leave a gap or run into it. The image must
// reach `at` + 0x3D.
void put_header(Bytes& image, std::size_t at, std::uint8_t map_mode) {
    const std::string title = "MARROWFEN TEST       ";  // 21 characters
    std::copy(title.begin(), title.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    image[at + 0x15] = map_mode;
    image[at + 0x17] = 0x0C;             // 4 MiB
    // These two are fixed values, not sums over the image. They agree with each other because
    // 0x5555 and 0xAAAA have opposite bits and add up to 0xFFFF.
    put_le16(image, at + 0x1C, 0x5555);  // complement
    put_le16(image, at + 0x1E, 0xAAAA);  // checksum
    put_le16(image, at + 0x3C, 0x8000);  // reset vector
}

unsigned le16(const Bytes& image, std::size_t at) {
    return image[at] | image[at + 1] << 8;
}

// Gives each index its own colour, so that a test can tell the pictures apart: -1 has red 20 and
// green 200, 7 has red 180 and green 120.
QColor picture_colour(int index) {
    return QColor(20 * (index + 2), 200 - 10 * (index + 1), 90);
}

// Writes "-1.bmp" to "7.bmp", each in a single colour, so one pixel is enough to know a picture.
void write_test_pictures(const std::filesystem::path& folder) {
    for (int index = -1; index <= 7; ++index) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(picture_colour(index));
        image.save(qpath(folder / (std::to_string(index) + ".bmp")), "BMP");
    }
}

namespace {

// A fragment is a run of text with one format, so the fragment that holds the position has the
// answer. A position in no fragment, such as the end of a block, gives a default format.
QTextCharFormat format_at(const QTextEdit& box, int position) {
    const QTextBlock block = box.document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position)) {
            return fragment.charFormat();
        }
    }
    return {};
}

}  // namespace

QColor colour_at(const QTextEdit& box, int position) {
    return format_at(box, position).foreground().color();
}

// Gives 0 where the format itself sets no size.
double points_at(const QTextEdit& box, int position) {
    return format_at(box, position).fontPointSize();
}

std::pair<int, int> preview_column(const app::PreviewBox& box, int position) {
    int at = 0;
    const auto& lines = box.lines();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        for (std::size_t c = 0; c < lines[l].size(); ++c) {
            const int length = static_cast<int>(lines[l][c].glyph.size());
            // A glyph may be several units long; each position inside it gives the same column.
            if (position >= at && position < at + length) {
                return {static_cast<int>(l), static_cast<int>(c)};
            }
            at += length;
        }
        ++at;  // the line's end
    }
    throw std::logic_error("no such character in the preview");
}

QColor colour_at(const app::PreviewBox& box, int position) {
    const auto [line, column] = preview_column(box, position);
    return box.colourAt(line, column);
}

// The preview has one size for all its text, so the position does not matter.
double points_at(const app::PreviewBox& box, int) {
    return app::kPreviewPoints * box.scale();
}

// A character without a mark counts as black; a marked one has one of two backgrounds, chosen by
// the mark's kind.
QColor background_at(const app::PreviewBox& box, int position) {
    const auto [line, column] = preview_column(box, position);
    const app::TextMark* mark = box.markAt(line, column);
    if (!mark) {
        return Qt::black;
    }
    return mark->kind == app::TextMark::Mapped ? app::mapped_background() : app::mark_background();
}

QPoint middle_of(const app::PreviewBox& box, int position) {
    const auto [line, column] = preview_column(box, position);
    return box.columnRect(line, column).center().toPoint();
}

QString qpath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The settings live in a file under `temp`, so a test neither reads nor changes the user's own.
// The window takes them by reference, so they have to outlive it.
WindowFixture::WindowFixture()
    : pictures(temp / "pictures"),
      settings(std::make_unique<QSettings>(qpath(temp / "settings.ini"), QSettings::IniFormat)),
      window(std::make_unique<app::frmMain>(dialogs, *settings)) {
    std::filesystem::create_directory(pictures);
    write_test_pictures(pictures);
    window->setPictureFolder(qpath(pictures));
    // A message stays until the next, however slowly a busy machine runs.
    window->setStatusMessageTime(0);
}

WindowFixture::~WindowFixture() = default;

// Key events and focus need an active window, so this waits for it and gives false if the wait
// runs out.
bool WindowFixture::show() {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}

// Keeps the settings object, so the new window starts from what the old one stored. The old window
// is closed first, because the assignment builds the new one before it destroys the old. Pointers
// to the old window's widgets are dead afterwards.
bool WindowFixture::reopen() {
    window->close();
    window = std::make_unique<app::frmMain>(dialogs, *settings);
    window->setPictureFolder(qpath(pictures));
    window->setStatusMessageTime(0);
    return show();
}

void WindowFixture::settle() {
    // Handles the events already waiting; it does not wait for timers that have yet to run out.
    QCoreApplication::processEvents();
}

void WindowFixture::open(const std::filesystem::path& path) {
    dialogs.files.append(qpath(path));
    window->mnuOpenRom->trigger();
}

std::filesystem::path WindowFixture::openImage(const Bytes& image, const std::string& name) {
    const auto path = temp / name;
    write_file(path, image);
    open(path);
    return path;
}

std::filesystem::path WindowFixture::openRom(const RomBuilder& rom, const std::string& name) {
    const auto path = rom.write(temp / name);
    open(path);
    return path;
}

std::filesystem::path WindowFixture::openEntries(const std::vector<mf::Entry>& entries,
                                                 const std::string& name) {
    return openRom(rom_of(entries), name);
}

std::filesystem::path WindowFixture::openProject(const std::vector<mf::Entry>& entries,
                                                 const std::string& working,
                                                 const std::string& language) {
    return openProjectOf(rom_of(entries).image(), working, language);
}

// Goes the way a real project does: the original is written and loaded, a project is started from
// it, and the window opens the working file. The original's name is fixed, so a second call in the
// same fixture overwrites it.
std::filesystem::path WindowFixture::openProjectOf(const Bytes& image, const std::string& working,
                                                   const std::string& language) {
    const auto original = temp / "original.smc";
    write_file(original, image);
    auto loaded = mf::load_rom(original.string(), {}, {.whole_file = true});
    if (!loaded) {
        throw std::logic_error(loaded.error().message);
    }
    mf::ProjectSettings settings;
    settings.language = language;
    auto started =
        mf::start_project(*loaded, original.string(), (temp / working).string(), settings);
    if (!started) {
        throw std::logic_error(started.error().message);
    }
    open(temp / working);
    return temp / working;
}

void WindowFixture::clickRow(int row) {
    QTreeView& list = *window->lvText;
    const QModelIndex index = list.model()->index(row, 0);
    // A row scrolled out of view has no place to click, so it is brought in before its rectangle
    // is asked for. The click goes to the viewport, which is where an item view takes its mouse
    // events.
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
    settle();
}

// With nothing selected, value() falls back to an invalid index and the result is -1.
int WindowFixture::selectedRow() const {
    return window->lvText->selectionModel()->selectedRows().value(0, QModelIndex()).row();
}

// Sends a key event for each character, so the box's key handling runs as it does for a user;
// pasteText puts the whole text in at once instead.
void WindowFixture::typeText(const QString& text) {
    window->txtText->setFocus();
    window->txtText->selectAll();
    QTest::keyClick(window->txtText, Qt::Key_Backspace);
    QTest::keyClicks(window->txtText, text);
}

void WindowFixture::pasteText(const QString& text) {
    window->txtText->setFocus();
    window->txtText->selectAll();
    // Replaces the selection, which is the whole old text.
    window->txtText->insertPlainText(text);
}

void WindowFixture::clickApply() {
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
}

void WindowFixture::apply(int row, const QString& text) {
    clickRow(row);
    typeText(text);
    clickApply();
}

// `keys` is a shortcut in Qt's text form, such as "Ctrl+C". The list gets the focus first, so
// shortcuts that depend on it work.
void WindowFixture::press(const char* keys) {
    window->lvText->setFocus();
    QTest::keySequence(window->lvText, QKeySequence(QString::fromLatin1(keys)));
    settle();
}

// The path is returned whether or not the export wrote a file, so the test has to look for itself.
std::filesystem::path WindowFixture::exportScript(const std::string& name) {
    const auto path = temp / name;
    dialogs.files << qpath(path);
    window->mnuExportScript->trigger();
    return path;
}

void WindowFixture::importScript(const std::filesystem::path& path) {
    dialogs.files << qpath(path);
    window->mnuImportScript->trigger();
}

void WindowTestCase::init() {
    f = std::make_unique<WindowFixture>();
    // QVERIFY returns from init when the window does not become active, so prepare() can count on
    // one that is.
    QVERIFY(f->show());
    prepare();
}

void WindowTestCase::cleanup() {
    // Drops the window now; left to the next init, the old one would still exist while the new one
    // is built.
    f.reset();
}

}  // namespace mf::test
