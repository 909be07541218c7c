#pragma once
// Texts of the plot parameters dialog, the plot view's choosers and the framework's
// validation messages (UTF-8).

namespace DialogTexts {

// Dialog 134.
constexpr const char* kPlotDialogCaption = "Inserte Expresión F(x,y) a graficar";
constexpr const char* kPlotDialogFont = "MS Sans Serif";
constexpr int kPlotDialogFontPoints = 8;
constexpr const char* kAccept = "&Aceptar";
constexpr const char* kCancel = "&Cancelar";
constexpr const char* kFormula = "Expresión";
constexpr const char* kHiddenLines = "Líneas Ocultas";
constexpr const char* kRotation = "Rotación";
constexpr const char* kInclination = "Inclinación";
constexpr const char* kBackgroundColour = "&Color Fondo...";
constexpr const char* kLineColour = "&Color Líneas...";
constexpr const char* kColourByLevel = "Color Por Nivel";
constexpr const char* kLabelPosition = "Posición Etiqueta";
constexpr const char* kTopLeft = "Superior Izquierda";
constexpr const char* kTopRight = "Superior Derecha";
constexpr const char* kBottomLeft = "Inferior Izquierda";
constexpr const char* kBottomRight = "Inferior Derecha";
// The domain group, below the controls above: the part of the plane and the mesh drawn over it.
constexpr const char* kDomainGroup = "Dominio";
constexpr const char* kXFrom = "x desde";
constexpr const char* kXTo = "hasta";
constexpr const char* kYFrom = "y desde";
constexpr const char* kYTo = "hasta";
constexpr const char* kMesh = "Malla";
constexpr const char* kMeshTimes = "×";
constexpr const char* kDefaultDomain = "Por omisión";
// The heights drawn: both empty for all of them, or the range the surface is cut to; or the outlying
// heights left out.
constexpr const char* kZFrom = "z desde";
constexpr const char* kZTo = "hasta";
// The "hasta" of z, as a message names it.
constexpr const char* kZToField = "z hasta";
constexpr const char* kTrimmedZRange = "Recortar extremos";
// %1: the field left empty while the other is given.
constexpr const char* kZBoundMissing = "Dominio: falta «%1»; déjelos los dos vacíos para dibujar todas las alturas.";
// Whether the surface is drawn in a box with axes and numbers.
constexpr const char* kAxes = "Ejes";
// The drawing group, below the domain group: a filled surface, the lines over it and its colour scale,
// in the order of ColourScale.
constexpr const char* kDrawingGroup = "Dibujo";
// The parameters' group: a row a parameter, its letter, value, least and greatest; a row without a
// letter declares none.
constexpr const char* kParametersGroup = "Parámetros";
constexpr const char* kParameterLetter = "Letra";
constexpr const char* kParameterValue = "Valor";
constexpr const char* kParameterMin = "Mínimo";
constexpr const char* kParameterMax = "Máximo";
constexpr const char* kBadParameterLetter = "Escriba una sola letra que no sea x, y ni e, o deje la casilla vacía.";
constexpr const char* kFill = "Relleno";
constexpr const char* kLines = "Líneas";
constexpr const char* kColourScale = "Escala";
constexpr const char* kColourScales[] = {"Niveles", "Continua"};
// Under them, the level curves, in the order of ContourPlacement, how many levels (0: at the z
// axis's numbers), and the light on a fill.
constexpr const char* kContours = "Curvas de nivel";
constexpr const char* kContourPlacements[] = {"Ninguna", "En la superficie", "En la base", "En las dos"};
constexpr const char* kContourLevels = "Niveles";
constexpr const char* kShade = "Sombreado";

// The framework's data-exchange messages.
constexpr const char* kParseInt = "Introduzca un número entero.";
constexpr const char* kParseIntRange = "Introduzca un número entero entre %1 y %2.";
constexpr const char* kParseStringSize = "No introduzca más de %1 caracteres.";
constexpr const char* kParseReal = "Introduzca un número.";
constexpr const char* kParseRealRange = "Introduzca un número entre %1 y %2.";

// Equation-file choosers of the plot view (titled like the framework's own file dialogs):
// the open filter is English, the save filter Spanish.
constexpr const char* kSaveFilter = "Archivos Ecuacion (*.ecu) | *.ecu||";
constexpr const char* kOpenFilter = "Ecuation Files (*.ecu) | *.ecu||";
constexpr const char* kEquationExtension = ".ecu";

// The plot view's "Exportar imagen" chooser: the window's pixels as PNG, or its visible lines as SVG,
// in the order of the filter.
constexpr const char* kExportTitle = "Exportar imagen";
constexpr const char* kExportFilter = "Imágenes PNG (*.png) | *.png|Imágenes vectoriales SVG (*.svg) | *.svg||";
constexpr const char* kPngExtension = ".png";
constexpr const char* kSvgExtension = ".svg";

} // namespace DialogTexts
