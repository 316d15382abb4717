/*
 * Converts between file bytes and Qt strings: incoming bytes pass through asUtf8 before
 * QString::fromUtf8, typed text leaves as UTF-8, and paths cross through QFile's name encoding in
 * both directions.
 */
#include "qt_text.hpp"

#include "engine/text_encoding.hpp"

#include <QFile>

namespace marivelt {

QString qt(std::string_view bytes) {
    const std::string text = asUtf8(bytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fileText(const QString& text) { return text.toStdString(); }

QString qtPath(const std::filesystem::path& path) { return QFile::decodeName(path.native().c_str()); }

std::filesystem::path pathOf(const QString& text) { return std::filesystem::path(QFile::encodeName(text).toStdString()); }

}  // namespace marivelt
