/*
 * Builds the fixed-size About box in its constructor, placing each child in dialog units that are
 * converted to pixels through the dialog's own font.
 */
#include "app/CAboutDialog.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "app/Icons.h"
#include "platform/DialogFlags.h"
#include "platform/DialogUnits.h"
#include "platform/StringResources.h"
#include "res/ProjectVersion.h"
#include "res/Resource.h"
#include "res/ShellTexts.h"

namespace {

// The template's layout, in dialog units.
constexpr int kWidth = 217;
constexpr int kHeight = 68;

QLabel* AddText(QDialog* dialog, const DialogUnits& units, const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, dialog);
    // Without this Qt guesses the format, and text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(units.MapDialogRect(x, y, w, h));
    return label;
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent, kModalDialogFlags)
{
    const QString name = StringTable::Load(AFX_IDS_APP_TITLE);
    setWindowTitle(QString::fromUtf8(ShellTexts::kAboutCaption).arg(name));
    QFont font(QString::fromUtf8(ShellTexts::kAboutFont));
    font.setPointSize(ShellTexts::kAboutFontPoints);
    font.setStyleHint(QFont::SansSerif);
    // Child widgets inherit this font, and the units below are measured from the same one, so
    // texts and rectangles scale together.
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.MapDialogSize(kWidth, kHeight));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QPixmap::fromImage(Icons::MainFrameImage(32)));
    icon->setGeometry(units.MapDialogRect(11, 17, 20, 20));
    // Both values go in with one arg call, so a "%2" inside the name is not taken for the
    // version's place.
    const QString product = QString::fromUtf8(ShellTexts::kAboutProduct).arg(name, QStringLiteral(QUELT_VERSION));
    AddText(this, units, product, 40, 10, 119, 8)->setObjectName(QStringLiteral("product"));
    AddText(this, units, QString::fromUtf8(ShellTexts::kAboutAuthor), 40, 19, 119, 38)
        ->setObjectName(QStringLiteral("author"));

    auto* ok = new QPushButton(QString::fromUtf8(ShellTexts::kAboutOk), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    // The button ends at 178 + 32 = 210, which leaves 7 units to the right edge at 217.
    ok->setGeometry(units.MapDialogRect(178, 7, 32, 14));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
