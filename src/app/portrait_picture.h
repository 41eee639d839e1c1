#pragma once

#include <QPixmap>
#include <QString>

namespace mf::app {

// "-1.bmp" to "7.bmp": the picture of each portrait index, in `folder`.
QString portrait_file(const QString& folder, int index);

// The picture, or an empty one when the file is missing or unreadable.
QPixmap load_portrait(const QString& folder, int index);

}  // namespace mf::app
