// Document commands: New, Open, Save, Save As, Clear, Exit and the two Send
// routes that open the send window.
#include "mainwindow/MessageFiles.h"
#include "mainwindow/MessageFile.h"
#include "mainwindow/SendWindowLink.h"
#include "mainwindow/frmMain.h"
#include "editor/SelfFuction.h"
#include "model/Module1.h"
#include "model/frmoption.h"
#include "platform/RegularFile.h"
#include "platform/Seam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>

using namespace Module1;

namespace {

const QString kFilter = QStringLiteral("Custom file(*.MSG)|*.MSG");
const QString kPrompt = QStringLiteral("Prompt");

// Set while the program is ending, so that the close events sent to the
// windows on the way out do not run the Exit routine a second time.
bool s_exiting = false;

QString dialogDir(const QString &filePath)
{
    return filePath.isEmpty() ? QString() : QFileInfo(filePath).absolutePath();
}

void reportError(const QString &text)
{
    platform::seam().msgBox(text, platform::OKOnly, platform::Critical, QStringLiteral("Error"));
}

void endProgram()
{
    s_exiting = true;
    platform::seam().quit();
    s_exiting = false;
}

} // namespace

void InstallFileCommands()
{
    frmMain().onClose = [](QCloseEvent *e) {
        if (s_exiting || frmMain().ExitProgram())
            e->accept();
        else
            e->ignore();
    };
}

FrmMain::SaveResult FrmMain::SaveDocument(bool alwaysAsk)
{
    SelfFuction::ClearSelection();
    QString path;
    if (!alwaysAsk && !DocPath.isEmpty()) {
        FilePath = DocPath;
        path = DocPath;
    } else {
        path = platform::seam().saveFileName(this, QStringLiteral("Save As"), dialogDir(FilePath), kFilter);
        FilePath = path;
        if (path.isEmpty())
            return SaveCancelled;
    }
    const QByteArray tag = MessageFile::picTagFor(MessageFile::picturePath(path));
    const QString error = MessageFile::writePair(path, MessageFile::encode(g_Items, g_LastItem, tag),
                                                 MessageFile::encodePicture(picPrint.image()));
    if (!error.isEmpty()) {
        reportError(QStringLiteral("The document was not saved.\n%1").arg(error));
        return SaveFailed;
    }
    // The path becomes the document's only once its files are written.
    DocPath = path;
    for (int32_t k = 0; k <= g_LastItem && size_t(k) < g_Items.size(); ++k)
        g_Items[size_t(k)].PicTag = tag;
    g_IsUntouched = true;
    g_IsSaved = true;
    setSaveEnabled(false, false);
    return Saved;
}

void FrmMain::mnuFileSave_Click() { SaveDocument(false); }

void FrmMain::mnuFileSaveAs_Click() { SaveDocument(true); }

bool FrmMain::saveFirstStopped(const QString &question)
{
    if (g_IsSaved)
        return false;
    const int answer = platform::seam().msgBox(question, platform::YesNo, platform::Question, kPrompt);
    return answer == platform::Yes && SaveDocument(false) != Saved;
}

bool FrmMain::OpenDocument()
{
    g_FileLoaded = false;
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
    MessageFile::Decoded doc = MessageFile::decode(bytes);
    if (!doc.ok) {
        reportError(refused.arg(path, doc.error));
        return false;
    }
    const int32_t lastRow = doc.items.empty() ? 1 : doc.items.back().Row;
    MessageFile::PictureRead pic =
        MessageFile::readPicture(MessageFile::picturePath(path), lastRow, int32_t(doc.items.size()));
    if (!pic.ok) {
        reportError(refused.arg(path, pic.error));
        return false;
    }

    Begin();
    DocPath = path;
    g_Items.reserve(doc.items.size() + 1);
    for (CanvasItem &it : doc.items)
        g_Items.push_back(std::move(it));
    g_LastItem = int32_t(g_Items.size()) - 1;
    g_FileLoaded = true;
    ComboInsertOn = true;
    picSave.setImage(pic.image);
    picLine.Refresh();
    picPrintSave();
    g_IsSaved = true;
    return true;
}

void FrmMain::mnuFileOpen_Click() { OpenDocument(); }

void FrmMain::newEmptyDocument()
{
    Begin();
    DocPath.clear();
    FirstEditBlock(true, true);
    ComboInsertOn = true;
    g_IsSaved = true;
}

void FrmMain::mnuFileNew_Click()
{
    if (!lblFile[0].Visible || g_LastItem < 1)
        return;
    if (saveFirstStopped(QStringLiteral("Current file has been changed, save it or not?")))
        return;
    newEmptyDocument();
}

void FrmMain::mnuFileClose_Click()
{
    if (!lblFile[0].Visible)
        return;
    const int answer = platform::seam().msgBox(QStringLiteral("Clear all content?"), platform::YesNo,
                                               platform::Question, QStringLiteral("Clear"));
    if (answer != platform::Yes)
        return;
    newEmptyDocument();
}

bool FrmMain::ExitProgram()
{
    if (IsSecondInstance) {
        endProgram();
        return true;
    }
    if (!g_IsSaved) {
        const int answer = platform::seam().msgBox(QStringLiteral("Current file has changed,Save it or no?"),
                                                   platform::YesNo, platform::Question, kPrompt);
        // A dialog left without a name still ends the program; a failed write
        // (already reported) keeps it running so that nothing is lost.
        if (answer == platform::Yes && SaveDocument(false) == SaveFailed)
            return false;
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *setup = qobject_cast<Frmoption *>(w)) {
            setup->hide();
            setup->deleteLater();
        }
    }
    endProgram();
    return true;
}

void FrmMain::mnuFileExit_Click() { ExitProgram(); }

void FrmMain::mnuMSSendText_Click()
{
    if (g_LastItem >= 1) {
        OpenSendWindow();
        return;
    }
    const int answer = platform::seam().msgBox(
        QStringLiteral("The window is empty. Do you want to send from file instead?"), platform::YesNo,
        platform::Question, QStringLiteral("Vorrant Software"));
    if (answer != platform::Yes)
        return;
    OpenDocument();
    if (FilePath.isEmpty() || !g_FileLoaded)
        return;
    OpenSendWindow();
}

void FrmMain::mnuMSSendDisk_Click()
{
    if (g_IsSaved) {
        if (OpenDocument())
            OpenSendWindow();
        g_FileLoaded = false;
        return;
    }
    const int answer = platform::seam().msgBox(QStringLiteral("The current content was changed, save it or not?"),
                                               platform::YesNoCancel, platform::Question, kPrompt);
    if (answer == platform::Cancel)
        return;
    if (answer == platform::Yes && SaveDocument(false) != Saved)
        return;
    const bool wasSaved = g_IsSaved;
    g_IsSaved = true;   // Open must not ask again
    if (!OpenDocument())
        g_IsSaved = wasSaved;
    if (g_FileLoaded)
        OpenSendWindow();
    g_FileLoaded = false;
}
