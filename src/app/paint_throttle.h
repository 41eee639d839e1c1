#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace mf::app {

// Painting every progress text of a load costs far more than the load; this
// lets through at most one paint per interval.
class PaintThrottle {
  public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic

    explicit PaintThrottle(Clock clock = steady_milliseconds, std::int64_t interval_ms = 33);

    // The next due() is true, whenever it comes.
    void restart() { last_.reset(); }
    // True when nothing was let through for a whole interval.
    bool due();

    static std::int64_t steady_milliseconds();

  private:
    Clock clock_;
    std::int64_t interval_;
    std::optional<std::int64_t> last_;
};

}  // namespace mf::app
