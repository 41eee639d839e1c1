#pragma once

#include <QString>
#include <cstddef>

#include "app/qt_text.h"
#include "common/number_text.h"

namespace mf::app {

// "28,095" whatever the locale's digit grouping, as the core's messages say.
inline QString thousands(std::size_t n) {
    return to_qstring(mf::with_thousands(n));
}

// "1 character", "1,024 characters".
inline QString counted(std::size_t n, const QString& one, const QString& many) {
    return thousands(n) + u' ' + (n == 1 ? one : many);
}

// "1 entry", "1,024 entries".
inline QString entry_count(std::size_t n) {
    return n == 1 ? QStringLiteral("1 entry") : thousands(n) + QStringLiteral(" entries");
}

// "0x7A3C".
inline QString hex4(unsigned value) {
    return QStringLiteral("0x") +
           QString::number(value & 0xFFFF, 16).toUpper().rightJustified(4, u'0');
}

}  // namespace mf::app
