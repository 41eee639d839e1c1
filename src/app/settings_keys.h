#pragma once

// What the window keeps between runs. With none of it stored the window
// starts at its first size with the options off.

#include <QString>

namespace mf::app {

inline const QString kGeometryKey = QStringLiteral("window/geometry");
inline const QString kColumnsKey = QStringLiteral("window/columns");
inline const QString kApplyOnLeaveKey = QStringLiteral("editor/applyOnLeave");
inline const QString kKeepChecksumKey = QStringLiteral("rom/keepChecksumValid");

}  // namespace mf::app
