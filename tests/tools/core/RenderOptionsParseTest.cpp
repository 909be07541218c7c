// quelt-render's command line read into options, or refused with its Spanish message, without
// running the program.

#include <gtest/gtest.h>

#include <sstream>

#include "tools/RenderOptions.h"

namespace {

// A COLORREF as it is kept, 0x00BBGGRR.
std::string Hex(COLORREF colour)
{
    // No leading zeros are written, so the expected texts are shorter than six digits when blue is
    // small: #FF8000 is kept as 0x0080FF and reads "80ff", and 00ff01 is kept as 0x01FF00 and
    // reads "1ff00".
    std::ostringstream text;
    text << std::hex << colour;
    return text.str();
}

// The options that differ from a command line without arguments, as "name=value" in a fixed order.
std::string Described(const RenderOptions& o)
{
    // The defaults are needed for the plain fields, which are described only when they differ from
    // them. The optional ones are described whenever they hold a value, so hidden=0 appears for
    // --no-hidden although the value is false. A field without a line below does not show at all,
    // so a case for one needs its line added first.
    const RenderOptions d;
    std::ostringstream text;
    // Each entry brings its own space in front, which the end of the function takes off the first
    // one. Switches come out as 1 or 0, as a stream writes a bool by default.
    const auto add = [&text](const char* name, const auto& value) { text << ' ' << name << '=' << value; };
    if (o.help)
        add("help", 1);
    if (o.version)
        add("version", 1);
    if (o.quiet)
        add("quiet", 1);
    if (o.equationFile != d.equationFile)
        add("file", o.equationFile);
    if (o.formula)
        add("formula", *o.formula);
    if (o.rotation)
        add("rotation", *o.rotation);
    if (o.inclination)
        add("inclination", *o.inclination);
    if (o.hidden)
        add("hidden", *o.hidden);
    if (o.levelColour)
        add("level", *o.levelColour);
    if (o.axes)
        add("axes", *o.axes);
    if (o.background)
        add("background", Hex(*o.background));
    if (o.lineColour)
        add("line", Hex(*o.lineColour));
    if (o.fill)
        add("fill", *o.fill);
    if (o.lines)
        add("lines", *o.lines);
    // Written as the number of the enumerator: the cases expect 0 for levels and 1 for viridis, so
    // reordering the enum changes the expected texts.
    if (o.palette)
        add("palette", static_cast<int>(*o.palette));
    // The corner is a plain field with a default, not an optional one, so giving the default
    // corner on the command line leaves no entry. The corner tl reads as 0.
    if (o.labelCorner != d.labelCorner)
        add("label", static_cast<int>(o.labelCorner));
    // Width and height make one entry, shown whole if either of them differs. The "x" is written
    // here, so 1920X1080 with a capital comes back as size=1920x1080.
    if (o.width != d.width || o.height != d.height)
        text << " size=" << o.width << 'x' << o.height;
    if (o.output != d.output)
        add("output", o.output);
    if (o.saveFile != d.saveFile)
        add("save", o.saveFile);
    if (o.svgFile != d.svgFile)
        add("svg", o.svgFile);
    if (o.stlFile != d.stlFile)
        add("stl", o.stlFile);
    // The stream writes the number in its shortest usual form, so 1e4 on the command line is
    // expected as 10000 and 150.5 stays as it is.
    if (o.stlSize)
        add("stl-size", *o.stlSize);
    if (o.stlBase)
        add("stl-base", *o.stlBase);
    // The three numbers are shown as the sweep keeps them, the sign of the step included: 90:0:-5
    // goes downwards and has to come back as such. Only sweeps of an angle are described here.
    if (o.sweep)
        text << " sweep=" << (o.sweep->angle == SweptAngle::Rotation ? "rotation" : "inclination") << ':'
             << o.sweep->from << ':' << o.sweep->to << ':' << o.sweep->step;
    // The cases expect threads=1 to be shown for --threads 1, so the default has to be some number
    // other than 1.
    if (o.threads != d.threads)
        add("threads", o.threads);
    const std::string all = text.str();
    // Takes off the first entry's space. The empty text is returned as it is because substr(1) on
    // an empty string throws, and the case without arguments gets here with nothing to describe.
    return all.empty() ? all : all.substr(1);
}

// A command line that must be taken, with the text that Described gives for it. The entries of
// that text follow the order of the function and not that of the arguments.
struct Accepted
{
    std::vector<std::string> arguments;
    std::string options; // Described()
};

// A command line that must be refused. The message is compared in full, so its quotes, its line
// breaks and its final stop count as well.
struct Refused
{
    std::vector<std::string> arguments;
    std::string message; // the whole message
};

} // namespace

TEST(RenderOptionsParse, AcceptedCommandLinesGiveTheirOptions)
{
    // Besides one case for each form, the list holds the rules between arguments. A value may
    // follow after a space or an equals sign, and may itself start with "-", as in --rotation=-30.
    // After "--" an argument is a file even if it looks like an option. A name such as ./- is an
    // ordinary file, since only "-" alone means a standard stream. The largest values allowed,
    // 7680x4320 and 64 threads, are here, and the first ones past them are among the refusals.
    const Accepted cases[] = {
        {{}, ""},
        {{"--help"}, "help=1"},
        {{"-h"}, "help=1"},
        {{"--version"}, "version=1"},
        {{"--quiet", "--sweep", "rotation", "0:90:1", "-o", "g%03d.png"},
         "quiet=1 output=g%03d.png sweep=rotation:0:90:1"},
        {{"silla.ecu", "--rotation=-30", "--inclination", "5"}, "file=silla.ecu rotation=-30 inclination=5"},
        {{"--formula", "x*y/20", "--hidden", "--no-level"}, "formula=x*y/20 hidden=1 level=0"},
        {{"--hidden", "--no-hidden", "--no-level", "--level"}, "hidden=0 level=1"},
        {{"--fill", "--no-lines", "--palette", "viridis"}, "fill=1 lines=0 palette=1"},
        {{"--fill", "--no-fill", "--no-lines", "--lines", "--palette=viridis", "--palette", "levels"},
         "fill=0 lines=1 palette=0"},
        {{"--axes"}, "axes=1"},
        {{"--axes", "--no-axes"}, "axes=0"},
        {{"--background", "#FF8000", "--line=00ff01"}, "background=80ff line=1ff00"},
        {{"--label", "tl", "--size", "1920X1080"}, "label=0 size=1920x1080"},
        {{"--size=7680x4320"}, "size=7680x4320"},
        {{"--sweep", "inclination", "90:0:-5", "-o", "i%d.png"}, "output=i%d.png sweep=inclination:90:0:-5"},
        // "-" alone names standard output after -o and --svg, and an equation file where one goes.
        {{"-o", "-"}, "output=-"},
        {{"--svg", "-", "-o", "silla.png"}, "output=silla.png svg=-"},
        {{"-o", "-", "--svg", "silla.svg", "--save", "silla.ecu"}, "output=- save=silla.ecu svg=silla.svg"},
        {{"-"}, "file=-"},
        {{"-o", "./-", "--svg", "./-"}, "output=./- svg=./-"},
        {{"--", "--hidden"}, "file=--hidden"},
        {{"--threads", "1"}, "threads=1"},
        {{"--threads=64", "--sweep", "rotation", "0:9:1", "-o", "g%d.png"},
         "output=g%d.png sweep=rotation:0:9:1 threads=64"},
        {{"--stl", "silla.stl"}, "stl=silla.stl"},
        {{"--stl", "-", "-o", "silla.png", "--stl-size", "150.5", "--stl-base=0.1"},
         "output=silla.png stl=- stl-size=150.5 stl-base=0.1"},
        {{"--stl=s.stl", "--stl-size", "1", "--stl-size", "1e4", "--stl-base", "1000"},
         "stl=s.stl stl-size=10000 stl-base=1000"},
        // The last of an option given twice counts.
        {{"-o", "-", "-o", "a.png"}, "output=a.png"},
    };
    for (const Accepted& c : cases) {
        RenderOptions options;
        std::string error;
        // Names the case by its expected text in any failure below, as the line number is the same
        // for the whole list.
        SCOPED_TRACE(c.options);
        // A refused line has no options worth comparing, so ASSERT stops the test here and the
        // cases after it do not run; the refusals below use EXPECT and go on to the next.
        ASSERT_TRUE(ParseRenderOptions(c.arguments, options, error)) << error;
        EXPECT_EQ(Described(options), c.options);
    }
}

TEST(RenderOptionsParse, RefusedCommandLinesSayWhyInSpanish)
{
    // Limits are tried just past their ends: 0 and 65 for threads from 1 to 64, 0.99 and 10000.5
    // for sizes from 1 to 10000. The sweep 0:1:0.001 counts both ends, so it gives 1000 steps and
    // 1001 pictures, one more than allowed. Some values are good by themselves and refused for
    // their company, such as --stl-size without --stl, or two outputs that both ask for "-". In
    // the messages a line break is part of the text only where \n is written; adjacent literals
    // are simply joined.
    const Refused cases[] = {
        {{"--colour"}, "opción desconocida «--colour»."},
        {{"--formula"}, "falta el valor de la opción --formula."},
        {{"--sweep", "rotation"}, "falta el valor de la opción --sweep."},
        {{"--quiet=1"}, "la opción --quiet no lleva valor."},
        {{"--version=2"}, "la opción --version no lleva valor."},
        {{"a.ecu", "b.ecu"}, "sobra «b.ecu»: se dibuja un solo archivo de ecuación."},
        {{"--rotation", "12.5"}, "el valor de --rotation debe ser un número entero de grados: «12.5»."},
        {{"--line", "12345"}, "el color de --line se escribe RRGGBB en hexadecimal, por ejemplo FF8000: «12345»."},
        {{"--label", "middle"}, "la esquina de --label es tl, tr, bl, br o none: «middle»."},
        {{"--palette", "jet"}, "la escala de --palette es levels o viridis: «jet»."},
        {{"--palette"}, "falta el valor de la opción --palette."},
        {{"--contours", "top"}, "las curvas de --contours van en surface, base, both o none: «top»."},
        {{"--levels", "101"}, "el número de niveles es un número entero de 0 a 100: «101»."},
        {{"--levels", "-1"}, "el número de niveles es un número entero de 0 a 100: «-1»."},
        {{"--levels", "ten"}, "el número de niveles es un número entero de 0 a 100: «ten»."},
        {{"--shade=1"}, "la opción --shade no lleva valor."},
        {{"--fill=1"}, "la opción --fill no lleva valor."},
        {{"--size", "7681x100"}, "el tamaño se escribe ANCHOxALTO, de 1x1 a 7680x4320: «7681x100»."},
        {{"-o", ""}, "falta el valor de la opción -o."},
        {{"--threads", "0"}, "el número de hilos es un número entero de 1 a 64: «0»."},
        {{"--threads", "65"}, "el número de hilos es un número entero de 1 a 64: «65»."},
        {{"--threads=2.5"}, "el número de hilos es un número entero de 1 a 64: «2.5»."},
        {{"--threads", "dos"}, "el número de hilos es un número entero de 1 a 64: «dos»."},
        {{"--svg="}, "falta el valor de la opción --svg."},
        {{"--stl="}, "falta el valor de la opción --stl."},
        // The solid's millimetres: a number with a point, within the limits, and only with --stl.
        {{"--stl", "s.stl", "--stl-size", "0.99"},
         "--stl-size es un número de milímetros de 1 a 10000, con punto decimal: «0.99»."},
        {{"--stl", "s.stl", "--stl-size", "10000.5"},
         "--stl-size es un número de milímetros de 1 a 10000, con punto decimal: «10000.5»."},
        {{"--stl", "s.stl", "--stl-size", "150,5"},
         "--stl-size es un número de milímetros de 1 a 10000, con punto decimal: «150,5»."},
        {{"--stl", "s.stl", "--stl-size", "inf"},
         "--stl-size es un número de milímetros de 1 a 10000, con punto decimal: «inf»."},
        {{"--stl", "s.stl", "--stl-base", "0"},
         "--stl-base es un número de milímetros de 0.1 a 1000, con punto decimal: «0»."},
        {{"--stl", "s.stl", "--stl-base", "-2"},
         "--stl-base es un número de milímetros de 0.1 a 1000, con punto decimal: «-2»."},
        {{"--stl-size", "100"}, "--stl-size da una medida del sólido de --stl: sin --stl sobra."},
        {{"-o", "a.png", "--stl-base", "3"}, "--stl-base da una medida del sólido de --stl: sin --stl sobra."},
        {{"--sweep", "azimuth", "0:90:1"}, "--sweep recorre rotation, inclination o la letra de un parámetro: «azimuth»."},
        {{"--sweep", "x", "0:1:0.5"}, "--sweep recorre rotation, inclination o la letra de un parámetro: «x»."},
        {{"--sweep", "a", "0:1:1e-1"},
         "el recorrido de --sweep a se escribe DESDE:HASTA:PASO en números con punto decimal, sin exponente y\n"
         "con hasta 6 decimales, por ejemplo -2:2:0.1: «0:1:1e-1»."},
        {{"--sweep", "a", "0:1:0.0000001"},
         "el recorrido de --sweep a se escribe DESDE:HASTA:PASO en números con punto decimal, sin exponente y\n"
         "con hasta 6 decimales, por ejemplo -2:2:0.1: «0:1:0.0000001»."},
        {{"--sweep", "a", "0:1:0"}, "el paso de --sweep no puede ser 0: «0:1:0»."},
        {{"--sweep", "a", "1:0:0.5"}, "el paso de --sweep debe llevar de DESDE hacia HASTA: «1:0:0.5»."},
        {{"--sweep", "a", "0:1:0.001"},
         "el recorrido de --sweep «0:1:0.001» da 1001 imágenes; como mucho se escriben 1000 de una vez."},
        {{"--param", "a"},
         "--param se escribe LETRA=VALOR o LETRA=VALOR:MÍN:MÁX, con una letra que no sea x, y ni e y números con\n"
         "punto decimal de -1000000 a 1000000: «a»."},
        {{"--param", "e=1"},
         "--param se escribe LETRA=VALOR o LETRA=VALOR:MÍN:MÁX, con una letra que no sea x, y ni e y números con\n"
         "punto decimal de -1000000 a 1000000: «e=1»."},
        {{"--param", "ab=1"},
         "--param se escribe LETRA=VALOR o LETRA=VALOR:MÍN:MÁX, con una letra que no sea x, y ni e y números con\n"
         "punto decimal de -1000000 a 1000000: «ab=1»."},
        {{"--param", "a=1:2"},
         "--param se escribe LETRA=VALOR o LETRA=VALOR:MÍN:MÁX, con una letra que no sea x, y ni e y números con\n"
         "punto decimal de -1000000 a 1000000: «a=1:2»."},
        {{"--param", "a=1,5"},
         "--param se escribe LETRA=VALOR o LETRA=VALOR:MÍN:MÁX, con una letra que no sea x, y ni e y números con\n"
         "punto decimal de -1000000 a 1000000: «a=1,5»."},
        {{"--gif", "a.gif"}, "--gif escribe las imágenes de --sweep en un GIF: sin --sweep no hay animación."},
        {{"--fps", "10", "--sweep", "a", "0:1:1", "-o", "f%d.png"}, "--fps da la velocidad del GIF de --gif: sin --gif sobra."},
        {{"--fps", "0", "--gif", "a.gif"}, "--fps es un número entero de imágenes por segundo, de 1 a 50: «0»."},
        {{"--fps", "51", "--gif", "a.gif"}, "--fps es un número entero de imágenes por segundo, de 1 a 50: «51»."},
        {{"--sweep", "rotation", "0:90:0"}, "el paso de --sweep no puede ser 0: «0:90:0»."},
        // Standard output holds one picture, and only a picture.
        {{"-o", "-", "--svg", "-"},
         "-o - y --svg - piden las dos la salida estándar, que solo lleva una imagen: escriba la otra en un "
         "archivo."},
        {{"--svg=-", "-o=-"}, "opción desconocida «-o=-»."},
        {{"--stl", "-", "-o", "-"},
         "--stl - y -o - piden los dos la salida estándar, que solo lleva un archivo: escriba uno de ellos en un "
         "archivo."},
        {{"--svg", "-", "--stl=-"},
         "--stl - y --svg - piden los dos la salida estándar, que solo lleva un archivo: escriba uno de ellos en "
         "un archivo."},
        {{"--sweep", "rotation", "0:90:1", "-o", "-"},
         "--sweep escribe una imagen por ángulo y la salida estándar solo lleva una: dé a -o un nombre con "
         "%d, por ejemplo -o giro%03d.png."},
        {{"--save", "-"},
         "--save guarda el archivo de ecuación con un nombre, para abrirlo después: no escribe en la salida "
         "estándar."},
        {{"-o", "x.png", "--save=-"},
         "--save guarda el archivo de ecuación con un nombre, para abrirlo después: no escribe en la salida "
         "estándar."},
    };
    for (const Refused& c : cases) {
        // Fresh for each case, so the message compared below is the one this command line produced
        // and not one left from the case before.
        RenderOptions options;
        std::string error;
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(ParseRenderOptions(c.arguments, options, error));
        // The text is checked apart from the result, since a line refused for another reason than
        // the one meant would pass the first check alone. What the options hold after a refusal is
        // not looked at, so nothing here promises that they are left untouched.
        EXPECT_EQ(error, c.message);
    }
}
