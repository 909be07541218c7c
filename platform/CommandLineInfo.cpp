#include "platform/CommandLineInfo.h"

namespace {

bool IsKnownSwitch(const QString& name)
{
    return name == QLatin1String("p") || name == QLatin1String("pt") ||
           name.compare(QLatin1String("Unregister"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Unregserver"), Qt::CaseInsensitive) == 0;
}

} // namespace

void CCommandLineInfo::ParseParam(const QString& param, bool flag, bool last)
{
    if (flag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    if (last && m_nShellCommand == FileNew && !m_strFileName.isEmpty())
        m_nShellCommand = FileOpen;
}

void CCommandLineInfo::ParseParamFlag(const QString& param)
{
    // "p" and "pt" are matched exactly; the two unregister switches in any letter case.
    if (param == QLatin1String("pt"))
        m_nShellCommand = FilePrintTo;
    else if (param == QLatin1String("p"))
        m_nShellCommand = FilePrint;
    else if (param.compare(QLatin1String("Unregister"), Qt::CaseInsensitive) == 0 ||
             param.compare(QLatin1String("Unregserver"), Qt::CaseInsensitive) == 0)
        m_nShellCommand = AppUnregister;
}

void CCommandLineInfo::ParseParamNotFlag(const QString& param)
{
    if (m_strFileName.isEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty())
        m_strPortName = param;
}

void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool dash = argument.startsWith(QLatin1Char('-'));
        const bool slash = argument.startsWith(QLatin1Char('/')) && IsKnownSwitch(argument.mid(1));
        const bool flag = argument.size() > 1 && (dash || slash);
        info.ParseParam(flag ? argument.mid(1) : argument, flag, i + 1 == arguments.size());
    }
}
