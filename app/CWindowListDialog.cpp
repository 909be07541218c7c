/*
 * Lists the window titles in the order given, so that a row number is also the caller's index, and
 * after the dialog is accepted GetSelection turns the chosen row back into that index.
 */
#include "app/CWindowListDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogFlags.h"
#include "res/ShellTexts.h"

CWindowListDialog::CWindowListDialog(const QStringList& titles, int active, QWidget* parent)
    : QDialog(parent, kModalDialogFlags), m_list(new QListWidget(this))
{
    setWindowTitle(QString::fromUtf8(ShellTexts::kWindowListCaption));
    auto* label = new QLabel(QString::fromUtf8(ShellTexts::kWindowListLabel), this);
    // Lets a shortcut letter in the label's text move the focus to the list.
    label->setBuddy(m_list);
    m_list->setObjectName(QStringLiteral("windows"));
    m_list->addItems(titles);
    // Has to follow addItems, as an empty list has no row to make current.
    m_list->setCurrentRow(active);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QString::fromUtf8(ShellTexts::kWindowListOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    buttons->addButton(QString::fromUtf8(ShellTexts::kWindowListCancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a title, by double click for instance, accepts the dialog just as the OK button
    // does.
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

int CWindowListDialog::GetSelection() const
{
    // An item can be current without being selected, for example after Ctrl+click clears it, so
    // both are checked; an empty list has no current item.
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? m_list->row(item) : -1;
}
