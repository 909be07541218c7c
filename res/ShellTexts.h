#pragma once
// Texts of the application shell: the About box, the profile messages, the framework's
// file dialogs and the command line's and printing's failures (UTF-8).

namespace ShellTexts {

// Dialog 100. %1 is the program's name, the string table's application title; %2 its version, as
// "quelt --version" prints it.
constexpr const char* kAboutCaption = "Acerca de %1";
constexpr const char* kAboutProduct = "%1 (versión %2)";
constexpr const char* kAboutAuthor = "Graficador de superficies z = F(x, y)\n"
                                     "escrito por el equipo de Quelt.\n"
                                     "Publicado en diciembre de 2026.";
constexpr const char* kAboutFont = "MS Sans Serif";
constexpr int kAboutFontPoints = 8;
constexpr const char* kAboutOk = "Aceptar";

// The window menu's list of plot windows, when there are more than it shows.
constexpr const char* kMoreWindows = "Más ventanas...";
constexpr const char* kWindowListCaption = "Seleccionar ventana";
constexpr const char* kWindowListLabel = "&Seleccionar ventana:";
constexpr const char* kWindowListOk = "Aceptar";
constexpr const char* kWindowListCancel = "Cancelar";

// Unregister
constexpr const char* kUnregisterDone =
    "Se quitaron las entradas del Registro del sistema y eliminaron los archivos INI (si existían).";
constexpr const char* kUnregisterFailed = "No se quitaron todas las entradas del Registro (o archivo INI).";

// "quelt --version", answered before any window or display is needed. %1 is the version.
constexpr const char* kVersionOption = "--version";
constexpr const char* kVersionLine = "quelt %1\n";
// %1 is the system's reason.
constexpr const char* kCannotWriteVersion = "quelt: no se puede escribir en la salida estándar: %1";

// "quelt --help", answered as --version is, without a display.
constexpr const char* kHelpOption = "--help";
constexpr const char* kUsage =
    "Uso: quelt [ARCHIVO.ecu]\n"
    "     quelt /p ARCHIVO.ecu\n"
    "     quelt /pt ARCHIVO.ecu IMPRESORA [CONTROLADOR PUERTO]\n"
    "     quelt /Unregister\n"
    "     quelt --version | --help\n"
    "\n"
    "Dibuja superficies z = F(x, y) en ventanas. Sin argumentos abre una ventana con la superficie\n"
    "por omisión.\n"
    "\n"
    "  ARCHIVO.ecu          abre el archivo de ecuación en una ventana y lo dibuja\n"
    "  /p ARCHIVO.ecu       imprime el archivo en la impresora por omisión, sin abrir ninguna ventana\n"
    "  /pt ARCHIVO.ecu IMPRESORA [CONTROLADOR PUERTO]\n"
    "                       imprime el archivo en la impresora IMPRESORA (el controlador y el puerto\n"
    "                       no cuentan)\n"
    "  /Unregister, /Unregserver\n"
    "                       borra el perfil del programa (la lista de archivos recientes) y termina\n"
    "  --version            muestra la versión del programa\n"
    "  --help               muestra esta ayuda\n"
    "\n"
    "Los modificadores se escriben también con «-» (-p, -pt, -Unregister). Quelt necesita una\n"
    "pantalla (X11 o Wayland); quelt-render dibuja las mismas imágenes sin ella.\n";
// A start that cannot reach a display: before any window, in place of the toolkit's abort.
constexpr const char* kNoDisplay =
    "quelt: no se puede abrir la pantalla: Quelt necesita un servidor gráfico (X11 o Wayland), y "
    "ninguno responde. Compruebe DISPLAY o WAYLAND_DISPLAY; para dibujar sin pantalla, use quelt-render.";

// The framework's own file dialogs
constexpr const char* kOpenTitle = "Abrir";
constexpr const char* kSaveAsTitle = "Guardar como";
constexpr const char* kAllFilesFilter = "Todos los archivos (*.*)";
// A save chooser that asks before replacing a file. %1 is the file's name.
constexpr const char* kReplaceQuestion = "El archivo %1 ya existe.\n¿Desea reemplazarlo?";

// The printer-setup chooser: printer, paper and orientation for the prints that follow.
constexpr const char* kPrintSetupPrinter = "Impresora";
constexpr const char* kPrintSetupName = "&Nombre:";
constexpr const char* kPrintSetupToFile = "Imprimir a archivo (PDF)";
constexpr const char* kPrintSetupPaper = "Papel";
constexpr const char* kPrintSetupSize = "&Tamaño:";
constexpr const char* kPrintSetupOrientation = "Orientación";
constexpr const char* kPrintSetupPortrait = "&Vertical";
constexpr const char* kPrintSetupLandscape = "&Horizontal";
constexpr const char* kPrintSetupOk = "Aceptar";
constexpr const char* kPrintSetupCancel = "Cancelar";

// An entry of the recent-file list whose file is gone. %1 is its path.
constexpr const char* kRecentFileMissing =
    "No se encuentra el archivo %1. Se ha quitado de la lista de archivos recientes.";

// Command line and printing. %1 is a file or printer name.
constexpr const char* kPrintNoFile = "Falta el nombre del archivo que se debe imprimir.";
// Follows "No se puede abrir el archivo %1: " for a name whose bytes are not text.
constexpr const char* kNameNotText = "su nombre no es texto válido en la codificación del sistema. "
                                     "Cámbiele el nombre e inténtelo de nuevo.";
constexpr const char* kNoDefaultPrinter = "No hay ninguna impresora predeterminada. Instale una impresora "
                                          "o elija otra con Configurar impresora.";
constexpr const char* kPrinterNotFound = "No se encuentra la impresora \"%1\".";
constexpr const char* kPrintFailed = "No se pudo imprimir en la impresora \"%1\".";
// A message nobody could answer in a box (a platform without a display, and no window on show), as
// standard error gets it. %1 is the message.
constexpr const char* kMessageOnStandardError = "quelt: %1";

} // namespace ShellTexts
