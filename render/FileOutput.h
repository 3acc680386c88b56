#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// The label sheets' way to the library's whole-file writer (FileWrite.h), for names and bytes held as Qt
// types.
namespace orvane::render {

/// orvane::writeFileAtomically for a Qt file name: whole or not at all, a failure leaving any old file as
/// it was. Returns false with `error` naming the file and the cause ("No space left on device").
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

/// A file name given as bytes (a command-line argument), as Qt must see it to open exactly that
/// file; none when Qt cannot name it (bytes that are not valid UTF-8), so it is never changed.
std::optional<QString> fileNameFromBytes(std::string_view bytes);

} // namespace orvane::render
