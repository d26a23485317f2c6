#include "ModelCheck.h"

#include "mainwindow/frmMain.h"
#include "model/Module1.h"

QString checkModel()
{
    using namespace Module1;
    if (g_Items.empty())
        return QStringLiteral("item list is empty");
    if (int(g_Items.size()) != g_LastItem + 1)
        return QStringLiteral("list has %1 items but g_LastItem is %2").arg(g_Items.size()).arg(g_LastItem);
    for (int k = 0; k <= g_LastItem; ++k) {
        const CanvasItem &it = g_Items[size_t(k)];
        if (it.Index != k)
            return QStringLiteral("item %1 has Index %2").arg(k).arg(it.Index);
        if (it.Y != 28 * (it.Row - 1))
            return QStringLiteral("item %1 has Row %2 but Y %3").arg(k).arg(it.Row).arg(it.Y);
        if (it.Code.size() != 2 || it.Param.size() != 3 || it.PicTag.size() != 4)
            return QStringLiteral("item %1 has a fixed text of the wrong length").arg(k);
    }
    const QByteArray rebuilt = CodeStringOf(g_Items, g_LastItem);
    if (rebuilt != g_CodeString)
        return QStringLiteral("code string %1 differs from rebuilt %2")
            .arg(QString::fromLatin1(g_CodeString.toHex(' ')), QString::fromLatin1(rebuilt.toHex(' ')));
    const CanvasItem &last = g_Items.back();
    if (g_RowCount != last.Row)
        return QStringLiteral("g_RowCount %1 but last Row %2").arg(g_RowCount).arg(last.Row);
    if (g_ParaCount != last.ParaNo)
        return QStringLiteral("g_ParaCount %1 but last ParaNo %2").arg(g_ParaCount).arg(last.ParaNo);
    if (g_FileCount != last.FileNo)
        return QStringLiteral("g_FileCount %1 but last FileNo %2").arg(g_FileCount).arg(last.FileNo);
    if (!g_Items[0].isRowStart() || g_Items[0].Row != 1 || g_Items[0].X != 0)
        return QStringLiteral("item 0 is not the row start of row 1");
    return QString();
}

void freshMainWindow(bool singleColor)
{
    frmMainDestroy();
    Module1::ResetState();
    Module1::g_IsSingleColor = singleColor;
    Module1::g_SignWidth = 80;
    Module1::g_SignWidthPadded = 80;
    Module1::g_Country = QStringLiteral("American");
    frmMain().Form_LoadFill();
}
