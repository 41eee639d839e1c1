#pragma once

// The core's texts hold one 8-bit character per element; in the window they
// are QStrings. Latin-1 maps the two one to one, whatever the locale says.

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

#include "common/result.h"

namespace mf::app {

inline QString to_qstring(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string to_latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

// True when every character of `text` has a Latin-1 code, so that
// to_latin1 loses nothing.
inline bool fits_latin1(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

// File names go to the operating system in its own encoding, not Latin-1.
inline std::string to_file_name(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

inline QString from_file_name(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The core's errors and problems are worded in UTF-8.
inline QString from_utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString error_message(const mf::Error& error) {
    return from_utf8(mf::error_text(error));
}

}  // namespace mf::app
