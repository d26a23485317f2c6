/*
 * Builds a placeholder dialog that shows its caption's window as not available, with a Close
 * button, sized 320 by 120 and fixed in size on Windows.
 */
#include "platform/StandInDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StandInDialog::StandInDialog(const QString &name, const QString &caption, QWidget *parent)
    : LoadedDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("%1 is not available in this version.").arg(caption), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Close rejects rather than accepts, so a caller that checks the dialog's result sees it as
    // cancelled.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 120);
}
