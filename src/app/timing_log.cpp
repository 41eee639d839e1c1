/*
 * Defines the timing category; its debug and info messages stay off by default.
 */
#include "app/timing_log.h"

namespace mf::app {

Q_LOGGING_CATEGORY(lcTiming, "mf.timing", QtWarningMsg)

}  // namespace mf::app
