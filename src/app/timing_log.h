#pragma once

// How long the window's work takes: QT_LOGGING_RULES="mf.timing.debug=true".

#include <QLoggingCategory>

namespace mf::app {

Q_DECLARE_LOGGING_CATEGORY(lcTiming)

}  // namespace mf::app
