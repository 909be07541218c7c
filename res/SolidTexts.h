#pragma once
// Texts of the solid for 3D printing: the window's export and the STL file's header (UTF-8, the
// header 8-bit). quelt-render's options for it are in RenderTexts.h with the others.

namespace SolidTexts {

// What an STL file's header says before the picture's label.
constexpr const char* kStlHeaderStart = "Quelt, mm, Z=";

// The window's "Exportar para impresión 3D": the size asked first, then the chooser.
constexpr const char* kExportCaption = "Exportar para impresión 3D";
constexpr const char* kSizeLabel = "Tamaño (mm)";
// %1: the base's thickness in millimetres.
constexpr const char* kSizeNote =
    "El lado más largo del sólido visto desde arriba. Tiene la forma de la caja\ndel dibujo, sobre una base de %1 mm.";
constexpr const char* kExportTitle = "Exportar para impresión 3D";
constexpr const char* kExportFilter = "Modelos para impresión 3D STL (*.stl) | *.stl||";
constexpr const char* kStlExtension = ".stl";

} // namespace SolidTexts
