#pragma once

#include "Output.h"

#include <QString>
#include <QtGlobal>

#include <iostream>

// Qt's own messages in the commands that draw (render, labels): escaped as any text of ours, and
// without the note that Qt made its own runtime folder, which every headless run gets.
namespace orvane::cli {

inline void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    std::cerr << (type == QtDebugMsg || type == QtInfoMsg ? "" : "orvane-cli: Qt: ")
              << printable(message.toStdString()) << '\n';
}

/// Call before the first Qt object is made.
inline void installQtMessages()
{
    qInstallMessageHandler(quietQtMessages);
}

} // namespace orvane::cli
