#pragma once
// The plot document: only the default settings that each new view starts from.
// It stores nothing in files and is never modified.

#include <QString>

#include "settings/PlotSettings.h"

class CMyQueltDoc
{
public:
    CMyQueltDoc();

    // Resets the defaults; returns false only if the base reset fails, which it cannot here.
    bool OnNewDocument();

    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    QString GetPathName() const { return m_pathName; }
    void SetPathName(const QString& pathName) { m_pathName = pathName; }

    // A view takes these once, at its initial update. Their colours are the settings' defaults.
    PlotSettings m_settings;

private:
    void SetDefaults();

    QString m_title;
    QString m_pathName;
};
