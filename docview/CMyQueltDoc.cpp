#include "docview/CMyQueltDoc.h"

#include <cstring>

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

void CMyQueltDoc::OnFileOpen()
{
    SetDefaults();
}

void CMyQueltDoc::SetDefaults()
{
    const PlotSettings defaults;
    std::memcpy(m_formula, defaults.formula, sizeof m_formula);
    m_inclination = defaults.inclination;
    m_rotation = defaults.rotation;
    m_hidden = defaults.hidden;
    m_levelColour = defaults.levelColour;
    m_redraw = 1;
}
