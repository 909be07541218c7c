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
    std::memset(m_formula, 0, sizeof m_formula);
    std::strcpy(m_formula, kDefaultFormula);
    m_inclination = 45;
    m_rotation = 45;
    m_hidden = 0;
    m_levelColour = 1;
    m_redraw = 1;
}
