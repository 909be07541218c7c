#pragma once
// User-visible texts that the core and the command-line tools share (UTF-8).
// The Qt layer's menus, prompts and dialog texts live in the string table beside this file.

namespace Messages {

// Equation files. %1 is the file's path, %2 the system's reason where there is one.
constexpr const char* kFileTooShort =
    "El archivo %1 no es un archivo de ecuación válido: es demasiado corto.";
constexpr const char* kFileNoTerminator =
    "El archivo %1 no es un archivo de ecuación válido: la fórmula está dañada.";
constexpr const char* kFileBadDomain =
    "El archivo %1 no es un archivo de ecuación válido: el dominio y la malla están dañados.";
constexpr const char* kFileBadDrawing =
    "El archivo %1 no es un archivo de ecuación válido: las opciones de dibujo están dañadas.";
constexpr const char* kFileBadZRange =
    "El archivo %1 no es un archivo de ecuación válido: el rango de z está dañado.";
constexpr const char* kFileBadShape =
    "El archivo %1 no es un archivo de ecuación válido: las curvas de nivel, la vista o el sombreado están dañados.";
constexpr const char* kFileBadParameters =
    "El archivo %1 no es un archivo de ecuación válido: los parámetros están dañados.";
// %2 is the syntax check's message for the file's formula.
constexpr const char* kFileBadFormula = "El archivo %1 no es un archivo de ecuación válido: %2";
constexpr const char* kFileCannotRead = "No se puede abrir el archivo %1: %2";
constexpr const char* kFileCannotWrite = "No se puede guardar el archivo %1: %2";

// Why a file was not written or read, shown as the %2 of kFileCannotWrite, kFileCannotRead and the
// renderer's messages in place of the system's reason. A name that is not a regular file is never
// replaced, and only a regular file is read.
constexpr const char* kWriteTargetIsFolder = "es una carpeta, no un archivo normal";
constexpr const char* kWriteTargetIsSocket = "es un socket, no un archivo normal";
constexpr const char* kWriteTargetIsBlockDevice = "es un dispositivo de bloques, no un archivo normal";
constexpr const char* kWriteTargetIsNotRegular = "no es un archivo normal";
constexpr const char* kTargetIsFifo = "es una tubería con nombre (FIFO), no un archivo normal";
constexpr const char* kTargetIsCharDevice = "es un dispositivo de caracteres, no un archivo normal";
constexpr const char* kWriteForeignLink =
    "es un enlace simbólico de otro usuario en una carpeta compartida, y no se sigue";
constexpr const char* kWriteFifoWithoutReader = "es una tubería con nombre (FIFO) que ningún programa está leyendo";
constexpr const char* kWriteNamedTwice = "se ha pedido escribirlo dos veces a la vez";
constexpr const char* kWriteOutOfMemory = "no hay memoria suficiente";

// The limits a domain and mesh break, indexed by PlotDomainFault (None: no text). For a bound or a
// count %1 and %2 are the least and greatest allowed; for a span %1 is the least fraction of the
// larger of 1 and its ends' sizes (DomainFaultText fills them in).
constexpr const char* kDomainFaults[] = {
    "",
    "Dominio: «x desde» debe ser un número entre %1 y %2.",
    "Dominio: «x hasta» debe ser un número entre %1 y %2.",
    "Dominio: «y desde» debe ser un número entre %1 y %2.",
    "Dominio: «y hasta» debe ser un número entre %1 y %2.",
    "Dominio: «x hasta» debe ser mayor que «x desde», al menos en %1 veces el mayor de 1 y sus valores sin signo.",
    "Dominio: «y hasta» debe ser mayor que «y desde», al menos en %1 veces el mayor de 1 y sus valores sin signo.",
    "Malla: los puntos en x deben ser entre %1 y %2.",
    "Malla: los puntos en y deben ser entre %1 y %2.",
};
constexpr int kDomainFaultCount = sizeof(kDomainFaults) / sizeof(kDomainFaults[0]);

// Parameter faults, indexed by PlotParameterFault (None first, no text); %1 is the parameter's row, from 1,
// %2 its letter, %3 and %4 the bounds of its numbers (ParameterFaultText fills them in).
constexpr const char* kParameterFaults[] = {
    "",
    "Parámetros: como mucho %1 parámetros.",
    "Parámetros: el nombre del parámetro %1 debe ser una sola letra, que no sea x, y ni e.",
    "Parámetros: la letra «%2» ya es la de otro parámetro.",
    "Parámetros: el mínimo de «%2» debe ser un número entre %3 y %4.",
    "Parámetros: el máximo de «%2» debe ser un número entre %3 y %4.",
    "Parámetros: el valor de «%2» debe ser un número entre %3 y %4.",
    "Parámetros: el máximo de «%2» debe ser mayor que su mínimo.",
    "Parámetros: el valor de «%2» debe estar entre su mínimo y su máximo.",
};
constexpr int kParameterFaultCount = sizeof(kParameterFaults) / sizeof(kParameterFaults[0]);

// The offer of unknown single letters as parameters: %1 the letters, each in «», a comma between them;
// %2 the value they get, %3 and %4 their least and greatest.
constexpr const char* kOfferParameter = "%1 no es un nombre conocido. ¿Lo añado como parámetro, con valor %2, de %3 a %4?";
constexpr const char* kOfferParameters =
    "%1 no son nombres conocidos. ¿Los añado como parámetros, con valor %2, de %3 a %4?";
constexpr const char* kYes = "&Sí";
constexpr const char* kNo = "&No";

// The limit a z range breaks, indexed by PlotZRangeFault (None: no text); %1 and %2 are the bounds'
// limits (ZRangeFaultText fills them in).
constexpr const char* kZRangeFaults[] = {
    "",
    "Dominio: «z desde» debe ser un número entre %1 y %2.",
    "Dominio: «z hasta» debe ser un número entre %1 y %2.",
    "Dominio: «z hasta» debe ser mayor que «z desde».",
    "Dominio: «z desde» y «z hasta» solo se dan con un intervalo de z.",
};
constexpr int kZRangeFaultCount = sizeof(kZRangeFaults) / sizeof(kZRangeFaults[0]);

// Syntax check verdicts, indexed by the code that CheckSyntax returns (0: no error, no text); %1 is the
// longest formula (SyntaxFaultText fills it in).
constexpr const char* kSyntaxErrors[] = {
    "",
    "Error de Sintaxis: Dobles Operandos. Ej: 5*/3",
    "Error de Sintaxis: Parentesis desbalanceados. Ej: 4*(3+2",
    "Error de Sintaxis: Numero seguido de (. Ej: X+3(Y+2)",
    "Error de Sintaxis: Operando(+,-,*,/) seguido de )   Ej: 3-(4*)+2",
    "Error de Sintaxis: Mandato Desconocido  Ej: flow(3*4)",
    "Error de Sintaxis: signos raros Ej:!@#~`",
    "Error de Sintaxis: Parentesis abierto seguido de operando Ej:4+(*3+y)",
    "Error de Sintaxis: Operando(+,*,/,^) al principio. Ej: *3+x",
    "Error de Sintaxis: Operando(+,-,*,/,^) al final. Ej: 3*x+",
    "Error de Sintaxis: Potencia(^) seguida de ). Ej: (x^)+2",
    "Error de Sintaxis: Parentesis vacios. Ej: sen()+3",
    "Error de Sintaxis: Falta un signo(+,-,*,/,^) entre valores. Ej: 2x+3",
    "Error de Sintaxis: Formula demasiado larga. Ej: mas de %1 signos",
    "Error de Sintaxis: Demasiados parentesis y funciones (cada funcion cuenta 2). Ej: mas de 26 (",
    "Error de Sintaxis: Mas de 20 valores en un grupo. Ej: 1+2+3+...+21",
    "Error de Sintaxis: Numero demasiado largo. Ej: 3.141592653",
};
constexpr int kSyntaxErrorCount = sizeof(kSyntaxErrors) / sizeof(kSyntaxErrors[0]);

// A formula with nothing left once blanks, control and 8-bit characters are dropped, given by an
// equation file or quelt-render's options (the plot dialog reopens without a message of its own).
constexpr const char* kEmptyFormula =
    "Error de Sintaxis: Formula vacia; los espacios y los signos como á, ñ o € no cuentan. Ej: é";

constexpr const char* SyntaxErrorMessage(int code)
{
    return code >= 0 && code < kSyntaxErrorCount ? kSyntaxErrors[code] : "";
}

} // namespace Messages
