#pragma once
// Texts of the list of what a formula can be written with (UTF-8): the plot dialog's tool tip on the
// formula, quelt-render --help and the manual pages show it. The names themselves come from the
// function table (expr/FunctionTable.h), which pairs each function and constant with its meaning here.

namespace FormulaTexts {

constexpr const char* kOperators =
    "Operadores: + - * / ^ y paréntesis; números con punto decimal, como 2.5; las variables x e y.";
constexpr const char* kFunctionsHeading =
    "Funciones, con el argumento entre paréntesis, como sqrt(x*x+y*y), y los ángulos en radianes:";
constexpr const char* kConstantsHeading = "Constantes:";
constexpr const char* kWritingNote = "Mayúsculas y minúsculas dan igual, y los espacios no cuentan.";
// Between a function's names, and between the names and the meaning.
constexpr const char* kNameSeparator = ", ";
constexpr const char* kMeaningSeparator = ": ";

// What each function computes (angles in radians).
constexpr const char* kArcSine = "arcoseno";
constexpr const char* kArcCosine = "arcocoseno";
constexpr const char* kArcTangent = "arcotangente";
constexpr const char* kCosine = "coseno";
constexpr const char* kSine = "seno";
constexpr const char* kTangent = "tangente";
constexpr const char* kExponential = "exponencial, e elevado al argumento";
constexpr const char* kAbsolute = "valor absoluto";
constexpr const char* kHyperbolicSine = "seno hiperbólico";
constexpr const char* kHyperbolicCosine = "coseno hiperbólico";
constexpr const char* kHyperbolicTangent = "tangente hiperbólica";
constexpr const char* kSquareRoot = "raíz cuadrada";
constexpr const char* kNaturalLogarithm = "logaritmo natural, en base e";
constexpr const char* kDecimalLogarithm = "logaritmo en base 10";

// The constants.
constexpr const char* kPi = "el número π, 3.14159...";
constexpr const char* kE = "el número e, 2.71828...";

} // namespace FormulaTexts
