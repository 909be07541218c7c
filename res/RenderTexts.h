#pragma once
// Texts of quelt-render, the headless renderer (UTF-8). %1, %2 are filled in by the program.

namespace RenderTexts {

// --help is made from quelt-render's option table: this head, then each option's line with its
// text and example, then the tail.
constexpr const char* kHelpHead =
    "Uso: quelt-render [ARCHIVO.ecu] [opciones]\n"
    "\n"
    "Dibuja la superficie z = F(x, y) en una imagen PNG o SVG, tal como la muestra una ventana de\n"
    "Quelt del mismo tamaño después del mandato de dibujar: el fondo, la superficie y la etiqueta\n"
    "\"Z=\" seguida de la fórmula. Los ajustes salen del archivo de ecuación, si se da uno, o de los\n"
    "valores por omisión del programa; las opciones prevalecen sobre ambos.\n"
    "\n"
    "Opciones:\n";

// The line that shows an option's example; %1 is the example.
constexpr const char* kHelpExample = "ej.: %1";

// One option in --help: how its values are written (nullptr for an option without one), what it
// does, a line to a line of the help, with the numbers the program fills in as %1, %2..., and an
// example of its use (nullptr for none).
struct OptionHelp
{
    const char* values;
    const char* text;
    const char* example;
};

// %1: the default formula.
constexpr OptionHelp kFormulaHelp{"TEXTO", "fórmula en x e y (por omisión \"%1\")",
                                  "--formula \"exponencial(-(x*x+y*y)/20)\""};
// %1: the default angle.
constexpr OptionHelp kRotationHelp{"GRADOS", "rotación, en grados enteros (por omisión %1)", "--rotation 30"};
constexpr OptionHelp kInclinationHelp{"GRADOS", "inclinación, en grados enteros (por omisión %1)",
                                      "--inclination 60"};
constexpr OptionHelp kHiddenHelp{nullptr, "quita las líneas ocultas", "--hidden"};
constexpr OptionHelp kNoHiddenHelp{nullptr, "dibuja también las líneas ocultas (por omisión)",
                                   "silla.ecu --no-hidden"};
constexpr OptionHelp kLevelHelp{nullptr, "colorea cada línea según el nivel de su altura (por omisión)",
                                "silla.ecu --level"};
constexpr OptionHelp kNoLevelHelp{nullptr, "dibuja todas las líneas en el color de --line",
                                  "--no-level --line 00FF00"};
// %1: the default colour.
constexpr OptionHelp kBackgroundHelp{"RRGGBB",
                                     "color de fondo, en hexadecimal y rojo primero (por omisión %1, negro)",
                                     "--background 000080"};
constexpr OptionHelp kLineHelp{"RRGGBB", "color de las líneas sin --level (por omisión %1, blanco)",
                               "--line FFFF00"};
constexpr OptionHelp kFillHelp{nullptr, "rellena cada celda de la malla con el color de su altura",
                               "--fill --palette viridis"};
constexpr OptionHelp kNoFillHelp{nullptr, "dibuja solo la malla de líneas (por omisión)", "silla.ecu --no-fill"};
constexpr OptionHelp kLinesHelp{nullptr, "con --fill, dibuja encima las líneas de la malla en el color de --line\n"
                                         "(por omisión)",
                                "--fill --lines --line 000000"};
constexpr OptionHelp kNoLinesHelp{nullptr, "con --fill, solo el relleno, sin líneas", "--fill --no-lines"};
constexpr OptionHelp kContoursHelp{"DÓNDE",
                                   "curvas de nivel: surface, sobre la superficie; base, en el suelo de la\n"
                                   "caja; both, en los dos; none, ninguna (por omisión)",
                                   "--contours both --fill"};
// %1: the most levels.
constexpr OptionHelp kLevelsHelp{"N",
                                 "las curvas de nivel, a unos N valores redondos de la altura, de 1 a %1;\n"
                                 "0, a las marcas del eje z (por omisión)",
                                 "--contours surface --levels 10"};
constexpr OptionHelp kShadeHelp{nullptr, "con --fill, ilumina cada celda con una luz desde arriba, a la izquierda",
                                "--fill --shade"};
constexpr OptionHelp kNoShadeHelp{nullptr, "el relleno sin luz (por omisión)", "--fill --no-shade"};
constexpr OptionHelp kPaletteHelp{"ESCALA",
                                  "colores del relleno: levels, los ocho colores de nivel en bandas (por\n"
                                  "omisión); viridis, una escala continua",
                                  "--fill --palette viridis"};
constexpr OptionHelp kLabelHelp{"ESQUINA",
                                "dónde va la etiqueta: tl arriba a la izquierda, tr arriba a la derecha,\n"
                                "bl abajo a la izquierda, br abajo a la derecha (por omisión), none sin etiqueta",
                                "--label tl"};
// %1 and %2: the largest width and height; %3 and %4: the default ones.
constexpr OptionHelp kSizeHelp{"ANCHOxALTO",
                               "tamaño de la imagen en píxeles, de 1x1 a %1x%2 (por omisión %3x%4)",
                               "--size 1920x1080"};
// %1 and %2: the fixed grid's x range; %3 and %4: the least and greatest bound.
constexpr OptionHelp kXRangeHelp{"DESDE:HASTA",
                                 "parte del eje x que se dibuja, con punto decimal (por omisión la de la\n"
                                 "malla fija, de %1 a %2); los extremos van de %3 a %4",
                                 "--xrange -3:3"};
constexpr OptionHelp kYRangeHelp{"DESDE:HASTA", "parte del eje y que se dibuja (por omisión la de la malla fija)",
                                 "--yrange -2.5:2.5"};
// %1 and %2: the bounds' limits.
constexpr OptionHelp kZRangeHelp{"DESDE:HASTA|auto",
                                 "alturas que se dibujan: la superficie se corta en z = DESDE y z = HASTA\n"
                                 "(de %1 a %2); auto deja fuera las alturas extremas (por omisión todas)",
                                 "--zrange -1:1"};
// %1 and %2: the fewest and most points along each axis; %3 and %4: the fixed grid's.
constexpr OptionHelp kMeshHelp{"COLUMNASxFILAS",
                               "puntos de la malla en x y en y, de %1x%1 a %2x%2 (por omisión %3x%4)\n"
                               "Con cualquiera de las tres, lo que no se da sale del archivo de ecuación\n"
                               "o, si este no lo trae, de la malla fija; --save lo guarda.",
                               "--mesh 200x200"};
constexpr OptionHelp kAxesHelp{nullptr, "dibuja la caja con los ejes x, y y z, sus marcas y sus números",
                               "--axes --xrange -3:3 --yrange -3:3"};
constexpr OptionHelp kNoAxesHelp{nullptr, "sin ejes (por omisión)", "silla.ecu --no-axes"};
// %1: the picture written without -o.
constexpr OptionHelp kOutputHelp{"ARCHIVO.png",
                                 "imagen que se escribe (por omisión %1, en la carpeta actual);\n"
                                 "con - va a la salida estándar (un archivo llamado «-» se escribe ./-)",
                                 "-o silla.png"};
constexpr OptionHelp kSaveHelp{"ARCHIVO.ecu",
                               "guarda estos ajustes, con la fórmula normalizada, en un archivo de ecuación;\n"
                               "sin -o no se escribe ninguna imagen PNG; no se combina con --sweep",
                               "--formula \"x*y/20\" --save silla.ecu"};
constexpr OptionHelp kSvgHelp{"ARCHIVO.svg",
                              "escribe el mismo dibujo como imagen vectorial SVG: el fondo, las partes\n"
                              "visibles de las líneas de la malla y la etiqueta, como las exporta Quelt;\n"
                              "sin -o no se escribe ninguna imagen PNG; no se combina con --sweep;\n"
                              "con - va a la salida estándar, si no va allí la imagen de -o",
                              "--formula \"x*y/20\" --hidden --svg silla.svg"};
constexpr OptionHelp kStlHelp{"ARCHIVO.stl",
                              "escribe la superficie como sólido cerrado para imprimirlo en 3D, en STL\n"
                              "binario: la superficie encima, cuatro paredes y una base plana, en la forma\n"
                              "de la caja del dibujo; sin -o no se escribe ninguna imagen PNG; no se\n"
                              "combina con --sweep; con - va a la salida estándar",
                              "--formula \"x*y\" --xrange -1:1 --yrange -1:1 --mesh 100x100 --stl silla.stl"};
// %1 and %2: the least and greatest size; %3: the default one.
constexpr OptionHelp kStlSizeHelp{"MM",
                                  "lado más largo del sólido de --stl visto desde arriba, en milímetros,\n"
                                  "de %1 a %2 (por omisión %3)",
                                  "--stl silla.stl --stl-size 150"};
// %1 and %2: the least and greatest thickness; %3: the default one.
constexpr OptionHelp kStlBaseHelp{"MM",
                                  "grosor de la base del sólido de --stl bajo su punto más bajo, en\n"
                                  "milímetros, de %1 a %2 (por omisión %3)",
                                  "--stl silla.stl --stl-base 3"};
// %1: the most pictures of one sweep; %2: the most decimals of a parameter's sweep.
constexpr OptionHelp kSweepHelp{"QUÉ DESDE:HASTA:PASO",
                                "una imagen por cada valor, para animaciones: QUÉ es rotation o\n"
                                "inclination, que van de DESDE hacia HASTA de PASO en PASO grados enteros,\n"
                                "o la letra de un parámetro, que va en pasos decimales (hasta %2\n"
                                "decimales); como mucho %1 imágenes. El nombre de -o lleva un %d donde va\n"
                                "el ángulo, o el número de la imagen desde 0 para un parámetro (%03d lo\n"
                                "escribe con tres cifras; %% escribe un %)",
                                "--sweep rotation 0:90:1 -o giro%03d.png"};
// %1: the most parameters of one formula.
constexpr OptionHelp kParamHelp{"LETRA=VALOR[:MÍN:MÁX]",
                                "da a un parámetro de la fórmula su valor y, con MÍN y MÁX, los extremos\n"
                                "de su deslizador (por omisión de -5 a 5, ensanchados hasta el valor);\n"
                                "una vez por parámetro, como mucho %1. LETRA no es x, y ni e",
                                "--formula \"a*x*x+b*y*y\" --param a=1.5 --param b=-0.5:-2:2"};
constexpr OptionHelp kGifHelp{"ARCHIVO",
                              "escribe las imágenes de --sweep en un solo GIF animado, que se repite\n"
                              "sin fin",
                              "--sweep a -2:2:0.05 --gif onda.gif"};
// %1: the most frames a second; %2: the default.
constexpr OptionHelp kFpsHelp{"N", "imágenes por segundo del GIF de --gif, de 1 a %1 (por omisión %2)",
                              "--gif onda.gif --fps 30"};
constexpr OptionHelp kQuietHelp{nullptr,
                                "no muestra el avance de --sweep, que va en una línea de la salida de\n"
                                "errores cuando esta es un terminal",
                                "--sweep rotation 0:359:1 -o giro%03d.png --quiet"};
// %1: the most threads.
constexpr OptionHelp kThreadsHelp{"N",
                                  "hilos con que se dibuja, de 1 a %1 (por omisión los procesadores de la\n"
                                  "máquina, o QUELT_THREADS si el entorno lo trae); con 1 se dibuja en un solo\n"
                                  "hilo. Las imágenes son las mismas con cualquier número de hilos.",
                                  "--threads 1"};
constexpr OptionHelp kHelpHelp{nullptr, "muestra esta ayuda", nullptr};
constexpr OptionHelp kVersionHelp{nullptr, "muestra la versión del programa", nullptr};

constexpr const char* kHelpTail =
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
    "  quelt-render silla.ecu --stl silla.stl --stl-size 150\n"
    "  quelt-render --formula \"x*y/20\" --xrange -3:3 --yrange -3:3 --mesh 120x120 -o fina.png\n";

// After kHelpTail, above the list of what a formula can be written with.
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
constexpr const char* kBadPalette = "la escala de --palette es levels o viridis: «%1».";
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
// -o - with a terminal for standard output, which would show the PNG's bytes as characters.
constexpr const char* kPngToTerminal =
    "-o - escribe la imagen PNG en la salida estándar, que es un terminal: rediríjala a un archivo o a "
    "otra orden, por ejemplo «quelt-render -o - > silla.png» o «quelt-render -o - | display».";
// %1: -o or --svg, which also asked for it.
constexpr const char* kStlAndOtherToStandardOutput =
    "--stl - y %1 - piden los dos la salida estándar, que solo lleva un archivo: escriba uno de ellos en un "
    "archivo.";
// --stl - with a terminal for standard output.
constexpr const char* kStlToTerminal =
    "--stl - escribe el sólido en STL binario en la salida estándar, que es un terminal: rediríjala a un "
    "archivo o a otra orden, por ejemplo «quelt-render --stl - > silla.stl».";
constexpr const char* kSaveToStandardOutput =
    "--save guarda el archivo de ecuación con un nombre, para abrirlo después: no escribe en la salida "
    "estándar.";

// Files that would overwrite each other, refused before anything is written.
constexpr const char* kOutputIsSaveFile = "-o y --save nombran el mismo archivo: «%1» y «%2».";
constexpr const char* kOutputIsSvgFile = "-o y --svg nombran el mismo archivo: «%1» y «%2».";
constexpr const char* kSvgIsSaveFile = "--svg y --save nombran el mismo archivo: «%1» y «%2».";
// %1: -o, --svg or --save.
constexpr const char* kStlIsOtherFile = "--stl y %1 nombran el mismo archivo: «%2» y «%3».";
constexpr const char* kStlIsInput = "el sólido «%1» sustituiría al archivo de ecuación que se dibuja, «%2».";
constexpr const char* kOutputIsInput =
    "la imagen «%1» sustituiría al archivo de ecuación que se dibuja, «%2».";

// --xrange, --yrange and --mesh. %1: the option; for a range's limits %2 and %3 are the least and
// greatest bound, for its span %2 the least fraction; the value given comes last.
constexpr const char* kBadRange = "el intervalo de %1 se escribe DESDE:HASTA con números, por ejemplo -3:3: «%2».";
constexpr const char* kRangeOutOfLimits = "los extremos de %1 deben estar entre %2 y %3: «%4».";
constexpr const char* kZRangeOrder = "en %1, HASTA debe ser mayor que DESDE: «%2».";
constexpr const char* kRangeTooNarrow =
    "en %1, HASTA debe ser mayor que DESDE, al menos en %2 veces el mayor de 1 y sus valores sin signo: «%3».";
// %2 and %3: the fewest and most points along each axis.
// --param. %1: the value given, %2 and %3: the bounds of its numbers. kTooManyParams: %1 the letter, %2 the most.
constexpr const char* kBadParam =
    "--param se escribe LETRA=VALOR o LETRA=VALOR:MÍN:MÁX, con una letra que no sea x, y ni e y números con\n"
    "punto decimal de %2 a %3: «%1».";
constexpr const char* kTooManyParams = "como mucho %2 parámetros en una fórmula: «%1» sería uno más.";
// --gif and --fps. %1: the value given, %2: the most frames a second.
constexpr const char* kBadFps = "--fps es un número entero de imágenes por segundo, de 1 a %2: «%1».";
constexpr const char* kGifWithoutSweep = "--gif escribe las imágenes de --sweep en un GIF: sin --sweep no hay animación.";
constexpr const char* kGifWithOutput = "--gif escribe las imágenes de --sweep en un solo archivo: sobra -o.";
constexpr const char* kFpsWithoutGif = "--fps da la velocidad del GIF de --gif: sin --gif sobra.";
constexpr const char* kBadContours = "las curvas de --contours van en surface, base, both o none: «%1».";
constexpr const char* kBadLevels = "el número de niveles es un número entero de 0 a %2: «%1».";
constexpr const char* kBadThreads = "el número de hilos es un número entero de 1 a %2: «%1».";
constexpr const char* kBadMesh = "la malla se escribe COLUMNASxFILAS, de %2x%2 a %3x%3 puntos: «%1».";

// --stl-size and --stl-base. %1: the option, %2 and %3: the least and greatest millimetres, %4: the value given.
constexpr const char* kBadStlMillimetres = "%1 es un número de milímetros de %2 a %3, con punto decimal: «%4».";
constexpr const char* kStlMillimetresWithoutStl = "%1 da una medida del sólido de --stl: sin --stl sobra.";

// --sweep.
constexpr const char* kBadSweepAngle = "--sweep recorre rotation, inclination o la letra de un parámetro: «%1».";
// %1: the range given, %2: the parameter's letter, %3: the most decimals.
constexpr const char* kBadParameterSweepRange =
    "el recorrido de --sweep %2 se escribe DESDE:HASTA:PASO en números con punto decimal, sin exponente y\n"
    "con hasta %3 decimales, por ejemplo -2:2:0.1: «%1».";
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
constexpr const char* kSweepWithStl = "--sweep no se combina con --stl: escriba el sólido en otra orden.";
constexpr const char* kSweepWithAngle = "--sweep %1 ya da el ángulo de cada imagen: sobra --%1.";


// The progress of --sweep, one line on a terminal: %1 pictures drawn of %2, %3 a time.
constexpr const char* kSweepProgressStart = "%1 de %2 imágenes";
constexpr const char* kSweepProgress = "%1 de %2 imágenes; tiempo restante: %3";
constexpr const char* kSweepProgressDone = "%1 de %2 imágenes, en %3";
constexpr const char* kSeconds = "%1 s";          // under a minute
constexpr const char* kMinutes = "%1 min %2 s";   // %2 of two digits
constexpr const char* kHours = "%1 h %2 min";     // %2 of two digits

} // namespace RenderTexts
