/*
 * Asks for the print size of the solid and hands back only a size that passed the checks. The
 * constructor builds the form and fills the field from m_size; accepting runs OnOK, which reads
 * the field, checks its range and only then stores the value and closes the dialog. Refusing or
 * cancelling leaves m_size as it was, so Size() can be read after either outcome.
 */
#include "docview/CSolidSizeDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DataExchange.h"
#include "platform/DialogFlags.h"
#include "res/DialogTexts.h"
#include "res/SolidTexts.h"
#include "solid/SolidSize.h"

CSolidSizeDialog::CSolidSizeDialog(UiHooks& hooks, double size, QWidget* parent)
    : QDialog(parent, kModalDialogFlags), m_hooks(hooks), m_sizeEdit(new QLineEdit(this)), m_size(size)
{
    setWindowTitle(QString::fromUtf8(SolidTexts::kExportCaption));
    m_sizeEdit->setObjectName(QStringLiteral("IDC_SOLID_SIZE"));
    auto* field = new QFormLayout;
    field->addRow(QString::fromUtf8(SolidTexts::kSizeLabel), m_sizeEdit);
    auto* note = new QLabel(QString::fromUtf8(SolidTexts::kSizeNote).arg(SolidSize{}.base), this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QString::fromUtf8(DialogTexts::kAccept), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    buttons->addButton(QString::fromUtf8(DialogTexts::kCancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    // Aceptar checks the field first; the box's own accepted signal would close the dialog unchecked.
    connect(ok, &QPushButton::clicked, this, &CSolidSizeDialog::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The window is held at its layout's preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    CDataExchange fill(false, m_hooks);
    DDX_Text(&fill, m_sizeEdit, m_size);
    m_sizeEdit->selectAll();
}

void CSolidSizeDialog::OnOK()
{
    // The field is read into a local, because a refused entry must not reach m_size, which Size()
    // returns.
    double size = m_size;
    CDataExchange check(true, m_hooks);
    DDX_Text(&check, m_sizeEdit, size);
    DDV_MinMaxDouble(&check, size, kSolidSideMin, kSolidSideMax);
    if (check.Failed())
        return;
    m_size = size;
    accept();
}
