/*
 * Builds a portrait's file path from its index and loads it: index 3 in "p" is "p/3.bmp".
 */
#include "app/portrait_picture.h"

namespace mf::app {

QString portrait_file(const QString& folder, int index) {
    return folder + u'/' + QString::number(index) + QStringLiteral(".bmp");
}

QPixmap load_portrait(const QString& folder, int index) {
    QPixmap picture;
    if (!picture.load(portrait_file(folder, index))) {
        return {};
    }
    return picture;
}

}  // namespace mf::app
