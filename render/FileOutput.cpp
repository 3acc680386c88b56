/*
 * Converts file names and error text between Qt's strings and the byte strings the library's
 * writer takes, using QFile's own name encoding.
 */
#include "FileOutput.h"

#include "FileWrite.h"

#include <QFile>

#include <string>

namespace orvane::render {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    std::string reason;
    if (orvane::writeFileAtomically(name.toStdString(), std::string_view(bytes.constData(), bytes.size()),
                                    &reason)) {
        return true;
    }
    if (error != nullptr) {
        *error = QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size()));
    }
    return false;
}

std::optional<QString> fileNameFromBytes(std::string_view bytes)
{
    const QByteArray given(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString name = QFile::decodeName(given);
    // A bad byte such as 0xFF decodes to U+FFFD, which encodes back as different bytes, so the
    // round trip exposes it; a NUL could survive that, hence its own test.
    if (given.contains('\0') || QFile::encodeName(name) != given) {
        return std::nullopt;
    }
    return name;
}

} // namespace orvane::render
