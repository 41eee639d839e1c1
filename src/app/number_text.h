#pragma once

#include <QLocale>
#include <QString>
#include <cstddef>

namespace mf::app {

// "28,095" whatever the locale's digit grouping, as the core's messages say.
inline QString thousands(std::size_t n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qulonglong>(n));
}

// "0x7A3C".
inline QString hex4(unsigned value) {
    return QStringLiteral("0x") +
           QString::number(value & 0xFFFF, 16).toUpper().rightJustified(4, u'0');
}

}  // namespace mf::app
