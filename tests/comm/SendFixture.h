#pragma once
// Shared set-up of the send-window tests: a temporary program folder, the
// scripted seam, a pacer that records the pauses without waiting, a document
// of known bytes, and a fresh send window.

#include "DocBuilder.h"
#include "FakeSeam.h"
#include "AppState.h"
#include "comm/Pacer.h"
#include "comm/SendWindow.h"
#include "mainwindow/SendWindowLink.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QTemporaryDir>
#include <QTimer>
#include <memory>

class RecordingPacer : public comm::Pacer {
public:
    QList<int> pauses;
    void after(int ms, QObject *ctx, std::function<void()> then) override
    {
        pauses << ms;
        QTimer::singleShot(0, ctx, std::move(then));
    }
};

struct SendFixture {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeSeamScope> seam;
    RecordingPacer pacer;

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        platform::setProgramDir(dir->path());
        seam = std::make_unique<FakeSeamScope>();
        pacer.pauses.clear();
        comm::setPacer(&pacer);
        model::app().Reset();
        setDocument(0);
        // The command windows give the requests' values, as in the program.
        sendWindow().Values = &windowValues();
    }
    void cleanup()
    {
        destroySendWindow();
        comm::setPacer(nullptr);
        seam.reset();
        platform::setProgramDir(QString());
        dir.reset();
    }
    FakeSeam &fake() { return seam->seam; }

    // A one-message document of `chars` typed letters (font 2, colour 1): its
    // stream is "f01A", "\b\s", the letters, CR CR CR.
    static void setDocument(int chars) { docbuild::letters(doc(), chars); }
    static QByteArray expectedStream(int chars)
    {
        QByteArray s("f01A");
        if (chars > 0)
            s += "\\b\\s";
        for (int i = 0; i < chars; ++i)
            s += char('A' + i % 26);
        return s + "\r\r\r";
    }
};
