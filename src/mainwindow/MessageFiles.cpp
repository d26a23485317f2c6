// Document commands: New, Open, Save, Save As, Clear, Exit and the two Send
// routes that open the send window.
#include "mainwindow/MessageFiles.h"
#include "model/AppContext.h"
#include "model/MessageFile.h"
#include "mainwindow/SendWindowLink.h"
#include "mainwindow/MainWindow.h"
#include "editor/CanvasSelection.h"
#include "model/CanvasItems.h"
#include "mainwindow/SignSetupWindow.h"
#include "platform/RegularFile.h"
#include "platform/Seam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>

using namespace CanvasItems;

namespace {

// Same description-bar-pattern form; shared by the Open and Save As dialogs.
const QString kFilter = QStringLiteral("Custom file(*.MSG)|*.MSG");
const QString kPrompt = QStringLiteral("Prompt");

// Set while the program is ending, so that the close events sent to the
// windows on the way out do not run the Exit routine a second time.
bool s_exiting = false;

QString dialogDir(const QString &filePath)
{
    // FilePath is emptied by a cancelled dialog, so the next dialog then gets no start folder.
    return filePath.isEmpty() ? QString() : QFileInfo(filePath).absolutePath();
}

void reportError(const QString &text)
{
    platform::seam().msgBox(text, platform::OKOnly, platform::Critical, QStringLiteral("Error"));
}

void endProgram()
{
    // Raised only for the duration of quit, so close events delivered during it are accepted by
    // onClose without the Exit routine.
    s_exiting = true;
    platform::seam().quit();
    s_exiting = false;
}

} // namespace

void InstallFileCommands()
{
    // A close is accepted while the program is ending or when ExitProgram agrees, and ignored when
    // a save asked for failed.
    mainWindow().onClose = [](QCloseEvent *e) {
        if (s_exiting || mainWindow().ExitProgram())
            e->accept();
        else
            e->ignore();
    };
}

MainWindow::SaveResult MainWindow::SaveDocument(bool alwaysAsk)
{
    ClearSelection();
    QString path;
    // Save reuses DocPath without a dialog; Save As, or a document with no path yet, asks.
    // FilePath follows the dialog even when cancelled.
    if (!alwaysAsk && !DocPath.isEmpty()) {
        FilePath = DocPath;
        path = DocPath;
    } else {
        path = platform::seam().saveFileName(this, QStringLiteral("Save As"), dialogDir(FilePath), kFilter);
        FilePath = path;
        if (path.isEmpty())
            return SaveCancelled;
    }
    // The tag comes from the picture file's path and goes into the encoded items and, after
    // success, into each in-memory item.
    const QByteArray tag = MessageFile::picTagFor(MessageFile::picturePath(path));
    // writePair writes the message and its picture; a non-empty result is the error text.
    const QString error = MessageFile::writePair(path, MessageFile::encode(app.Doc.Items.vector(), app.Doc.LastItem, tag),
                                                 MessageFile::encodePicture(picPrint.image()));
    if (!error.isEmpty()) {
        reportError(QStringLiteral("The document was not saved.\n%1").arg(error));
        return SaveFailed;
    }
    // The path becomes the document's only once its files are written.
    DocPath = path;
    // Bounded by LastItem and by the vector's size, so items 0..LastItem get the tag and no index
    // passes the end.
    for (int32_t k = 0; k <= app.Doc.LastItem && size_t(k) < app.Doc.Items.size(); ++k)
        app.Doc.Items[size_t(k)].PicTag = tag;
    // Both flags mark the document as matching its files, and Save and Save As are disabled.
    app.Doc.IsUntouched = true;
    app.Doc.IsSaved = true;
    setSaveEnabled(false, false);
    return Saved;
}

void MainWindow::mnuFileSave_Click() { SaveDocument(false); }

void MainWindow::mnuFileSaveAs_Click() { SaveDocument(true); }

bool MainWindow::saveFirstStopped(const QString &question)
{
    // Saved: false without asking. Unsaved: No gives false; Yes gives true only when the save was
    // cancelled or failed, so the caller stops.
    if (app.Doc.IsSaved)
        return false;
    const int answer = platform::seam().msgBox(question, platform::YesNo, platform::Question, kPrompt);
    return answer == platform::Yes && SaveDocument(false) != Saved;
}

bool MainWindow::OpenDocument()
{
    // Cleared first, so a caller reading FileLoaded after any early return sees no load.
    app.Doc.FileLoaded = false;
    if (saveFirstStopped(QStringLiteral("Current file has been changed, save it or not?")))
        return false;
    const QString path = platform::seam().openFileName(this, QStringLiteral("Open"), dialogDir(FilePath), kFilter);
    FilePath = path;
    if (path.isEmpty())
        return false;

    // Everything is read and checked before the current document is touched.
    const QString refused = QStringLiteral("Cannot open %1.\n%2");
    QByteArray bytes;
    platform::RegularFile::Problem problem = platform::RegularFile::NoProblem;
    QString why;
    // At most kMaxMessageFileBytes are read; for problems other than the three below, the reader's
    // own text in why is shown.
    if (!platform::readRegularFile(path, MessageFile::kMaxMessageFileBytes, &bytes, &problem, &why)) {
        switch (problem) {
        case platform::RegularFile::Folder:
            why = QStringLiteral("It is a folder, not a message file.");
            break;
        case platform::RegularFile::NotRegular:
            why = QStringLiteral("It is not a regular file (a device, pipe or socket); nothing was read.");
            break;
        case platform::RegularFile::TooLarge:
            why = QStringLiteral("The file is larger than a message file can be (%1 records of %2 bytes).")
                      .arg(MessageFile::kMaxRecords)
                      .arg(MessageFile::kRecordSize);
            break;
        default:
            break;
        }
        reportError(refused.arg(path, why));
        return false;
    }
    MessageFile::Decoded decoded = MessageFile::decode(bytes);
    if (!decoded.ok) {
        reportError(refused.arg(path, decoded.error));
        return false;
    }
    // readPicture gets the last item's row, 1 for a file with no items, and the item count.
    const int32_t lastRow = decoded.items.empty() ? 1 : decoded.items.back().Row;
    MessageFile::PictureRead pic =
        MessageFile::readPicture(MessageFile::picturePath(path), lastRow, int32_t(decoded.items.size()));
    if (!pic.ok) {
        reportError(refused.arg(path, pic.error));
        return false;
    }

    // Only after the message and picture are both read and checked is the current document reset
    // by Begin and replaced.
    Begin();
    DocPath = path;
    app.Doc.LoadItems(std::move(decoded.items));
    app.Doc.FileLoaded = true;
    ComboInsertOn = true;
    app.Doc.LoadCanvas(std::move(pic.image));
    picLine.Refresh();
    Editor.picPrintSave();
    // The document now matches its file, so the next New or Exit asks nothing.
    app.Doc.IsSaved = true;
    return true;
}

void MainWindow::mnuFileOpen_Click() { OpenDocument(); }

void MainWindow::newEmptyDocument()
{
    Begin();
    // Shared by New and Clear; with DocPath empty the next Save shows the dialog.
    DocPath.clear();
    FirstEditBlock(true, true);
    ComboInsertOn = true;
    app.Doc.IsSaved = true;
}

void MainWindow::mnuFileNew_Click()
{
    // New does nothing while label 0 is hidden or the document has fewer than two items.
    if (!lblFile[0].Visible || app.Doc.LastItem < 1)
        return;
    if (saveFirstStopped(QStringLiteral("Current file has been changed, save it or not?")))
        return;
    newEmptyDocument();
}

void MainWindow::mnuFileClose_Click()
{
    if (!lblFile[0].Visible)
        return;
    // Clear asks its own question and offers no save, even for an unsaved document.
    const int answer = platform::seam().msgBox(QStringLiteral("Clear all content?"), platform::YesNo,
                                               platform::Question, QStringLiteral("Clear"));
    if (answer != platform::Yes)
        return;
    newEmptyDocument();
}

bool MainWindow::ExitProgram()
{
    // A second copy ends without the save question.
    if (IsSecondInstance) {
        endProgram();
        return true;
    }
    if (!app.Doc.IsSaved) {
        const int answer = platform::seam().msgBox(QStringLiteral("Current file has changed,Save it or no?"),
                                                   platform::YesNo, platform::Question, kPrompt);
        // A dialog left without a name still ends the program; a failed write
        // (already reported) keeps it running so that nothing is lost.
        if (answer == platform::Yes && SaveDocument(false) == SaveFailed)
            return false;
    }
    // Sign Setup windows still open are hidden and scheduled for deletion before quitting.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *setup = qobject_cast<SignSetupWindow *>(w)) {
            setup->hide();
            setup->deleteLater();
        }
    }
    endProgram();
    return true;
}

void MainWindow::mnuFileExit_Click() { ExitProgram(); }

void MainWindow::mnuMSSendText_Click()
{
    // With at least one item the canvas is sent; otherwise the user may open a file instead.
    if (app.Doc.LastItem >= 1) {
        OpenSendWindow();
        return;
    }
    const int answer = platform::seam().msgBox(
        QStringLiteral("The window is empty. Do you want to send from file instead?"), platform::YesNo,
        platform::Question, QStringLiteral("Vorrant Software"));
    if (answer != platform::Yes)
        return;
    OpenDocument();
    // FilePath is empty after a cancelled dialog and FileLoaded is false after any refusal; either
    // keeps the send window closed.
    if (FilePath.isEmpty() || !app.Doc.FileLoaded)
        return;
    OpenSendWindow();
}

void MainWindow::mnuMSSendDisk_Click()
{
    if (app.Doc.IsSaved) {
        if (OpenDocument())
            OpenSendWindow();
        // FileLoaded is cleared whatever Open did, so it never carries over to the next route.
        app.Doc.FileLoaded = false;
        return;
    }
    const int answer = platform::seam().msgBox(QStringLiteral("The current content was changed, save it or not?"),
                                               platform::YesNoCancel, platform::Question, kPrompt);
    if (answer == platform::Cancel)
        return;
    // Yes with a cancelled or failed save stops here; No goes on to Open without saving.
    if (answer == platform::Yes && SaveDocument(false) != Saved)
        return;
    const bool wasSaved = app.Doc.IsSaved;
    // If Open fails, the old flag is restored, so after No the document stays unsaved.
    app.Doc.IsSaved = true;   // Open must not ask again
    if (!OpenDocument())
        app.Doc.IsSaved = wasSaved;
    if (app.Doc.FileLoaded)
        OpenSendWindow();
    app.Doc.FileLoaded = false;
}
