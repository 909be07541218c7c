// quelt-render's option table and what is made from it: --help, with its numbers taken from the
// limits, and the bash completion.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/OptionCompletion.h"
#include "tools/RenderOptions.h"

namespace {

// The search is exact, byte for byte, accents, spaces and line breaks included. The tests look for
// fragments instead of comparing whole texts, so a change elsewhere in the help or the script does
// not fail them, while a change inside a fragment does.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// The expected numbers are written out by hand instead of being built from the limits' constants.
// A limit that changes therefore fails here until its fragment is changed too, which makes the new
// number in the user's help a deliberate choice. Where a fragment runs over the end of a line it
// holds the break and the 24 spaces of the next line, so rewording the text before it can also
// move the break and fail the test.
TEST(RenderOptionTable, HelpShowsTheLimitsNumbers)
{
    const std::string help = RenderHelpText();
    const char* numbers[] = {
        "de 1x1 a 7680x4320 (por omisión 800x600)",
        "malla fija, de -10 a 10.625); los extremos van de -1000000 a 1000000",
        "de 2x2 a 1000x1000 (por omisión 34x32)",
        "como mucho 1000 imágenes",
        "en pasos decimales (hasta 6\n                        decimales)",
        "una vez por parámetro, como mucho 4",
        "de 1 a 50 (por omisión 25)",
        "(por omisión \"(sin(x)+cos(y))/60\")",
        "rotación, en grados enteros (por omisión 45)",
        "(por omisión 000000, negro)",
        "(por omisión FFFFFF, blanco)",
        "(por omisión quelt.png, en la carpeta actual)",
        "en milímetros,\n                        de 1 a 10000 (por omisión 100)",
        "milímetros, de 0.1 a 1000 (por omisión 2)",
    };
    // Each fragment is checked with EXPECT, so one run reports all that are absent, each by its
    // own text.
    for (const char* text : numbers)
        EXPECT_TRUE(Contains(help, text)) << text;
    // The sweep's own % signs are left as they are.
    EXPECT_TRUE(Contains(help, "(%03d lo\n                        escribe con tres cifras; %% escribe un %)"));
}

TEST(RenderOptionTable, HelpLinesStandInTheirColumns)
{
    const std::string help = RenderHelpText();
    // The leading line break ties each fragment to the start of a line. Descriptions begin after
    // 24 characters: "  --formula TEXTO" takes 17 and is padded with 7 spaces, and "  --mesh
    // COLUMNASxFILAS" takes 23, which leaves just the one space needed. "  --sweep QUÉ
    // DESDE:HASTA:PASO" takes 30, so its description goes below, with the same indent of 24.
    const char* lines[] = {
        "\n  --formula TEXTO       fórmula en x e y",
        "\n  --mesh COLUMNASxFILAS puntos de la malla",
        "\n  -h, --help            muestra esta ayuda\n",
        "\n  --version             muestra la versión del programa\n\nSe escriben",
        // Too wide for the column: the text starts on the next line.
        "\n  --sweep QUÉ DESDE:HASTA:PASO\n                        una imagen por cada valor",
        "\n  --hidden              quita las líneas ocultas\n                          ej.: --hidden\n",
        "\n  --label ESQUINA       dónde va la etiqueta: tl arriba a la izquierda, tr arriba a la derecha,\n"
        "                        bl abajo a la izquierda,",
    };
    for (const char* line : lines)
        EXPECT_TRUE(Contains(help, line)) << line;
    // With 0 as its second argument rfind tries no position but the first, so this asks whether
    // the help starts with the usage line. A plain find would also accept that line further down.
    EXPECT_EQ(help.rfind("Uso: quelt-render [ARCHIVO.ecu] [opciones]\n", 0), 0u);
}

namespace {

// Every field of the options, by name, as the test reads it: an option given must change the
// fields its row is for, and no other.
std::vector<std::pair<std::string, std::string>> Fields(const RenderOptions& o)
{
    // Three states have to stay apart: "-" for a switch not given, "0" for one turned off and "1"
    // for one turned on. Showing an absent switch as "0" would hide what --no-fill does.
    const auto yesNo = [](const std::optional<bool>& v) { return v ? std::string(*v ? "1" : "0") : "-"; };
    // Serves whole numbers and doubles alike. For a double std::to_string writes six decimals,
    // which is why the cases below expect stlSize=120.500000 for 120.5.
    const auto number = [](const auto& v) { return v ? std::to_string(*v) : std::string("-"); };
    const auto colour = [](const std::optional<COLORREF>& v) {
        char text[16];
        // Prints the COLORREF as it is kept, with blue in the high byte, so the argument 102030
        // comes back as 302010. The buffer is filled even when there is no colour, with 0 in place
        // of the value, and the next line then returns "-" instead. Black given is thus "000000"
        // and stays distinct from no colour.
        std::snprintf(text, sizeof text, "%06X", v ? static_cast<unsigned>(*v) : 0u);
        return v ? std::string(text) : std::string("-");
    };
    const auto range = [](const std::optional<AxisRange>& v) {
        // A stream is used here and not std::to_string because it drops trailing zeros: -3 and 2
        // read as "-3:2", the way the cases write them.
        std::ostringstream text;
        if (v)
            text << v->from << ':' << v->to;
        return v ? text.str() : std::string("-");
    };
    std::string palette = "-";
    if (o.palette)
        palette = *o.palette == ColourScale::Levels ? "levels" : "viridis";
    // Both arrays are indexed by the number of the enumerator, so their order must follow that of
    // the enums. A value added to either enum needs its word here at the same place, or the index
    // names the wrong word or runs past the end.
    const char* corners[] = {"tl", "tr", "bl", "br", "none"};
    const char* places[] = {"none", "surface", "base", "both"};
    std::string zRange = "-";
    if (o.zRange) {
        std::ostringstream text;
        // The choice is shown as its number, ahead of the two ends, so that a change of choice
        // shows even if the ends stay equal. For --zrange -1:2.5 the text is "1 -1:2.5".
        text << static_cast<int>(o.zRange->choice) << ' ' << o.zRange->zFrom << ':' << o.zRange->zTo;
        zRange = text.str();
    }
    std::string sweep = "-";
    if (o.sweep)
        sweep = std::string(o.sweep->angle == SweptAngle::Rotation ? "rotation " : "inclination ")
                + std::to_string(o.sweep->from) + ':' + std::to_string(o.sweep->to) + ':'
                + std::to_string(o.sweep->step);
    std::string parameterSweep = "-";
    // The sweep's three numbers are whole numbers scaled by a power of ten, and decimals says
    // which. For -0.5:2:0.25 there are two decimals, so they are kept as -50, 200 and 25, and the
    // text is "t -50:200:25/2". For 0:1:1 nothing is scaled and it ends in "/0".
    if (o.parameterSweep)
        parameterSweep = std::string(1, o.parameterSweep->letter) + ' ' + std::to_string(o.parameterSweep->from) + ':'
                         + std::to_string(o.parameterSweep->to) + ':' + std::to_string(o.parameterSweep->step) + '/'
                         + std::to_string(o.parameterSweep->decimals);
    std::string parameters;
    for (const ParameterGiven& p : o.parameters) {
        std::ostringstream text;
        text << p.letter << '=' << p.value;
        // The limits are shown only when both are present; a parameter given as a=1.5 alone reads
        // "a=1.5".
        if (p.min && p.max)
            text << ':' << *p.min << ':' << *p.max;
        parameters += (parameters.empty() ? "" : ",") + text.str();
    }
    // The order of this list is the order in which ChangedFields writes names, whatever the order
    // of the arguments: --gif before --sweep still gives sweep first and gifFile after it. A field
    // added to RenderOptions needs an entry here, since a handler that changes a field not listed
    // would go unnoticed by the test below.
    return {
        {"help", o.help ? "1" : "0"},
        {"version", o.version ? "1" : "0"},
        {"quiet", o.quiet ? "1" : "0"},
        {"equationFile", o.equationFile},
        {"formula", o.formula.value_or("-")},
        {"rotation", number(o.rotation)},
        {"inclination", number(o.inclination)},
        {"hidden", yesNo(o.hidden)},
        {"axes", yesNo(o.axes)},
        {"levelColour", yesNo(o.levelColour)},
        {"background", colour(o.background)},
        {"lineColour", colour(o.lineColour)},
        {"fill", yesNo(o.fill)},
        {"lines", yesNo(o.lines)},
        {"palette", palette},
        {"contours", o.contours ? places[static_cast<int>(*o.contours)] : "-"},
        {"contourLevels", number(o.contourLevels)},
        {"shade", yesNo(o.shade)},
        {"xRange", range(o.xRange)},
        {"yRange", range(o.yRange)},
        {"mesh", o.mesh ? std::to_string(o.mesh->cols) + 'x' + std::to_string(o.mesh->rows) : "-"},
        {"zRange", zRange},
        {"labelCorner", corners[static_cast<int>(o.labelCorner)]},
        {"size", std::to_string(o.width) + 'x' + std::to_string(o.height)},
        {"output", o.output},
        {"saveFile", o.saveFile},
        {"svgFile", o.svgFile},
        {"sweep", sweep},
        {"parameterSweep", parameterSweep},
        {"parameters", parameters.empty() ? "-" : parameters},
        {"gifFile", o.gifFile},
        {"framesPerSecond", number(o.framesPerSecond)},
        {"threads", std::to_string(o.threads)},
        {"stlFile", o.stlFile},
        {"stlSize", number(o.stlSize)},
        {"stlBase", number(o.stlBase)},
    };
}

// The fields that differ from the defaults, as "name=value", a space between each.
std::string ChangedFields(const RenderOptions& options)
{
    // Both lists come from the same function, so they have equal length and the same name at each
    // index, and comparing pairs by index compares like with like. An option given its default
    // value leaves no trace, so a case has to pick a value other than the default.
    const auto given = Fields(options);
    const auto defaults = Fields(RenderOptions{});
    std::string changed;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (given[i] != defaults[i])
            changed += (changed.empty() ? "" : " ") + given[i].first + '=' + given[i].second;
    return changed;
}

} // namespace

// Each name of the table, given alone with a value, reaches its own handler: the fields it is for
// change, as the row says, and nothing else. A row wired to another option's handler, or to its
// pair's, changes the wrong field. Every name of the table has its case here.
TEST(RenderOptionTable, EveryOptionSetsOnlyItsOwnField)
{
    // The first argument of each case is the name under test, and it is what the coverage check
    // records. Some options are refused alone, so their cases bring the companions they need after
    // it, and the fields those companions set are part of the expected text.
    const struct
    {
        std::vector<std::string> arguments;
        const char* changed;
    } cases[] = {
        {{"--formula", "x*y"}, "formula=x*y"},
        {{"--rotation", "30"}, "rotation=30"},
        {{"--inclination", "20"}, "inclination=20"},
        {{"--hidden"}, "hidden=1"},
        {{"--no-hidden"}, "hidden=0"},
        {{"--level"}, "levelColour=1"},
        {{"--no-level"}, "levelColour=0"},
        {{"--background", "102030"}, "background=302010"},
        {{"--line", "A0B0C0"}, "lineColour=C0B0A0"},
        {{"--fill"}, "fill=1"},
        {{"--no-fill"}, "fill=0"},
        {{"--lines"}, "lines=1"},
        {{"--no-lines"}, "lines=0"},
        {{"--palette", "viridis"}, "palette=viridis"},
        {{"--contours", "base"}, "contours=base"},
        {{"--levels", "12"}, "contourLevels=12"},
        {{"--shade"}, "shade=1"},
        {{"--no-shade"}, "shade=0"},
        {{"--label", "tl"}, "labelCorner=tl"},
        {{"--size", "640x480"}, "size=640x480"},
        {{"--xrange", "-3:2"}, "xRange=-3:2"},
        {{"--yrange", "-1:4"}, "yRange=-1:4"},
        {{"--mesh", "20x30"}, "mesh=20x30"},
        {{"--zrange", "-1:2.5"}, "zRange=1 -1:2.5"},
        {{"--axes"}, "axes=1"},
        {{"--no-axes"}, "axes=0"},
        {{"-o", "a.png"}, "output=a.png"},
        {{"--save", "a.ecu"}, "saveFile=a.ecu"},
        {{"--svg", "a.svg"}, "svgFile=a.svg"},
        {{"--sweep", "inclination", "10:20:5"}, "sweep=inclination 10:20:5"},
        {{"--param", "a=1.5"}, "parameters=a=1.5"},
        // A parameter's sweep, and the GIF and its speed, which come only with a sweep.
        {{"--sweep", "t", "-0.5:2:0.25"}, "parameterSweep=t -50:200:25/2"},
        {{"--gif", "a.gif", "--sweep", "rotation", "0:10:5"}, "sweep=rotation 0:10:5 gifFile=a.gif"},
        {{"--fps", "30", "--gif", "a.gif", "--sweep", "k", "0:1:1"},
         "parameterSweep=k 0:1:1/0 gifFile=a.gif framesPerSecond=30"},
        {{"--quiet"}, "quiet=1"},
        {{"--threads", "3"}, "threads=3"},
        {{"--stl", "a.stl"}, "stlFile=a.stl"},
        // The solid's sizes come only with the solid.
        {{"--stl-size", "120.5", "--stl", "a.stl"}, "stlFile=a.stl stlSize=120.500000"},
        {{"--stl-base", "3", "--stl", "a.stl"}, "stlFile=a.stl stlBase=3.000000"},
        {{"--help"}, "help=1"},
        {{"-h"}, "help=1"},
        {{"--version"}, "version=1"},
    };
    std::set<std::string> covered;
    for (const auto& c : cases) {
        covered.insert(c.arguments[0]);
        // Options and error start fresh for each case, so a field set by one case cannot show up
        // as a change in the next.
        RenderOptions options;
        std::string error;
        EXPECT_TRUE(ParseRenderOptions(c.arguments, options, error)) << c.arguments[0] << ": " << error;
        EXPECT_EQ(ChangedFields(options), c.changed) << c.arguments[0];
    }
    // Goes the other way round, from the table to the cases: a row added without a case fails
    // here. The alias may be null, which the condition lets through before count would build a
    // string from it. An alias counts as a name of its own, so -h needs a case besides --help.
    for (const RenderOption& option : RenderOptionTable())
        for (const char* name : {option.name, option.alias})
            EXPECT_TRUE(!name || covered.count(name) == 1) << name << " has no case";
}

// Each word that completion offers for a value is one its handler takes, and a word beside them is
// refused: the row's words and the handler's cannot part.
TEST(RenderOptionTable, CompletionWordsAreTheValuesTaken)
{
    // Counts the rows with words, so that the test cannot pass by finding none to check.
    int rows = 0;
    for (const RenderOption& option : RenderOptionTable()) {
        if (option.completion != ValueCompletion::Words)
            continue;
        ++rows;
        // The word "nada" is put after the row's own as the one that must be refused, and so goes
        // through the same loop.
        std::string words = std::string(option.choices) + " nada";
        // Splits at single spaces. With "levels viridis nada" the words are cut at 0 to 6, 7 to 14
        // and 15 to 19. The last has no space after it, so find gives npos and min brings that
        // down to the length, 19; start becomes 20 and the loop ends.
        for (std::size_t start = 0; start < words.size();) {
            const std::size_t end = std::min(words.find(' ', start), words.size());
            const std::string word = words.substr(start, end - start);
            start = end + 1;
            std::vector<std::string> arguments{option.name, word};
            // A row with two values takes the word first and then a range, and the sweep writes
            // several pictures, so an output name with %d goes along. Without these the good words
            // would be refused too, for a reason that has nothing to do with the word.
            if (option.values == 2)
                arguments.insert(arguments.end(), {"0:10:5", "-o", "g%d.png"});
            RenderOptions options;
            std::string error;
            EXPECT_EQ(ParseRenderOptions(arguments, options, error), word != "nada")
                << option.name << ' ' << word << ": " << error;
        }
    }
    EXPECT_GT(rows, 0);
}

TEST(RenderOptionTable, NamesOutsideTheTableAreRefused)
{
    // Neither a flag nor an option with a value falls to another option's setting.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--grid"}, {"--shading", "flat"}, {"--shading=flat"}, {"-x"}}) {
        RenderOptions options;
        std::string error;
        EXPECT_FALSE(ParseRenderOptions(arguments, options, error));
        // The message quotes the argument whole, so --shading=flat is named with its "=flat" and
        // not cut at the equals sign.
        EXPECT_EQ(error, "opción desconocida «" + arguments[0] + "».");
        EXPECT_TRUE(options.saveFile.empty());
        EXPECT_FALSE(options.levelColour.has_value());
    }
}

TEST(RenderOptionTable, CompletionKnowsEachValuesKind)
{
    // A small template stands in for the real script. The letters A and B on both sides of the
    // list of names let the test pin the complete list, its order and its ends, and "case" after
    // the second mark shows where the later values' line stops.
    const std::string script = BashCompletion("A @OPTION_NAMES@ B\n@LATER_VALUES@\ncase\n@VALUE_CASES@\nesac\n");
    // The list holds the names of the rows without their aliases, so -h is absent from it. An
    // option whose value cannot be foreseen still has an arm, one that just returns, so that
    // nothing unfitting is offered. Where "-" means standard output the arm adds it to the files,
    // as for -o and --stl, while --save and --gif offer files alone. The line about cword - 2
    // covers the second value of --sweep, which gets no suggestions.
    const char* parts[] = {
        "A --formula --rotation --inclination --hidden --no-hidden --level --no-level --background --line "
        "--fill --no-fill --lines --no-lines --palette --contours --levels --shade --no-shade --label --size --xrange --yrange --mesh --zrange --axes --no-axes -o "
        "--save --svg --stl --stl-size --stl-base --param --sweep --gif --fps --quiet --threads --help --version B\n",
        "    ((cword > 2)) && [[ ${words[cword - 2]} == --sweep ]] && return\ncase\n",
        "        --mesh)\n            return\n            ;;\n",
        "        --xrange)\n            return\n            ;;\n",
        "        --label)\n            COMPREPLY=($(compgen -W 'tl tr bl br none' -- \"$cur\"))\n"
        "            return\n            ;;\n",
        "        --palette)\n            COMPREPLY=($(compgen -W 'levels viridis' -- \"$cur\"))\n"
        "            return\n            ;;\n",
        "        --contours)\n            COMPREPLY=($(compgen -W 'surface base both none' -- \"$cur\"))\n"
        "            return\n            ;;\n",
        "        -o)\n            _filedir png\n            [[ -z $cur || $cur == - ]] && COMPREPLY+=(-)\n"
        "            return\n            ;;\n",
        "        --save)\n            _filedir ecu\n            return\n            ;;\n",
        "        --stl)\n            _filedir stl\n            [[ -z $cur || $cur == - ]] && COMPREPLY+=(-)\n"
        "            return\n            ;;\n",
        "        --stl-size)\n            return\n            ;;\n",
        "        --gif)\n            _filedir gif\n            return\n            ;;\n",
        "        --param)\n            return\n            ;;\n",
    };
    for (const char* part : parts)
        EXPECT_TRUE(Contains(script, part)) << part;
    // A flag has no arm: the word after it completes as any word.
    EXPECT_FALSE(Contains(script, "--quiet)"));
    // The closing parenthesis is what makes this test mean something: the bare names do appear in
    // the script, in the list of options, and only the label of an arm has it.
    EXPECT_FALSE(Contains(script, "--help)"));
}

TEST(RenderOptionTable, ListingForTheInstallCheck)
{
    const std::string listing = OptionTableListing();
    // Five fields separated by tabs: the name, the alias, how many values it takes, the kind of
    // completion, and the words or the file extension for it. An empty field is written "-", so
    // that each line keeps its five fields.
    const char* lines[] = {"--help\t-h\t0\tnone\t-\n", "--sweep\t-\t2\twords\trotation inclination\n",
                           "-o\t-\t1\tfile-or-stdout\tpng\n", "--mesh\t-\t1\ttext\t-\n"};
    for (const char* line : lines)
        EXPECT_TRUE(Contains(listing, line)) << line;
}

// A pair of rows turns one of the settings' switches: the last one given counts, over what the
// equation file holds, and a switch not given keeps the file's.
TEST(RenderOptionTable, PairedRowsOverTheFilesSwitches)
{
    RenderOptions options;
    std::string error;
    ASSERT_TRUE(ParseRenderOptions({"--fill", "--no-lines", "--lines", "--hidden", "--no-hidden"}, options, error))
        << error;
    PlotSettings settings;
    // These start out opposite to what the options ask for, lines off and hidden on, so the
    // results below can only come from the options. The axes are on and not mentioned in the
    // arguments, which shows that an absent switch leaves the setting alone.
    settings.lines = false;
    settings.hidden = true;
    settings.axes = true;
    ASSERT_TRUE(ApplyRenderOptions(options, settings, error)) << error;
    EXPECT_TRUE(settings.fill);
    EXPECT_TRUE(settings.lines);
    EXPECT_FALSE(settings.hidden);
    EXPECT_TRUE(settings.axes);
}

// The curves, their levels and the light reach the settings; what is not given keeps the file's.
TEST(RenderOptionTable, CurvesAndLightOverTheFiles)
{
    RenderOptions options;
    std::string error;
    ASSERT_TRUE(ParseRenderOptions({"--contours", "surface", "--levels", "7", "--contours", "both"}, options, error))
        << error;
    // No argument mentions the light, so its value here has to come through the first round
    // unchanged.
    PlotSettings settings;
    settings.shade = true;
    ASSERT_TRUE(ApplyRenderOptions(options, settings, error)) << error;
    EXPECT_EQ(settings.contours, ContourPlacement::Both);
    EXPECT_EQ(settings.contourLevels, 7);
    EXPECT_TRUE(settings.shade);
    // The same settings go through a second round, which gives no --levels: the 7 laid down before
    // must remain. Here "none" is a value given and replaces Both; it is not the same as leaving
    // --contours out, which would keep it.
    ASSERT_TRUE(ParseRenderOptions({"--no-shade", "--contours", "none"}, options, error)) << error;
    ASSERT_TRUE(ApplyRenderOptions(options, settings, error)) << error;
    EXPECT_FALSE(settings.shade);
    EXPECT_EQ(settings.contours, ContourPlacement::None);
    EXPECT_EQ(settings.contourLevels, 7);
}
