#include "FileOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace orvane::render {
namespace {

bool fail(QString* error, const QString& message)
{
    if (error != nullptr) {
        *error = message;
    }
    return false;
}

/// The cause of the last failed call on `file`. Qt leaves its message empty (or "Unknown error")
/// when a write stops part way without an error of its own; errno, read straight after, names it.
QString causeOf(const QFileDevice& file, int savedErrno)
{
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty() &&
        file.errorString() != QLatin1String("Unknown error")) {
        return file.errorString();
    }
    return QString::fromLocal8Bit(std::strerror(savedErrno != 0 ? savedErrno : EIO));
}

/// Writes every byte, one call after another: a short write is retried, so that the call that fails
/// is the one whose errno tells why.
bool writeAll(QFileDevice& file, const QByteArray& bytes, int* savedErrno)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            *savedErrno = errno;
            return false;
        }
        written += n;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    int savedErrno = 0;
    const QFileInfo target(path); // follows a symbolic link to what it names
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or a pipe: renaming a file over it would replace the device, so write it in place.
        QFile file(path);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return fail(error, QStringLiteral("%1: %2").arg(path, causeOf(file, errno)));
        }
        if (!writeAll(file, bytes, &savedErrno)) {
            return fail(error, QStringLiteral("%1: %2").arg(path, causeOf(file, savedErrno)));
        }
        errno = 0;
        file.close();
        if (file.error() != QFileDevice::NoError) {
            return fail(error, QStringLiteral("%1: %2").arg(path, causeOf(file, errno)));
        }
        return true;
    }

    // Unbuffered, so that each write reaches the temporary file at once and its failure is seen here,
    // not lost in a flush when the file closes.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return fail(error, QStringLiteral("%1: %2").arg(path, causeOf(file, errno)));
    }
    if (!writeAll(file, bytes, &savedErrno)) {
        const QString cause = causeOf(file, savedErrno);
        file.cancelWriting(); // the temporary file is removed, the target left as it was
        file.commit();
        return fail(error, QStringLiteral("%1: %2").arg(path, cause));
    }
    errno = 0;
    if (!file.commit()) {
        return fail(error, QStringLiteral("%1: %2").arg(path, causeOf(file, errno)));
    }
    return true;
}

std::optional<QString> fileNameFromBytes(std::string_view bytes)
{
    const QByteArray given(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString name = QFile::decodeName(given);
    if (given.contains('\0') || QFile::encodeName(name) != given) {
        return std::nullopt;
    }
    return name;
}

} // namespace orvane::render
