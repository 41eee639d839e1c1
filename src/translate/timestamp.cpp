/*
 * Formats times for PO headers; "+0000" can be fixed text because gmtime_r gives UTC whatever the
 * machine's zone.
 */
#include "translate/timestamp.h"

namespace mf {

std::string po_timestamp(std::time_t when) {
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
    return std::string(text, n);
}

std::string po_timestamp_now() {
    return po_timestamp(std::time(nullptr));
}

}  // namespace mf
