/*
 * Builds the menu and toolbar contents as plain data, fresh on each call, from a resource id. In
 * the texts, & marks the access letter and a tab separates the label from its shortcut. The two
 * menus are complete alternatives rather than one extending the other, so a change to an entry
 * they share, such as those of "&Ver", must be made in both.
 */
#include "res/Menus.h"

#include "res/Resource.h"

namespace {

MenuItemResource Item(const char* text, int command) { return {text, command}; }
// Value-initialised: the empty text is what marks a separator.
MenuItemResource Separator() { return {}; }

} // namespace

std::vector<PopupResource> LoadMenuResource(int id)
{
    // These two items go into both menus, so they are made once and copied into each list.
    const MenuItemResource about = Item("&Acerca de Quelt...", ID_APP_ABOUT);
    const MenuItemResource recentFiles = Item(kRecentFilesPlaceholder, ID_FILE_MRU_FILE1);
    if (id == IDR_MAINFRAME) {
        return {
            {"&Archivo",
             {Item("&Nuevo\tCtrl+N", ID_FILE_NEW), Item("&Abrir...\tCtrl+A", ID_FILE_OPEN), Separator(),
              Item("Con&figurar impresora...", ID_FILE_PRINT_SETUP), Separator(), recentFiles, Separator(),
              Item("&Salir", ID_APP_EXIT)}},
            {"&Ver",
             {Item("Barra de &herramientas", ID_VIEW_TOOLBAR), Item("Barra de &estado", ID_VIEW_STATUS_BAR)}},
            {"Ay&uda", {about}},
        };
    }
    // Access letters differ within each popup, and a new item needs a free one: "&Guardar" has G,
    // so "Guardar c&omo..." uses o. "Barra de Grafico" has none.
    if (id == IDR_MYQUELTYPE) {
        return {
            {"&Archivo",
             {Item("&Nuevo\tCtrl+N", ID_FILE_NEW), Item("&Abrir...\tCtrl+A", ID_FILE_OPEN),
              Item("&Cerrar", ID_FILE_CLOSE), Item("&Guardar\tCtrl+G", ID_FILE_SAVE),
              Item("Guardar c&omo...", ID_FILE_SAVE_AS),
              Item("&Exportar imagen...", ID_FILE_EXPORT_IMAGE),
              Item("Exportar para impresión &3D...", ID_FILE_EXPORT_SOLID), Separator(), Item("&Imprimir...\tCtrl+I", ID_FILE_PRINT),
              Item("&Presentación preliminar", ID_FILE_PRINT_PREVIEW),
              Item("Con&figurar impresora...", ID_FILE_PRINT_SETUP), Separator(), recentFiles, Separator(),
              Item("&Salir", ID_APP_EXIT)}},
            {"&Ver",
             {Item("&Graficar...\tF5", ID_PLOT), Separator(),
              Item("Barra de &herramientas", ID_VIEW_TOOLBAR), Item("Barra de &estado", ID_VIEW_STATUS_BAR),
              Item("Barra de Grafico", ID_VIEW_PLOT_BAR)}},
            {kWindowMenuTitle,
             {Item("&Nueva ventana", ID_WINDOW_NEW), Item("&Cascada", ID_WINDOW_CASCADE),
              Item("&Mosaico", ID_WINDOW_TILE_HORZ), Item("&Organizar iconos", ID_WINDOW_ARRANGE)}},
            {"Ay&uda", {about}},
        };
    }
    // An unknown id gives an empty menu, not an error.
    return {};
}

std::vector<int> LoadToolBarResource(int id)
{
    // The buttons carry only commands; ID_SEPARATOR entries take a place in the list, so a
    // position here is not a count of buttons.
    if (id == IDR_MAINFRAME)
        return {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT,
                ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT};
    if (id == IDR_MYQUELTYPE)
        return {ID_PLOT};
    return {};
}
