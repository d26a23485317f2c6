/*
 * Finds the program's folder: a set override first, else the executable's folder, else the working
 * directory while there is no application object.
 */
#include "platform/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {
namespace {
QString g_override;
}

QString programDir()
{
    if (!g_override.isEmpty())
        return g_override;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramDir(const QString &dir) { g_override = dir; }

QString programFile(const QString &name) { return QDir(programDir()).filePath(name); }
} // namespace platform
