#include "app_fixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeView>
#include <stdexcept>

#include "app/tag_text_edit.h"
#include "codec/encoder.h"

namespace mf::test {

Bytes entry_bytes(const Entry& entry) {
    auto encoded = mf::StringtoMF(entry.portrait, entry.coloured, entry.text);
    if (!encoded) {
        throw std::logic_error(encoded.error().message);
    }
    encoded->pop_back();  // the builder adds the terminator
    return bytes_of(*encoded);
}

RomBuilder rom_of(const std::vector<Entry>& entries, std::uint8_t fill, std::size_t size) {
    RomBuilder rom(size, fill);
    for (const Entry& entry : entries) {
        rom.string(entry_bytes(entry));
    }
    rom.pad_to_512();
    return rom;
}

QColor picture_colour(int index) {
    return QColor(20 * (index + 2), 200 - 10 * (index + 1), 90);
}

void write_test_pictures(const std::filesystem::path& folder) {
    for (int index = -1; index <= 7; ++index) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(picture_colour(index));
        image.save(qpath(folder / (std::to_string(index) + ".bmp")), "BMP");
    }
}

namespace {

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

double points_at(const QTextEdit& box, int position) {
    return format_at(box, position).fontPointSize();
}

QString qpath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

WindowFixture::WindowFixture()
    : pictures(temp / "pictures"), window(std::make_unique<app::frmMain>(dialogs)) {
    std::filesystem::create_directory(pictures);
    write_test_pictures(pictures);
    window->setPictureFolder(qpath(pictures));
}

WindowFixture::~WindowFixture() = default;

bool WindowFixture::show() {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}

void WindowFixture::open(const std::filesystem::path& path) {
    dialogs.files.append(qpath(path));
    window->mnuOpenRom->trigger();
}

std::filesystem::path WindowFixture::openEntries(const std::vector<Entry>& entries,
                                                 const std::string& name) {
    const auto path = rom_of(entries).write(temp / name);
    open(path);
    return path;
}

void WindowFixture::clickRow(int row) {
    QTreeView& list = *window->lvText;
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
}

void WindowFixture::typeText(const QString& text) {
    window->txtText->setFocus();
    window->txtText->selectAll();
    QTest::keyClick(window->txtText, Qt::Key_Backspace);
    QTest::keyClicks(window->txtText, text);
}

}  // namespace mf::test
