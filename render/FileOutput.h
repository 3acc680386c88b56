#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// Writing images so that a failure is never reported as success and never leaves a half-written file.
namespace orvane::render {

/// Writes `bytes` to `path` whole or not at all: into a temporary file in the same folder, renamed
/// over the target only once every byte is written, so a failure leaves any old file as it was and
/// no partial file. A target that is not a regular file (a device, a pipe) cannot be replaced and is
/// written in place. Returns false with `error` naming the file and the cause ("No space left on
/// device").
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

/// A file name given as bytes (a command-line argument), as Qt must see it to open exactly that
/// file; none when Qt cannot name it (bytes that are not valid UTF-8), so it is never changed.
std::optional<QString> fileNameFromBytes(std::string_view bytes);

} // namespace orvane::render
