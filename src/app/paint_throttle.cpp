/*
 * Rations calls by time, measured on the clock it is given.
 */
#include "app/paint_throttle.h"

#include <chrono>
#include <utility>

namespace mf::app {

PaintThrottle::PaintThrottle(Clock clock, std::int64_t interval_ms)
    : clock_(std::move(clock)), interval_(interval_ms) {}

bool PaintThrottle::due() {
    const std::int64_t now = clock_();
    // With an interval of 33, after a pass at 100 the call at 132 is refused and the one at 133
    // passes. A refusal leaves last_ alone, so frequent calls cannot put off the next pass.
    if (last_ && now - *last_ < interval_) {
        return false;
    }
    last_ = now;
    return true;
}

std::int64_t PaintThrottle::steady_milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace mf::app
