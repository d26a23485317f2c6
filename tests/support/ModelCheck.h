#pragma once
// Invariant check of the item list, for every editing test to run after each
// edit: Index = position, the code string rebuilt from the list equals the
// stored one, the counters equal the last item's Row/ParaNo/FileNo, and
// Y = 28 * (Row - 1). Returns an empty string when all hold, else what broke.

#include <QString>

namespace model {
class Document;
}

QString checkModel(const model::Document &d);
// The document of the application context (the one the main window shows).
QString checkModel();
// The rules Open checks: the list as Save writes it is one that Open takes,
// and it reads back as it is. Empty when it is, else Open's message.
QString checkOpenRules(const model::Document &d);
QString checkOpenRules();

// Convenience for QtTest: fails the current test with the message.
#define VERIFY_MODEL()                                                                             \
    do {                                                                                           \
        const QString problem__ = checkModel();                                                    \
        QVERIFY2(problem__.isEmpty(), qPrintable(problem__));                                      \
    } while (0)
#define VERIFY_OPENS()                                                                             \
    do {                                                                                           \
        const QString problem__ = checkOpenRules();                                                \
        QVERIFY2(problem__.isEmpty(), qPrintable(problem__));                                      \
    } while (0)
#define VERIFY_DOCUMENT(d)                                                                         \
    do {                                                                                           \
        const QString problem__ = checkModel(d);                                                   \
        QVERIFY2(problem__.isEmpty(), qPrintable(problem__));                                      \
    } while (0)

// Fresh program state for a test: temporary program folder, model reset,
// main window created and loaded (single- or double-colour sign).
class QTemporaryDir;
void freshMainWindow(bool singleColor = false);
