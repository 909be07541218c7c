#include "app/CAboutDialog.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "app/Icons.h"
#include "platform/DialogFlags.h"
#include "platform/DialogUnits.h"
#include "res/ShellTexts.h"

namespace {

// The template's layout, in dialog units.
constexpr int kWidth = 217;
constexpr int kHeight = 68;

QLabel* AddText(QDialog* dialog, const DialogUnits& units, const char* text, int x, int y, int w, int h)
{
    auto* label = new QLabel(QString::fromUtf8(text), dialog);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(units.MapDialogRect(x, y, w, h));
    return label;
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent, kModalDialogFlags)
{
    setWindowTitle(QString::fromUtf8(ShellTexts::kAboutCaption));
    QFont font(QString::fromUtf8(ShellTexts::kAboutFont));
    font.setPointSize(ShellTexts::kAboutFontPoints);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.MapDialogSize(kWidth, kHeight));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QPixmap::fromImage(Icons::MainFrameImage(32)));
    icon->setGeometry(units.MapDialogRect(11, 17, 20, 20));
    AddText(this, units, ShellTexts::kAboutProduct, 40, 10, 119, 8)->setObjectName(QStringLiteral("product"));
    AddText(this, units, ShellTexts::kAboutAuthor, 40, 19, 119, 38)->setObjectName(QStringLiteral("author"));

    auto* ok = new QPushButton(QString::fromUtf8(ShellTexts::kAboutOk), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(units.MapDialogRect(178, 7, 32, 14));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
