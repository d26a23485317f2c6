/*
 * Checks a document against the list invariants and against Open's reading of a saved list, and
 * gives a test fresh program state. Both checks stop at the first broken rule and return its
 * message, or an empty string when all rules hold. The forms without an argument check the
 * application's document through doc().
 */
#include "ModelCheck.h"
#include "AppState.h"

#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "model/MessageFile.h"

QString checkModel() { return checkModel(doc()); }

QString checkModel(const model::Document &d)
{
    using namespace CanvasItems;
    // The empty check comes first because later steps read Items[0] and Items.back().
    if (d.Items.empty())
        return QStringLiteral("item list is empty");
    if (int(d.Items.size()) != d.LastItem + 1)
        return QStringLiteral("list has %1 items but LastItem is %2").arg(d.Items.size()).arg(d.LastItem);
    for (int k = 0; k <= d.LastItem; ++k) {
        const CanvasItem &it = d.Items[size_t(k)];
        if (it.Index != k)
            return QStringLiteral("item %1 has Index %2").arg(k).arg(it.Index);
        // Rows are 28 pixels apart from Y 0, so row 3 must have Y 56.
        if (it.Y != 28 * (it.Row - 1))
            return QStringLiteral("item %1 has Row %2 but Y %3").arg(k).arg(it.Row).arg(it.Y);
        // The fixed texts Code, Param and PicTag must be 2, 3 and 4 characters long.
        if (it.Code.size() != 2 || it.Param.size() != 3 || it.PicTag.size() != 4)
            return QStringLiteral("item %1 has a fixed text of the wrong length").arg(k);
    }
    // The code string is rebuilt from the whole list and compared byte for byte. A mismatch shows
    // both strings as hex bytes separated by spaces.
    const QByteArray rebuilt = CodeStringOf(d.Items.vector(), d.LastItem);
    if (rebuilt != d.CodeString)
        return QStringLiteral("code string %1 differs from rebuilt %2")
            .arg(QString::fromLatin1(d.CodeString.toHex(' ')), QString::fromLatin1(rebuilt.toHex(' ')));
    // The counters are compared with the last item only. The count check above ties it to
    // LastItem.
    const CanvasItem &last = d.Items.back();
    if (d.RowCount != last.Row)
        return QStringLiteral("RowCount %1 but last Row %2").arg(d.RowCount).arg(last.Row);
    if (d.ParaCount != last.ParaNo)
        return QStringLiteral("ParaCount %1 but last ParaNo %2").arg(d.ParaCount).arg(last.ParaNo);
    if (d.FileCount != last.FileNo)
        return QStringLiteral("FileCount %1 but last FileNo %2").arg(d.FileCount).arg(last.FileNo);
    if (!d.Items[0].isRowStart() || d.Items[0].Row != 1 || d.Items[0].X != 0)
        return QStringLiteral("item 0 is not the row start of row 1");
    return QString();
}

QString checkOpenRules() { return checkOpenRules(doc()); }

QString checkOpenRules(const model::Document &d)
{
    const QByteArray bytes = MessageFile::encode(d.Items.vector(), d.LastItem, "/tmp");
    const MessageFile::Decoded read = MessageFile::decode(bytes);
    if (!read.ok)
        return QStringLiteral("Open would refuse the saved list: ") + read.error;
    // Item 0 is left out, since read.items[k - 1] pairs with d.Items[k]. The read item's PicTag is
    // copied in before comparing, so a tag that changes on the round trip is not counted as a
    // difference.
    for (int k = 1; k <= d.LastItem; ++k) {
        CanvasItem it = d.Items[size_t(k)];
        it.PicTag = read.items[size_t(k - 1)].PicTag;
        if (!(read.items[size_t(k - 1)] == it))
            return QStringLiteral("item %1 reads back differently").arg(k);
    }
    return QString();
}

void freshMainWindow(bool singleColor)
{
    // The window is destroyed before the model reset. The 80-dot American sign is set before
    // Form_LoadFill, so the new window loads with those settings.
    destroyMainWindow();
    model::app().Reset();
    sign().IsSingleColor = singleColor;
    sign().SignWidth = 80;
    sign().SignWidthPadded = 80;
    sign().Country = QStringLiteral("American");
    mainWindow().Form_LoadFill();
}
