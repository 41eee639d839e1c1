#pragma once

// The core's texts hold one 8-bit character per element; in the window they
// are QStrings. Latin-1 maps the two one to one, whatever the locale says.

#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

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

// The core's texts that a person typed are UTF-8.
inline std::string to_utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The text with one byte for each of its UTF-16 units: itself below U+0100,
// "?" for the rest. Positions in it are positions in `text`, for the
// markup functions, which read ASCII tags and escapes only.
inline std::string position_markup(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        out += c.unicode() > 0xFF ? '?' : static_cast<char>(c.unicode());
    }
    return out;
}

// For each byte of the UTF-8 form of `text`, and for its end, the position
// in `text` of the character the byte belongs to.
inline std::vector<int> utf8_positions(const QString& text) {
    std::vector<int> at;
    at.reserve(static_cast<std::size_t>(text.size()) * 2 + 1);
    for (int i = 0; i < text.size(); ++i) {
        const char32_t c = text.at(i).unicode();
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const int bytes = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        at.insert(at.end(), static_cast<std::size_t>(bytes), i);
        i += pair ? 1 : 0;
    }
    at.push_back(static_cast<int>(text.size()));
    return at;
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
