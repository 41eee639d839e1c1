/*
 * Gives the application's display name, which the main window takes as its title.
 */
#pragma once

#include <QString>

namespace mf::app {

inline QString app_title() {
    return QStringLiteral("Marrowfen Text Edit");
}

}  // namespace mf::app
