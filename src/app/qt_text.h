#pragma once

// The core's texts hold one 8-bit character per element; in the window they
// are QStrings. Latin-1 maps the two one to one, whatever the locale says.

#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "common/number_text.h"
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

// A sentence begins with a capital letter, whatever the message it is made
// of begins with.
inline QString sentence(QString text) {
    if (!text.isEmpty() && text.at(0).isLower()) {
        text[0] = text.at(0).toUpper();
    }
    return text;
}

inline QString error_message(const mf::Error& error) {
    return sentence(from_utf8(mf::error_text(error)));
}

// An error for a dialog: its first few details in the text, and when
// there are more, all of them as the details, one a line, for the dialog's
// scrolled area.
inline Message error_listing(const mf::Error& error, std::size_t shown = 5) {
    if (error.details.size() <= shown) {
        return {error_message(error)};
    }
    mf::Error head = error;
    head.details.erase(head.details.begin() + static_cast<std::ptrdiff_t>(shown),
                       head.details.end());
    QString text = sentence(from_utf8(mf::error_text(head)));
    text += QStringLiteral("\n  (and %1 more; Show Details lists them all)")
                .arg(QString::fromStdString(mf::with_thousands(error.details.size() - shown)));
    QStringList details;
    details.reserve(static_cast<qsizetype>(error.details.size()));
    for (const mf::Error& detail : error.details) {
        details.append(from_utf8(mf::error_text(detail, 0)));
    }
    return {text, details.join(u'\n')};
}

}  // namespace mf::app
