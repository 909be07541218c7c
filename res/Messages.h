#pragma once
// User-visible texts that the core and the command-line tools share (UTF-8).
// The Qt layer's menus, prompts and dialog texts live in the string table beside this file.

namespace Messages {

// Equation files. %1 is the file's path, %2 the system's reason where there is one.
constexpr const char* kFileTooShort =
    "El archivo %1 no es un archivo de ecuación válido: es demasiado corto.";
constexpr const char* kFileNoTerminator =
    "El archivo %1 no es un archivo de ecuación válido: la fórmula está dañada.";
constexpr const char* kFileCannotRead = "No se puede abrir el archivo %1: %2";
constexpr const char* kFileCannotWrite = "No se puede guardar el archivo %1: %2";

} // namespace Messages
