/*
 * Builds the setup form from the printer's present state and writes the choices back only when the
 * dialog is accepted. Each printer entry carries its name as data and the PDF entry an empty
 * string, which is how PdfChosen tells them apart. FillPaperSizes rebuilds the paper list from
 * that choice whenever the printer changes. The QPrinter is held by reference and must outlive the
 * dialog.
 */
#include "platform/PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/StringResources.h"
#include "res/Resource.h"
#include "res/ShellTexts.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Offered when the printer names none of its own (a PDF file, or a printer that says nothing).
const QPageSize::PageSizeId kCommonSizes[] = {
    QPageSize::A3,    QPageSize::A4,        QPageSize::A5,      QPageSize::B5,
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid,
};

// An empty name stands for the PDF file and skips the query. The result is never empty, as the
// common sizes step in.
QList<QPageSize> PaperSizesOf(const QString& printerName)
{
    QList<QPageSize> sizes;
    if (!printerName.isEmpty())
        sizes = QPrinterInfo::printerInfo(printerName).supportedPageSizes();
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : kCommonSizes)
            sizes << QPageSize(id);
    return sizes;
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, const QStringList& printers, QWidget* parent)
    : QDialog(parent), m_printer(printer), m_printerBox(new QComboBox), m_paperBox(new QComboBox),
      m_portrait(new QRadioButton(Text(ShellTexts::kPrintSetupPortrait))),
      m_landscape(new QRadioButton(Text(ShellTexts::kPrintSetupLandscape)))
{
    setWindowTitle(StringTable::ToolTip(ID_FILE_PRINT_SETUP));

    for (const QString& name : printers)
        m_printerBox->addItem(name, name);
    // Added last, so that count() - 1 below is this entry.
    m_printerBox->addItem(Text(ShellTexts::kPrintSetupToFile), QString());
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat || printers.isEmpty();
    // A PDF printer, an empty list and a name that is not listed all give -1 and so select the PDF
    // entry: with two printers, at 0 and 1, that is index 2.
    const int current = toFile ? -1 : m_printerBox->findData(printer.printerName());
    m_printerBox->setCurrentIndex(current >= 0 ? current : m_printerBox->count() - 1);

    auto* printerGroup = new QGroupBox(Text(ShellTexts::kPrintSetupPrinter));
    auto* printerForm = new QFormLayout(printerGroup);
    printerForm->addRow(Text(ShellTexts::kPrintSetupName), m_printerBox);

    auto* paperGroup = new QGroupBox(Text(ShellTexts::kPrintSetupPaper));
    auto* paperForm = new QFormLayout(paperGroup);
    paperForm->addRow(Text(ShellTexts::kPrintSetupSize), m_paperBox);
    // Needs the printer already selected, as that decides the sizes. The paper box is still empty
    // here, so the printer's present paper is the one looked for.
    FillPaperSizes();

    auto* orientationGroup = new QGroupBox(Text(ShellTexts::kPrintSetupOrientation));
    auto* orientationColumn = new QVBoxLayout(orientationGroup);
    orientationColumn->addWidget(m_portrait);
    orientationColumn->addWidget(m_landscape);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(Text(ShellTexts::kPrintSetupOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text(ShellTexts::kPrintSetupCancel), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    ok->setObjectName(QStringLiteral("IDOK"));
    // accept is virtual, so this reaches the override below that writes to the printer.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addWidget(paperGroup);
    layout->addWidget(orientationGroup);
    layout->addWidget(buttons);
    // Keeps the dialog at its size hint, so it follows the paper box when new entries change its
    // width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only now, so that filling the printer box above does not set off refills.
    connect(m_printerBox, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::FillPaperSizes);
}

bool PrinterSetupDialog::PdfChosen() const { return m_printerBox->currentData().toString().isEmpty(); }

void PrinterSetupDialog::FillPaperSizes()
{
    // The paper chosen a moment ago stays chosen if the newly chosen printer has it too.
    const QPageSize::PageSizeId wanted = m_paperBox->count() > 0
                                             ? static_cast<QPageSize::PageSizeId>(m_paperBox->currentData().toInt())
                                             : m_printer.pageLayout().pageSize().id();
    // The wanted paper has to be read before this, since clearing drops the current entry and its
    // data.
    m_paperBox->clear();
    for (const QPageSize& size : PaperSizesOf(PdfChosen() ? QString() : m_printerBox->currentData().toString()))
        if (size.id() != QPageSize::Custom)
            m_paperBox->addItem(size.name(), static_cast<int>(size.id()));
    // A paper the new printer lacks gives -1 and the first entry is taken: A3 wanted from a list
    // of A4 and Letter selects A4.
    const int index = m_paperBox->findData(static_cast<int>(wanted));
    m_paperBox->setCurrentIndex(index >= 0 ? index : 0);
}

void PrinterSetupDialog::accept()
{
    // The printer first: choosing a printer may reset the page to that printer's own default.
    if (PdfChosen()) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(m_printerBox->currentData().toString());
    }
    m_printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(m_paperBox->currentData().toInt())));
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Closes the dialog last, so the printer is already up to date when exec returns.
    QDialog::accept();
}
