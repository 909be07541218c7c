#pragma once
// Dialog units to pixels, from the dialog font's metrics: one horizontal unit is a quarter of
// the font's average character width, one vertical unit an eighth of its height.

#include <QFont>
#include <QRect>

class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }

    // A rectangle given as position and size in dialog units; its corners are mapped.
    QRect MapDialogRect(int x, int y, int width, int height) const;
    QSize MapDialogSize(int width, int height) const;

private:
    int m_baseWidth;
    int m_baseHeight;
};
