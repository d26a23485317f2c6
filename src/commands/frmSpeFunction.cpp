/*
 * Builds a hidden holder for the run-file and temperature boxes, limited to two and one
 * characters, with Increase checked. The accessor creates it on first use.
 */
#include "commands/frmSpeFunction.h"

FrmSpeFunction::FrmSpeFunction()
{
    Text1 = new QLineEdit(this);
    Text1->setMaxLength(2);
    Text2 = new QLineEdit(this);
    Text2->setMaxLength(1);
    Option1 = new QRadioButton(QStringLiteral("Increase"), this);
    Option2 = new QRadioButton(QStringLiteral("Decrease"), this);
    Option1->setChecked(true);
}

FrmSpeFunction &frmSpeFunction()
{
    static FrmSpeFunction *w = new FrmSpeFunction();
    return *w;
}
