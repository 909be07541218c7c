#pragma once
// The frame of the program's own modal dialogs: a title bar with the close button, nothing to
// minimise or maximise.

#include <Qt>

inline constexpr Qt::WindowFlags kModalDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
