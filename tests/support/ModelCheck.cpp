#include "ModelCheck.h"
#include "model/AppContext.h"

#include "mainwindow/frmMain.h"
#include "model/Module1.h"

using model::doc;
using model::sign;

QString checkModel()
{
    using namespace Module1;
    if (doc().Items.empty())
        return QStringLiteral("item list is empty");
    if (int(doc().Items.size()) != doc().LastItem + 1)
        return QStringLiteral("list has %1 items but doc().LastItem is %2").arg(doc().Items.size()).arg(doc().LastItem);
    for (int k = 0; k <= doc().LastItem; ++k) {
        const CanvasItem &it = doc().Items[size_t(k)];
        if (it.Index != k)
            return QStringLiteral("item %1 has Index %2").arg(k).arg(it.Index);
        if (it.Y != 28 * (it.Row - 1))
            return QStringLiteral("item %1 has Row %2 but Y %3").arg(k).arg(it.Row).arg(it.Y);
        if (it.Code.size() != 2 || it.Param.size() != 3 || it.PicTag.size() != 4)
            return QStringLiteral("item %1 has a fixed text of the wrong length").arg(k);
    }
    const QByteArray rebuilt = CodeStringOf(doc().Items, doc().LastItem);
    if (rebuilt != doc().CodeString)
        return QStringLiteral("code string %1 differs from rebuilt %2")
            .arg(QString::fromLatin1(doc().CodeString.toHex(' ')), QString::fromLatin1(rebuilt.toHex(' ')));
    const CanvasItem &last = doc().Items.back();
    if (doc().RowCount != last.Row)
        return QStringLiteral("doc().RowCount %1 but last Row %2").arg(doc().RowCount).arg(last.Row);
    if (doc().ParaCount != last.ParaNo)
        return QStringLiteral("doc().ParaCount %1 but last ParaNo %2").arg(doc().ParaCount).arg(last.ParaNo);
    if (doc().FileCount != last.FileNo)
        return QStringLiteral("doc().FileCount %1 but last FileNo %2").arg(doc().FileCount).arg(last.FileNo);
    if (!doc().Items[0].isRowStart() || doc().Items[0].Row != 1 || doc().Items[0].X != 0)
        return QStringLiteral("item 0 is not the row start of row 1");
    return QString();
}

void freshMainWindow(bool singleColor)
{
    frmMainDestroy();
    model::app().Reset();
    sign().IsSingleColor = singleColor;
    sign().SignWidth = 80;
    sign().SignWidthPadded = 80;
    sign().Country = QStringLiteral("American");
    frmMain().Form_LoadFill();
}
