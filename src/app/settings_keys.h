#pragma once

// What the window keeps between runs. With none of it stored the window
// starts at its first size with the options off.

#include <QString>

namespace mf::app {

inline const QString kGeometryKey = QStringLiteral("window/geometry");
inline const QString kColumnsKey = QStringLiteral("window/columns");
// The list's columns in a translation project, which has two more.
inline const QString kProjectColumnsKey = QStringLiteral("window/projectColumns");
// Where the original ROM of a project was last found on this computer,
// under the original's CRC32 ("project/originals/704EFCA7"): the project
// file's record is the team's, and each member keeps the original elsewhere.
inline const QString kOriginalsKey = QStringLiteral("project/originals/");
inline const QString kApplyOnLeaveKey = QStringLiteral("editor/applyOnLeave");
inline const QString kKeepChecksumKey = QStringLiteral("rom/keepChecksumValid");

}  // namespace mf::app
