#pragma once
// Texts of quelt-render, the headless renderer (UTF-8). %1, %2 are filled in by the program.

namespace RenderTexts {

constexpr const char* kHelp =
    "Uso: quelt-render [ARCHIVO.ecu] [opciones]\n"
    "\n"
    "Dibuja la superficie z = F(x, y) en una imagen PNG o SVG, tal como la muestra una ventana de\n"
    "Quelt del mismo tamaño después del mandato de dibujar: el fondo, la superficie y la etiqueta\n"
    "\"Z=\" seguida de la fórmula. Los ajustes salen del archivo de ecuación, si se da uno, o de los\n"
    "valores por omisión del programa; las opciones prevalecen sobre ambos.\n"
    "\n"
    "Opciones:\n"
    "  --formula TEXTO       fórmula en x e y (por omisión \"(sin(x)+cos(y))/60\")\n"
    "                          ej.: --formula \"exponencial(-(x*x+y*y)/20)\"\n"
    "  --rotation GRADOS     rotación, en grados enteros (por omisión 45)\n"
    "                          ej.: --rotation 30\n"
    "  --inclination GRADOS  inclinación, en grados enteros (por omisión 45)\n"
    "                          ej.: --inclination 60\n"
    "  --hidden              quita las líneas ocultas\n"
    "                          ej.: --hidden\n"
    "  --no-hidden           dibuja también las líneas ocultas (por omisión)\n"
    "                          ej.: silla.ecu --no-hidden\n"
    "  --level               colorea cada línea según el nivel de su altura (por omisión)\n"
    "                          ej.: silla.ecu --level\n"
    "  --no-level            dibuja todas las líneas en el color de --line\n"
    "                          ej.: --no-level --line 00FF00\n"
    "  --background RRGGBB   color de fondo, en hexadecimal y rojo primero (por omisión 000000, negro)\n"
    "                          ej.: --background 000080\n"
    "  --line RRGGBB         color de las líneas sin --level (por omisión FFFFFF, blanco)\n"
    "                          ej.: --line FFFF00\n"
    "  --label ESQUINA       dónde va la etiqueta: tl arriba a la izquierda, tr arriba a la derecha,\n"
    "                        bl abajo a la izquierda, br abajo a la derecha (por omisión), none sin etiqueta\n"
    "                          ej.: --label tl\n"
    "  --size ANCHOxALTO     tamaño de la imagen en píxeles, de 1x1 a 7680x4320 (por omisión 800x600)\n"
    "                          ej.: --size 1920x1080\n"
    "  --xrange DESDE:HASTA  parte del eje x que se dibuja, con punto decimal (por omisión la de la\n"
    "                        malla fija, de -10 a 10.625); los extremos van de -1000000 a 1000000\n"
    "                          ej.: --xrange -3:3\n"
    "  --yrange DESDE:HASTA  parte del eje y que se dibuja (por omisión la de la malla fija)\n"
    "                          ej.: --yrange -2.5:2.5\n"
    "  --mesh COLUMNASxFILAS puntos de la malla en x y en y, de 2x2 a 1000x1000 (por omisión 34x32)\n"
    "                          ej.: --mesh 200x200\n"
    "                        Con cualquiera de las tres, lo que no se da sale del archivo de ecuación\n"
    "                        o, si este no lo trae, de la malla fija; --save lo guarda.\n"
    "  -o ARCHIVO.png        imagen que se escribe (por omisión quelt.png, en la carpeta actual);\n"
    "                        con - va a la salida estándar (un archivo llamado «-» se escribe ./-)\n"
    "                          ej.: -o silla.png\n"
    "  --save ARCHIVO.ecu    guarda estos ajustes, con la fórmula normalizada, en un archivo de ecuación;\n"
    "                        sin -o no se escribe ninguna imagen PNG; no se combina con --sweep\n"
    "                          ej.: --formula \"x*y/20\" --save silla.ecu\n"
    "  --svg ARCHIVO.svg     escribe el mismo dibujo como imagen vectorial SVG: el fondo, las partes\n"
    "                        visibles de las líneas de la malla y la etiqueta, como las exporta Quelt;\n"
    "                        sin -o no se escribe ninguna imagen PNG; no se combina con --sweep;\n"
    "                        con - va a la salida estándar, si no va allí la imagen de -o\n"
    "                          ej.: --formula \"x*y/20\" --hidden --svg silla.svg\n"
    "  --sweep ÁNGULO DESDE:HASTA:PASO\n"
    "                        una imagen por cada ángulo, para animaciones: ÁNGULO es rotation o\n"
    "                        inclination, y va de DESDE hacia HASTA de PASO en PASO grados enteros\n"
    "                        (como mucho 1000 imágenes). El nombre de -o lleva un %d donde va el\n"
    "                        ángulo (%03d lo escribe con tres cifras; %% escribe un %)\n"
    "                          ej.: --sweep rotation 0:90:1 -o giro%03d.png\n"
    "  --quiet               no muestra el avance de --sweep, que va en una línea de la salida de\n"
    "                        errores cuando esta es un terminal\n"
    "                          ej.: --sweep rotation 0:359:1 -o giro%03d.png --quiet\n"
    "  -h, --help            muestra esta ayuda\n"
    "  --version             muestra la versión del programa\n"
    "\n"
    "Se escriben todos los archivos pedidos o ninguno: una imagen o un archivo que ya existe solo se\n"
    "sustituye cuando todos los nuevos están escritos enteros. Una imagen (de -o o de --svg) no puede\n"
    "ir al archivo de otra, al de --save ni al archivo de ecuación que se dibuja; --save sí puede\n"
    "guardar sobre este último. La salida estándar recibe su imagen cuando los archivos ya están\n"
    "escritos y antes de que sustituyan a los que había: si no la acepta, no se sustituye ninguno.\n"
    "\n"
    "Estado de salida: 0 si todo va bien; 2 si la fórmula de --formula tiene un error de sintaxis; 1 en\n"
    "los demás casos (opción no válida, archivo ilegible o que no es un archivo de ecuación válido,\n"
    "imagen que no se puede escribir).\n"
    "\n"
    "Ejemplos:\n"
    "  quelt-render --formula \"x*y/20\" --hidden --size 1024x768 -o silla.png\n"
    "  quelt-render silla.ecu --label none --size 320x240 -o miniatura.png\n"
    "  quelt-render silla.ecu -o silla.png --svg silla.svg\n"
    "  quelt-render silla.ecu --sweep inclination 90:0:-5 -o silla%02d.png\n"
    "  quelt-render silla.ecu --svg - | gzip > silla.svgz\n"
    "  quelt-render --formula \"x*y/20\" --xrange -3:3 --yrange -3:3 --mesh 120x120 -o fina.png\n";

// After kHelp, above the list of what a formula can be written with.
constexpr const char* kFormulaHeading = "Fórmulas de --formula:";

// --version: %1 is the program's version.
constexpr const char* kVersion = "quelt-render %1\n";

constexpr const char* kErrorPrefix = "quelt-render: ";
constexpr const char* kSeeHelp = "Pruebe «quelt-render --help».";

constexpr const char* kUnknownOption = "opción desconocida «%1».";
constexpr const char* kMissingValue = "falta el valor de la opción %1.";
constexpr const char* kNoValueWanted = "la opción %1 no lleva valor.";
constexpr const char* kExtraArgument = "sobra «%1»: se dibuja un solo archivo de ecuación.";
constexpr const char* kBadAngle = "el valor de %1 debe ser un número entero de grados: «%2».";
constexpr const char* kBadColour = "el color de %1 se escribe RRGGBB en hexadecimal, por ejemplo FF8000: «%2».";
constexpr const char* kBadLabel = "la esquina de --label es tl, tr, bl, br o none: «%1».";
// %2 and %3: the largest width and height.
constexpr const char* kBadSize = "el tamaño se escribe ANCHOxALTO, de 1x1 a %2x%3: «%1».";
// %1: the longest formula.
constexpr const char* kFormulaTooLong = "la fórmula tiene más de %1 caracteres.";
// %1: the option, %2 and %3: the range, %4: the value given.
constexpr const char* kAngleOutOfRange = "el valor de %1 debe estar entre %2 y %3 grados: «%4».";
constexpr const char* kCannotWriteImage = "no se puede escribir la imagen %1: %2";
constexpr const char* kCannotWriteOutput = "no se puede escribir en la salida estándar: %1";
constexpr const char* kOutOfMemory = "no hay memoria para una imagen de %1x%2 píxeles.";

// Standard output, "-" for -o or --svg.
constexpr const char* kBothToStandardOutput =
    "-o - y --svg - piden las dos la salida estándar, que solo lleva una imagen: escriba la otra en un archivo.";
constexpr const char* kSweepToStandardOutput =
    "--sweep escribe una imagen por ángulo y la salida estándar solo lleva una: dé a -o un nombre con %d, "
    "por ejemplo -o giro%03d.png.";
constexpr const char* kSaveToStandardOutput =
    "--save guarda el archivo de ecuación con un nombre, para abrirlo después: no escribe en la salida "
    "estándar.";

// Files that would overwrite each other, refused before anything is written.
constexpr const char* kOutputIsSaveFile = "-o y --save nombran el mismo archivo: «%1» y «%2».";
constexpr const char* kOutputIsSvgFile = "-o y --svg nombran el mismo archivo: «%1» y «%2».";
constexpr const char* kSvgIsSaveFile = "--svg y --save nombran el mismo archivo: «%1» y «%2».";
constexpr const char* kOutputIsInput =
    "la imagen «%1» sustituiría al archivo de ecuación que se dibuja, «%2».";

// --xrange, --yrange and --mesh. %1: the option; for a range's limits %2 and %3 are the least and
// greatest bound, for its span %2 the least fraction; the value given comes last.
constexpr const char* kBadRange = "el intervalo de %1 se escribe DESDE:HASTA con números, por ejemplo -3:3: «%2».";
constexpr const char* kRangeOutOfLimits = "los extremos de %1 deben estar entre %2 y %3: «%4».";
constexpr const char* kRangeTooNarrow =
    "en %1, HASTA debe ser mayor que DESDE, al menos en %2 veces el mayor de 1 y sus valores sin signo: «%3».";
// %2 and %3: the fewest and most points along each axis.
constexpr const char* kBadMesh = "la malla se escribe COLUMNASxFILAS, de %2x%2 a %3x%3 puntos: «%1».";

// --sweep.
constexpr const char* kBadSweepAngle = "--sweep recorre rotation o inclination: «%1».";
constexpr const char* kBadSweepRange =
    "el recorrido de --sweep se escribe DESDE:HASTA:PASO en grados enteros, por ejemplo 0:90:1: «%1».";
constexpr const char* kSweepStepZero = "el paso de --sweep no puede ser 0: «%1».";
constexpr const char* kSweepWrongDirection = "el paso de --sweep debe llevar de DESDE hacia HASTA: «%1».";
constexpr const char* kSweepTooManyFrames =
    "el recorrido de --sweep «%1» da %2 imágenes; como mucho se escriben %3 de una vez.";
constexpr const char* kSweepWithoutPattern =
    "--sweep necesita -o con un nombre que lleve %d donde va el ángulo, por ejemplo -o giro%03d.png.";
constexpr const char* kBadFramePattern =
    "con --sweep, el nombre de -o lleva un solo %d (o %3d, %03d...) donde va el ángulo, y ningún otro %"
    " que no sea %%: «%1».";
constexpr const char* kSweepWithSave = "--sweep no se combina con --save: guarde los ajustes en otra orden.";
constexpr const char* kSweepWithSvg = "--sweep no se combina con --svg: escriba la imagen SVG en otra orden.";
constexpr const char* kSweepWithAngle = "--sweep %1 ya da el ángulo de cada imagen: sobra --%1.";


// The progress of --sweep, one line on a terminal: %1 pictures drawn of %2, %3 a time.
constexpr const char* kSweepProgressStart = "%1 de %2 imágenes";
constexpr const char* kSweepProgress = "%1 de %2 imágenes; tiempo restante: %3";
constexpr const char* kSweepProgressDone = "%1 de %2 imágenes, en %3";
constexpr const char* kSeconds = "%1 s";          // under a minute
constexpr const char* kMinutes = "%1 min %2 s";   // %2 of two digits
constexpr const char* kHours = "%1 h %2 min";     // %2 of two digits

} // namespace RenderTexts
