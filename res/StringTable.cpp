/*
 * Finds a user-interface string by its number. The strings sit in one constant array built at
 * compile time, and a search walks it from the top, so a lookup needs no set-up and changes no
 * state. The pointers handed out refer to string literals, which live as long as the program: a
 * caller need not copy them and must not free them.
 */
#include "res/StringTable.h"

#include "res/Resource.h"

namespace {

struct Entry
{
    int id;
    const char* text; // UTF-8
};

// Line feeds separate the fields of a text, and a field is known by its position. The empty fields
// of the IDR_MYQUELTYPE string therefore have to stay, since dropping one would shift those behind
// it.
constexpr Entry kStrings[] = {
    {IDR_MAINFRAME, "Quelt"},
    {IDR_MYQUELTYPE, "\nMyQuelt\nMyQuelt\n\n\nMyQuelt.Document\nMyQuelt Document"},
    {ID_PLOT, "Grafica a gran velocidad\nGraficar"},
    {AFX_IDS_APP_TITLE, "Quelt"},
    {AFX_IDS_IDLEMESSAGE, "Preparado"},
    {ID_INDICATOR_CAPS, "MAY"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "DESP"},
    {ID_FILE_NEW, "Crea un nuevo documento\nNuevo"},
    {ID_FILE_OPEN, "Abre un documento ya existente\nAbrir"},
    {ID_FILE_CLOSE, "Cierra el documento activo\nCerrar"},
    {ID_FILE_SAVE, "Guarda el documento activo\nGuardar"},
    {ID_FILE_SAVE_AS, "Guarda el documento activo con un nuevo nombre\nGuardar como"},
    {ID_FILE_PRINT_SETUP, "Cambia las opciones de impresora y de impresión\nConfigurar impresora"},
    {ID_FILE_PRINT, "Imprime el documento activo\nImprimir"},
    {ID_FILE_PRINT_PREVIEW, "Muestra páginas completas\nPresentación preliminar"},
    {ID_FILE_EXPORT_IMAGE, "Guarda la imagen de la ventana activa como PNG o SVG\nExportar imagen"},
    {ID_FILE_EXPORT_SOLID,
     "Guarda la superficie de la ventana activa como sólido STL para imprimirlo en 3D\nExportar para impresión 3D"},
    {ID_FILE_MRU_FILE1, "Abre este documento"},
    {ID_FILE_MRU_FILE1 + 1, "Abre este documento"},
    {ID_FILE_MRU_FILE1 + 2, "Abre este documento"},
    {ID_FILE_MRU_FILE1 + 3, "Abre este documento"},
    {ID_EDIT_COPY, "Copia la selección y la coloca en el portapapeles\nCopiar"},
    {ID_EDIT_CUT, "Corta la selección y la coloca en el portapapeles\nCortar"},
    {ID_EDIT_PASTE, "Inserta el contenido del portapapeles\nPegar"},
    {ID_WINDOW_NEW, "Abre otra ventana para el documento activo\nNueva ventana"},
    {ID_WINDOW_ARRANGE, "Organiza los iconos en la parte inferior de la ventana\nOrganizar iconos"},
    {ID_WINDOW_CASCADE, "Organiza las ventanas de modo que se superpongan\nVentanas en cascada"},
    {ID_WINDOW_TILE_HORZ, "Organiza las ventanas como mosaicos que no se superponen\nVentanas en mosaico"},
    {ID_APP_ABOUT, "Muestra información del programa, número de versión y copyright\nAcerca de"},
    {ID_APP_EXIT, "Sale de la aplicación; le pide que guarde los documentos\nSalir"},
    {ID_VIEW_TOOLBAR, "Muestra u oculta la barra de herramientas\nAlternar Barra de herramientas"},
    {ID_VIEW_STATUS_BAR, "Muestra u oculta la barra de estado\nAlternar Barra de estado"},
};

} // namespace

namespace StringTable {

const char* Text(int id)
{
    // The first entry with the number wins, so a second entry with the same number would never be
    // returned. Otherwise the order of the entries is free.
    for (const Entry& entry : kStrings)
        if (entry.id == id)
            return entry.text;
    // Differs from an entry whose text is empty. A caller has to test for it before building a
    // std::string from the result.
    return nullptr;
}

} // namespace StringTable
