/*
 * Sorts each argument into switch or parameter and gathers the outcome in a CCommandLineInfo.
 * ParseCommandLine decides which it is and ParseParam hands it on; the parameters fill the first
 * free field, so the order of the arguments matters.
 */
#include "platform/CommandLineInfo.h"

namespace {

struct Switch
{
    const char* name;
    Qt::CaseSensitivity letterCase;
    CCommandLineInfo::ShellCommand command;
};

// "p" and "pt" are matched exactly; the two unregister switches in any letter case.
constexpr Switch kSwitches[] = {
    {"p", Qt::CaseSensitive, CCommandLineInfo::FilePrint},
    {"pt", Qt::CaseSensitive, CCommandLineInfo::FilePrintTo},
    {"Unregister", Qt::CaseInsensitive, CCommandLineInfo::AppUnregister},
    {"Unregserver", Qt::CaseInsensitive, CCommandLineInfo::AppUnregister},
};

const Switch* FindSwitch(const QString& name)
{
    for (const Switch& known : kSwitches)
        if (name.compare(QLatin1String(known.name), known.letterCase) == 0)
            return &known;
    return nullptr;
}

} // namespace

void CCommandLineInfo::ParseParam(const QString& param, bool flag, bool last)
{
    if (flag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    // Waits for the last argument, since a switch may follow the file name: "a.ecu" alone becomes
    // FileOpen, but "a.ecu -p" stays FilePrint.
    if (last && m_nShellCommand == FileNew && !m_strFileName.isEmpty())
        m_nShellCommand = FileOpen;
}

void CCommandLineInfo::ParseParamFlag(const QString& param)
{
    // An unknown switch is ignored; of several known ones the last wins.
    if (const Switch* known = FindSwitch(param))
        m_nShellCommand = known->command;
}

// The printer fields fill only once "pt" has been seen; a parameter with no free field is dropped.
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
        // "/pt" is a switch, while "/home/a.ecu" stays a path because "home/a.ecu" names none.
        const bool slash = argument.startsWith(QLatin1Char('/')) && FindSwitch(argument.mid(1)) != nullptr;
        // A lone "-" is a parameter.
        const bool flag = argument.size() > 1 && (dash || slash);
        info.ParseParam(flag ? argument.mid(1) : argument, flag, i + 1 == arguments.size());
    }
}
