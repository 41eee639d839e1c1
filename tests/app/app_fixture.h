#pragma once

// The real main window under test, shown and active, with its dialogs
// answered by a script, and ROM images made for the test.

#include <QColor>
#include <QObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "app/preview_box.h"
#include "app/status_bar.h"
#include "rom_builder.h"
#include "scripted_dialogs.h"
#include "table/entry.h"

class QSettings;
class QTextEdit;

namespace mf::test {

// The size of the game's cartridge, 4 MiB, for images with a header.
inline constexpr std::size_t kCartridgeSize = 0x400000;

// The bytes of an entry's string as the ROM holds them, without the
// terminator: its portrait, colour and text (number and pointer are the
// ROM's to say).
Bytes entry_bytes(const mf::Entry& entry);

// A ROM image whose strings are `entries`, followed by empty strings up to 512.
RomBuilder rom_of(const std::vector<mf::Entry>& entries, std::uint8_t fill = 0x00,
                  std::size_t size = 0x3083BF);

void put_le16(Bytes& image, std::size_t at, unsigned value);
// An internal header at `at` whose checksum pair no longer fits the bytes.
void put_header(Bytes& image, std::size_t at, std::uint8_t map_mode);
unsigned le16(const Bytes& image, std::size_t at);

// The colour every test picture "<index>.bmp" is filled with.
QColor picture_colour(int index);
void write_test_pictures(const std::filesystem::path& folder);

QColor colour_at(const QTextEdit& box, int position);
double points_at(const QTextEdit& box, int position);

// The line and column of the preview that character `position` of its
// text (lines parted by one "\n") is drawn in.
std::pair<int, int> preview_column(const app::PreviewBox& box, int position);
QColor colour_at(const app::PreviewBox& box, int position);
double points_at(const app::PreviewBox& box, int position);
// The background the preview draws behind character `position`: a mark's,
// or black.
QColor background_at(const app::PreviewBox& box, int position);
// The middle of that character in the preview.
QPoint middle_of(const app::PreviewBox& box, int position);

QString qpath(const std::filesystem::path& path);

// A window of its own in a temporary folder with the test pictures, its
// questions answered from `dialogs`, and the steps a person takes in it.
class WindowFixture {
  public:
    WindowFixture();
    ~WindowFixture();

    // Shows the window and waits until it has the focus.
    bool show();
    // Closes the window and makes a new one on the same settings, shown.
    bool reopen();

    // Chooses "Open ROM..." and answers the file dialog with `path`.
    void open(const std::filesystem::path& path);
    // Writes `image` (a whole file) or `rom` to the temporary folder and
    // opens it.
    std::filesystem::path openImage(const Bytes& image, const std::string& name = "game.smc");
    std::filesystem::path openRom(const RomBuilder& rom, const std::string& name = "game.smc");
    // Writes a ROM of `entries` to the temporary folder and opens it.
    std::filesystem::path openEntries(const std::vector<mf::Entry>& entries,
                                      const std::string& name = "game.smc");
    // Writes the ROM of `entries` as the untouched original "original.smc",
    // starts a translation project of it with the working ROM `working`
    // as mftext would, and opens the working ROM. Returns its path.
    std::filesystem::path openProject(const std::vector<mf::Entry>& entries,
                                      const std::string& working = "work.smc",
                                      const std::string& language = "de");
    // The same from the whole original file `original`.
    std::filesystem::path openProjectOf(const Bytes& original,
                                        const std::string& working = "work.smc",
                                        const std::string& language = "de");

    // A click on the row, as a person would, and what the window does once
    // the click is over (a question it asks then).
    void clickRow(int row);
    // The selected row, 0-based; -1 when none is.
    int selectedRow() const;
    // Replaces the editor's text by typing.
    void typeText(const QString& text);
    // Replaces the editor's text at once, as a paste would.
    void pasteText(const QString& text);
    // A click on "Apply".
    void clickApply();
    // Shows the row, types `text` over its text and applies it.
    void apply(int row, const QString& text);
    // The key sequence, such as "Ctrl+S", pressed in the list, and what the
    // window does once the key is over.
    void press(const char* keys);
    // Runs what the window left for the event loop.
    static void settle();

    // "Export Script..." and "Import Script..." with the file dialog
    // answered by the file; export names it in the temporary folder.
    std::filesystem::path exportScript(const std::string& name);
    void importScript(const std::filesystem::path& path);

    TempDir temp;
    std::filesystem::path pictures;
    ScriptedDialogs dialogs;
    // A settings file of the test's own, empty at first.
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<app::frmMain> window;
};

// The base of the window's test classes: every test function gets a fresh
// window, shown and active, in `f`, prepared as the class says.
class WindowTestCase : public QObject {
    Q_OBJECT

  protected:
    // What every test of the class starts from, once the window is shown;
    // QVERIFY may refuse it.
    virtual void prepare() {}

    std::unique_ptr<WindowFixture> f;

  private slots:
    void init();
    void cleanup();
};

}  // namespace mf::test
