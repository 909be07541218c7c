#include "tools/RenderOptions.h"

#include <QRegularExpression>

#include "platform/Cp1252Text.h"
#include "plot/PlotPicture.h"
#include "res/RenderTexts.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

bool ParseAngle(const QString& option, const QString& value, std::optional<int>& angle, QString& error)
{
    bool ok = false;
    const int degrees = value.trimmed().toInt(&ok);
    if (!ok) {
        error = Text(RenderTexts::kBadAngle).arg(option, value);
        return false;
    }
    angle = degrees;
    return true;
}

// Written red first, as people write colours; kept as 0x00BBGGRR.
bool ParseColour(const QString& option, const QString& value, std::optional<COLORREF>& colour, QString& error)
{
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch()) {
        error = Text(RenderTexts::kBadColour).arg(option, value);
        return false;
    }
    colour = RGB(match.captured(1).toUInt(nullptr, 16), match.captured(2).toUInt(nullptr, 16),
                 match.captured(3).toUInt(nullptr, 16));
    return true;
}

bool ParseLabel(const QString& value, LabelCorner& corner, QString& error)
{
    static const struct
    {
        const char* name;
        LabelCorner corner;
    } corners[] = {{"tl", LabelCorner::TopLeft}, {"tr", LabelCorner::TopRight}, {"bl", LabelCorner::BottomLeft},
                   {"br", LabelCorner::BottomRight}, {"none", LabelCorner::None}};
    for (const auto& c : corners) {
        if (value == QLatin1String(c.name)) {
            corner = c.corner;
            return true;
        }
    }
    error = Text(RenderTexts::kBadLabel).arg(value);
    return false;
}

bool ParseSize(const QString& value, int& width, int& height, QString& error)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(value);
    const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (w < 1 || w > kMaxClientWidth || h < 1 || h > kMaxClientHeight) {
        error = Text(RenderTexts::kBadSize).arg(value);
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

bool ParseRenderOptions(const QStringList& arguments, RenderOptions& options, QString& error)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            if (!options.equationFile.isEmpty()) {
                error = Text(RenderTexts::kExtraArgument).arg(argument);
                return false;
            }
            options.equationFile = argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }

        // "--name value" or "--name=value".
        QString name = argument;
        std::optional<QString> inlineValue;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (argument.startsWith(QLatin1String("--")) && equals > 2) {
            name = argument.left(equals);
            inlineValue = argument.mid(equals + 1);
        }

        const auto isFlag = [&](const char* flag) { return name == QLatin1String(flag); };
        if (isFlag("--help") || isFlag("-h") || isFlag("--hidden") || isFlag("--no-hidden") || isFlag("--level")
            || isFlag("--no-level")) {
            if (inlineValue) {
                error = Text(RenderTexts::kNoValueWanted).arg(name);
                return false;
            }
            if (isFlag("--help") || isFlag("-h"))
                options.help = true;
            else if (isFlag("--hidden") || isFlag("--no-hidden"))
                options.hidden = isFlag("--hidden");
            else
                options.levelColour = isFlag("--level");
            continue;
        }

        static const char* const valued[] = {"--formula", "--rotation", "--inclination", "--background", "--line",
                                             "--label",   "--size",     "-o",            "--save"};
        bool known = false;
        for (const char* v : valued)
            known = known || isFlag(v);
        if (!known) {
            error = Text(RenderTexts::kUnknownOption).arg(argument);
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                error = Text(RenderTexts::kMissingValue).arg(name);
                return false;
            }
            inlineValue = arguments[++i];
        }
        const QString& value = *inlineValue;
        bool ok = true;
        if (isFlag("--formula"))
            options.formula = value;
        else if (isFlag("--rotation"))
            ok = ParseAngle(name, value, options.rotation, error);
        else if (isFlag("--inclination"))
            ok = ParseAngle(name, value, options.inclination, error);
        else if (isFlag("--background"))
            ok = ParseColour(name, value, options.background, error);
        else if (isFlag("--line"))
            ok = ParseColour(name, value, options.lineColour, error);
        else if (isFlag("--label"))
            ok = ParseLabel(value, options.labelCorner, error);
        else if (isFlag("--size"))
            ok = ParseSize(value, options.width, options.height, error);
        else if (isFlag("-o"))
            options.output = value;
        else
            options.saveFile = value;
        if (!ok)
            return false;
        if ((isFlag("-o") || isFlag("--save")) && value.isEmpty()) {
            error = Text(RenderTexts::kMissingValue).arg(name);
            return false;
        }
    }
    return true;
}

bool ApplyRenderOptions(const RenderOptions& options, PlotSettings& settings, QString& error)
{
    if (options.formula) {
        // Formulas are 8-bit text; a character without an 8-bit form becomes one the syntax check refuses.
        const QByteArray text = ToCp1252(*options.formula);
        if (text.size() > kMaxFormulaChars) {
            error = Text(RenderTexts::kFormulaTooLong);
            return false;
        }
        SetFormula(settings, text.constData());
    }
    if (options.rotation)
        settings.rotation = *options.rotation;
    if (options.inclination)
        settings.inclination = *options.inclination;
    if (options.hidden)
        settings.hidden = *options.hidden ? 1 : 0;
    if (options.levelColour)
        settings.levelColour = *options.levelColour ? 1 : 0;
    if (options.background)
        settings.background = *options.background;
    if (options.lineColour)
        settings.lineColour = *options.lineColour;
    return true;
}
