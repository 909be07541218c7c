/*
 * Supplies a constant table of text pairs, in the shape of the arguments that Qt's translation
 * call takes: context, source text and disambiguation. Each row adds the Spanish to show for that
 * key. The rows hold only pointers to string literals, so nothing is built at start-up, nothing
 * needs freeing and the table can be read at any time.
 */
#pragma once
// Spanish for texts of Qt's own dialogs (file chooser, print dialog) that Qt's Spanish catalogue
// leaves in English, keyed as Qt asks for them (UTF-8).

namespace QtTexts {

struct Entry
{
    // Qt class name that asks for the text. It is part of the key: "Off" is listed under
    // QPrintSettingsOutput, so the same word asked for by another class is a different key.
    const char* context;
    // Qt's English text, which has to agree to the last space and full stop, or the row no longer
    // matches.
    const char* source;
    // Null in every row below, so context and source alone tell the rows apart.
    const char* disambiguation; // nullptr: whatever Qt passes
    // Keeps the %1 and %2 of the source, because Qt puts the values in after translating: "%1 on
    // %2" becomes "%1 en %2".
    const char* text;
};

// No context and source pair occurs twice, so row order carries no meaning. There is no closing
// null row; take the length from the array itself. Long texts are adjacent literals that the
// compiler joins, so the space ending one piece matters: "to define ranges " and "and make sure"
// need it to match Qt's text.
constexpr Entry kEntries[] = {
    // The file chooser's type column.
    {"QAbstractFileIconProvider", "Folder", nullptr, "Carpeta"},
    {"QAbstractFileIconProvider", "Drive", nullptr, "Unidad"},
    {"QAbstractFileIconProvider", "File", nullptr, "Archivo"},
    {"QAbstractFileIconProvider", "Shortcut", nullptr, "Enlace"},
    {"QAbstractFileIconProvider", "Unknown", nullptr, "Desconocido"},
    // The print dialog and its printer properties.
    {"QPrintSettingsOutput", "Pages", nullptr, "Páginas"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     nullptr,
     "Indique páginas o intervalos separados por comas. Un intervalo son dos números separados por un guion. "
     "Ej.: 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "Impresión a doble cara"},
    {"QPrintSettingsOutput", "Off", nullptr, "Desactivada"},
    {"QPrintSettingsOutput", "Long side binding", nullptr, "Encuadernación por el lado largo"},
    {"QPrintSettingsOutput", "Short side binding", nullptr, "Encuadernación por el lado corto"},
    {"QPrintDialog", "Invalid Pages Definition", nullptr, "Páginas no válidas"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges "
     "and make sure ranges do not intersect with each other.",
     nullptr,
     "%1 no está bien escrito. Separe las páginas y los intervalos con «,», defina cada intervalo con «-» y "
     "compruebe que los intervalos no se solapan."},
    {"QPrintDialog", "Duplex Settings Conflicts", nullptr, "Conflicto en la impresión a doble cara"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?", nullptr,
     "Hay un conflicto en los ajustes de impresión a doble cara. ¿Desea corregirlo?"},
    {"QPrintPropertiesWidget", "Advanced", nullptr, "Avanzadas"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.", nullptr,
     "Hay conflictos entre algunas opciones. Corríjalos."},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", nullptr, "Conflicto en las opciones avanzadas"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?", nullptr,
     "Hay conflictos entre algunas opciones avanzadas. ¿Desea corregirlos?"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", nullptr, "Conflicto en la configuración de página"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?", nullptr,
     "Hay conflictos en la configuración de página. ¿Desea corregirlos?"},
    // A printer that asks who is printing.
    {"QCupsPrinterSupport", "Authentication Needed", nullptr, "Se necesita autenticación"},
    {"QCupsPrinterSupport", "Authentication needed to use %1.", nullptr, "Se necesita autenticación para usar %1."},
    {"QCupsPrinterSupport", "Authentication needed to use %1 on %2.", nullptr,
     "Se necesita autenticación para usar %1 en %2."},
    {"QCupsPrinterSupport", "Username:", nullptr, "Usuario:"},
    {"QCupsPrinterSupport", "Password:", nullptr, "Contraseña:"},
};

} // namespace QtTexts
