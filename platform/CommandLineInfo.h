#pragma once
// The command line, read the way the framework always read it: switches start with "-" or "/",
// other arguments are parameters.

#include <QString>
#include <QStringList>

class CCommandLineInfo
{
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, AppUnregister };

    // One argument; flag says it was a switch, with its sign already dropped.
    void ParseParam(const QString& param, bool flag, bool last);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;

private:
    void ParseParamFlag(const QString& param);
    void ParseParamNotFlag(const QString& param);
};

// Fills info from the arguments that follow the program's name. On this platform a path starts
// with "/", so an argument starting with "/" is a switch only when it names one.
void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info);
