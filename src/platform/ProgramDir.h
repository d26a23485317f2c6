#pragma once
#include <QString>

namespace platform {
// The program's folder: where "Vantrel.ini" and the user graphics live. It is
// the executable's folder unless a test pointed it elsewhere.
QString programDir();
void setProgramDir(const QString &dir);   // empty: back to the executable's folder
// A path inside the program's folder.
QString programFile(const QString &name);
} // namespace platform
