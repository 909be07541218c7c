#pragma once
// The program's pictures, drawn in the 16 colours of the old desktop palette:
// icon 128 (main window), icon 129 (plot windows) and the toolbar images.

#include <QIcon>
#include <QImage>

namespace Icons {

// A square icon of 32 or 16 pixels; other sizes scale the 32-pixel drawing.
QImage MainFrameImage(int size);  // a wire-frame cube, a lightning bolt and a wire-frame surface
QImage PlotWindowImage(int size); // a wire-frame peak under a sun

// The 16 by 15 toolbar image of a command; a null image for a command without one.
QImage ToolBarImage(int command);

QIcon MainFrameIcon();
QIcon PlotWindowIcon();
QIcon ToolBarIcon(int command);

} // namespace Icons
