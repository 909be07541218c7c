#pragma once
// Menus 128 and 129 and the two toolbar layouts (texts UTF-8).

#include <string>
#include <vector>

struct MenuItemResource
{
    std::string text; // empty for a separator
    int command = 0;  // ID_SEPARATOR for a separator
};

struct PopupResource
{
    std::string title;
    std::vector<MenuItemResource> items;
};

// The title of menu 129's window menu, to whose end the open plot windows are listed.
constexpr const char* kWindowMenuTitle = "Ven&tana";
// Where the recent-file list goes in both "&Archivo" popups (item ID_FILE_MRU_FILE1): the frame puts
// the entries "&1 name" to "&4 name" there, and neither they nor the separator after them while the
// list is empty.
constexpr const char* kRecentFilesPlaceholder = "Archivo reciente";
// The caption of the plot toolbar (toolbar 129).
constexpr const char* kPlotToolBarCaption = "Graficación";

// IDR_MAINFRAME while no plot window is open, IDR_MYQUELTYPE while one is active.
std::vector<PopupResource> LoadMenuResource(int id);

// Commands in button order; ID_SEPARATOR marks a gap.
std::vector<int> LoadToolBarResource(int id);
