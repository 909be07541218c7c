#pragma once
// Resource and command identifiers: the numbers that join menus, toolbars, accelerators
// and the string table.

// Resources
constexpr int IDR_MAINFRAME = 128;   // main frame: menu, accelerators, main toolbar, icon, caption
constexpr int IDR_MYQUELTYPE = 129;  // document template: menu, plot toolbar, icon, document string

// The program's own commands
constexpr int ID_PLOT = 32771;
constexpr int ID_VIEW_PLOT_BAR = 32776;
constexpr int ID_FILE_EXPORT_IMAGE = 32777;
constexpr int ID_FILE_EXPORT_SOLID = 32778;

// Standard commands
constexpr int ID_SEPARATOR = 0;
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
// The recent-file list's entries, 1 to 4, are ID_FILE_MRU_FILE1 + 0..3.
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int kRecentFileCommands = 4;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_WINDOW_NEW = 57648;
constexpr int ID_WINDOW_ARRANGE = 57649;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// Strings
constexpr int AFX_IDS_APP_TITLE = 57344;
constexpr int AFX_IDS_IDLEMESSAGE = 57345;
constexpr int ID_INDICATOR_CAPS = 59137;
constexpr int ID_INDICATOR_NUM = 59138;
constexpr int ID_INDICATOR_SCRL = 59139;
