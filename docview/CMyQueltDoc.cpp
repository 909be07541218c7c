/*
 * Resets the settings to defaults; a new document also drops its path.
 */
#include "docview/CMyQueltDoc.h"

CMyQueltDoc::CMyQueltDoc()
{
    SetDefaults();
}

bool CMyQueltDoc::OnNewDocument()
{
    m_pathName.clear();
    SetDefaults();
    return true;
}

void CMyQueltDoc::SetDefaults()
{
    m_settings = PlotSettings();
}
