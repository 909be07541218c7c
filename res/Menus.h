#pragma once
// Menus 128 and 129, accelerator table 128 and the two toolbar layouts.

#include <QKeySequence>
#include <QString>
#include <vector>

struct MenuItemResource
{
    QString text;    // empty for a separator
    int command = 0; // ID_SEPARATOR for a separator
};

struct PopupResource
{
    QString title;
    std::vector<MenuItemResource> items;
};

struct AcceleratorResource
{
    QKeySequence keys;
    int command;
};

// IDR_MAINFRAME while no plot window is open, IDR_MYQUELTYPE while one is active.
std::vector<PopupResource> LoadMenuResource(int id);

std::vector<AcceleratorResource> LoadAcceleratorResource();

// Commands in button order; ID_SEPARATOR marks a gap.
std::vector<int> LoadToolBarResource(int id);
