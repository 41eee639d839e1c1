// Draws the nine portrait pictures "-1.bmp" to "7.bmp" into the folder given:
// a coloured silhouette with the portrait's name. Run by the build.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "table/portraits.h"

namespace {

constexpr int kSize = 108;

// Index -1 has no case of its own and takes the default colour.
QColor backdrop(int index) {
    switch (index) {
        case 0:
            return {64, 120, 88};
        case 1:
            return {120, 72, 136};
        case 2:
            return {64, 96, 152};
        case 3:
            return {168, 112, 48};
        case 4:
            return {48, 136, 144};
        case 5:
            return {152, 64, 80};
        case 6:
            return {96, 96, 96};
        case 7:
            return {176, 40, 40};
        default:
            return {40, 40, 48};
    }
}

// The coordinates are pixels of the 108-pixel picture and do not follow kSize: the head spans 34
// to 74 and the shoulders 14 to 94, both centred on 54.
void draw_silhouette(QPainter& painter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(34, 14, 40, 44));
    QPainterPath shoulders;
    shoulders.moveTo(14, 92);
    shoulders.cubicTo(18, 64, 90, 64, 94, 92);
    // Draws the straight base from (94, 92) back to (14, 92).
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
}

QImage portrait(int index) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    const QColor back = backdrop(index);
    image.fill(back);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // None gets only a dash on its backdrop; Unknown gets the silhouette with a question mark over
    // it.
    if (index != mf::portrait_index(mf::Portrait::None)) {
        // A factor of 220 divides the colour's brightness by 2.2, so the figure keeps the
        // backdrop's hue.
        draw_silhouette(painter, back.darker(220));
    }
    if (index == mf::portrait_index(mf::Portrait::Unknown) || index == mf::portrait_index(mf::Portrait::None)) {
        QFont mark;
        mark.setPixelSize(40);
        mark.setBold(true);
        painter.setFont(mark);
        painter.setPen(back.lighter(170));
        // The box runs from y 10 to 66, which puts the mark's centre at 38, about the middle of
        // the head.
        painter.drawText(QRect(0, 10, kSize, 56), Qt::AlignCenter,
                         index == mf::portrait_index(mf::Portrait::None) ? QStringLiteral("-") : QStringLiteral("?"));
    }
    QFont label;
    label.setPixelSize(12);
    label.setBold(true);
    painter.setFont(label);
    painter.setPen(Qt::white);
    // The result is dereferenced at once, so `index` must be one that portrait_at() has a portrait
    // for.
    const auto name = mf::portrait_name(*mf::portrait_at(index));
    painter.drawText(QRect(2, 90, kSize - 4, 16), Qt::AlignCenter,
                     QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return image;
}

}  // namespace

// Returns 2 for a wrong call and 1 at the first picture that cannot be written; pictures saved
// before that stay in the folder.
int main(int argc, char* argv[]) {
    // Drawing text needs a font database, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads the platform variable as it is constructed, so the variable is set first; the fonts
    // used in portrait() need this object to exist.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_portraits FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int index = mf::kPortraitMin; index <= mf::kPortraitMax; ++index) {
        // The name must match what portrait_file() builds, or the editor will not find the
        // picture.
        const QString path = folder.filePath(QString::number(index) + QStringLiteral(".bmp"));
        if (!portrait(index).save(path, "BMP")) {
            std::fprintf(stderr, "make_portraits: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
