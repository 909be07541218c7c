#pragma once
// Where a new MDI child window goes when nobody says: three quarters of the client area,
// each one a title bar's height below and right of the one before, starting again at the
// top left corner when the next would leave the area.

#include <QRect>

class QMdiArea;

QRect DefaultChildGeometry(const QMdiArea& area, int index);
