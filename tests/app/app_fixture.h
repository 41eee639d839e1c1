#pragma once

// The real main window under test, shown and active, with its dialogs
// answered by a script, and ROM images made for the test.

#include <QColor>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "rom_builder.h"
#include "scripted_dialogs.h"

class QTextEdit;

namespace mf::test {

struct Entry {
    std::int16_t portrait = -1;
    std::string coloured = "?";
    std::string text;
};

// The bytes of an entry as the ROM holds them, without the terminator.
Bytes entry_bytes(const Entry& entry);

// A ROM image whose strings are `entries`, followed by empty strings up to 512.
RomBuilder rom_of(const std::vector<Entry>& entries, std::uint8_t fill = 0x00,
                  std::size_t size = 0x3083BF);

// The colour every test picture "<index>.bmp" is filled with.
QColor picture_colour(int index);
void write_test_pictures(const std::filesystem::path& folder);

QColor colour_at(const QTextEdit& box, int position);
double points_at(const QTextEdit& box, int position);

QString qpath(const std::filesystem::path& path);

class WindowFixture {
  public:
    WindowFixture();
    ~WindowFixture();

    // Shows the window and waits until it has the focus.
    bool show();

    // Chooses "Open ROM..." and answers the file dialog with `path`.
    void open(const std::filesystem::path& path);
    // Writes a ROM of `entries` to the temporary folder and opens it.
    std::filesystem::path openEntries(const std::vector<Entry>& entries,
                                      const std::string& name = "game.smc");

    // A click on the row, as a person would.
    void clickRow(int row);
    // Replaces the editor's text by typing.
    void typeText(const QString& text);

    TempDir temp;
    std::filesystem::path pictures;
    ScriptedDialogs dialogs;
    std::unique_ptr<app::frmMain> window;
};

}  // namespace mf::test
