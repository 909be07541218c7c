// quelt-render's option table and what is made from it: --help, with its numbers taken from the
// limits, and the bash completion.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/OptionCompletion.h"
#include "tools/RenderOptions.h"

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(RenderOptionTable, HelpShowsTheLimitsNumbers)
{
    const std::string help = RenderHelpText();
    const char* numbers[] = {
        "de 1x1 a 7680x4320 (por omisión 800x600)",
        "malla fija, de -10 a 10.625); los extremos van de -1000000 a 1000000",
        "de 2x2 a 1000x1000 (por omisión 34x32)",
        "(como mucho 1000 imágenes)",
        "(por omisión \"(sin(x)+cos(y))/60\")",
        "rotación, en grados enteros (por omisión 45)",
        "(por omisión 000000, negro)",
        "(por omisión FFFFFF, blanco)",
        "(por omisión quelt.png, en la carpeta actual)",
        "en milímetros,\n                        de 1 a 10000 (por omisión 100)",
        "milímetros, de 0.1 a 1000 (por omisión 2)",
    };
    for (const char* text : numbers)
        EXPECT_TRUE(Contains(help, text)) << text;
    // The sweep's own % signs are left as they are.
    EXPECT_TRUE(Contains(help, "lleva un %d donde va el\n                        ángulo (%03d lo escribe con tres "
                               "cifras; %% escribe un %)"));
}

TEST(RenderOptionTable, HelpLinesStandInTheirColumns)
{
    const std::string help = RenderHelpText();
    const char* lines[] = {
        "\n  --formula TEXTO       fórmula en x e y",
        "\n  --mesh COLUMNASxFILAS puntos de la malla",
        "\n  -h, --help            muestra esta ayuda\n",
        "\n  --version             muestra la versión del programa\n\nSe escriben",
        // Too wide for the column: the text starts on the next line.
        "\n  --sweep ÁNGULO DESDE:HASTA:PASO\n                        una imagen por cada ángulo",
        "\n  --hidden              quita las líneas ocultas\n                          ej.: --hidden\n",
        "\n  --label ESQUINA       dónde va la etiqueta: tl arriba a la izquierda, tr arriba a la derecha,\n"
        "                        bl abajo a la izquierda,",
    };
    for (const char* line : lines)
        EXPECT_TRUE(Contains(help, line)) << line;
    EXPECT_EQ(help.rfind("Uso: quelt-render [ARCHIVO.ecu] [opciones]\n", 0), 0u);
}

// Each option of the table reaches its own handler: none is taken for another or refused.
TEST(RenderOptionTable, EveryOptionIsReadByItsRow)
{
    for (const RenderOption& option : RenderOptionTable()) {
        for (const char* name : {option.name, option.alias}) {
            if (!name)
                continue;
            std::vector<std::string> arguments{name};
            if (std::string(name) == "--sweep")
                arguments.insert(arguments.end(), {"rotation", "0:10:5", "-o", "g%d.png"});
            else if (option.values == 1)
                arguments.emplace_back(option.completion == ValueCompletion::Words ? "tl" : "1");
            RenderOptions options;
            std::string error;
            ParseRenderOptions(arguments, options, error);
            EXPECT_EQ(error.find("opción desconocida"), std::string::npos) << name << ": " << error;
            EXPECT_EQ(error.find("no lleva valor"), std::string::npos) << name << ": " << error;
        }
    }
}

// Each word that completion offers for a value is one its handler takes, and a word beside them is
// refused: the row's words and the handler's cannot part.
TEST(RenderOptionTable, CompletionWordsAreTheValuesTaken)
{
    int rows = 0;
    for (const RenderOption& option : RenderOptionTable()) {
        if (option.completion != ValueCompletion::Words)
            continue;
        ++rows;
        std::string words = std::string(option.choices) + " nada";
        for (std::size_t start = 0; start < words.size();) {
            const std::size_t end = std::min(words.find(' ', start), words.size());
            const std::string word = words.substr(start, end - start);
            start = end + 1;
            std::vector<std::string> arguments{option.name, word};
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
        EXPECT_EQ(error, "opción desconocida «" + arguments[0] + "».");
        EXPECT_TRUE(options.saveFile.empty());
        EXPECT_FALSE(options.levelColour.has_value());
    }
}

TEST(RenderOptionTable, CompletionKnowsEachValuesKind)
{
    const std::string script = BashCompletion("A @OPTION_NAMES@ B\n@LATER_VALUES@\ncase\n@VALUE_CASES@\nesac\n");
    const char* parts[] = {
        "A --formula --rotation --inclination --hidden --no-hidden --level --no-level --background --line "
        "--fill --no-fill --lines --no-lines --palette --label --size --xrange --yrange --mesh --axes --no-axes -o "
        "--save --svg --stl --stl-size --stl-base --sweep --quiet --threads --help --version B\n",
        "    ((cword > 2)) && [[ ${words[cword - 2]} == --sweep ]] && return\ncase\n",
        "        --mesh)\n            return\n            ;;\n",
        "        --xrange)\n            return\n            ;;\n",
        "        --label)\n            COMPREPLY=($(compgen -W 'tl tr bl br none' -- \"$cur\"))\n"
        "            return\n            ;;\n",
        "        --palette)\n            COMPREPLY=($(compgen -W 'levels viridis' -- \"$cur\"))\n"
        "            return\n            ;;\n",
        "        -o)\n            _filedir png\n            [[ -z $cur || $cur == - ]] && COMPREPLY+=(-)\n"
        "            return\n            ;;\n",
        "        --save)\n            _filedir ecu\n            return\n            ;;\n",
        "        --stl)\n            _filedir stl\n            [[ -z $cur || $cur == - ]] && COMPREPLY+=(-)\n"
        "            return\n            ;;\n",
        "        --stl-size)\n            return\n            ;;\n",
    };
    for (const char* part : parts)
        EXPECT_TRUE(Contains(script, part)) << part;
    // A flag has no arm: the word after it completes as any word.
    EXPECT_FALSE(Contains(script, "--quiet)"));
    EXPECT_FALSE(Contains(script, "--help)"));
}

TEST(RenderOptionTable, ListingForTheInstallCheck)
{
    const std::string listing = OptionTableListing();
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
    settings.lines = false;
    settings.hidden = true;
    settings.axes = true;
    ASSERT_TRUE(ApplyRenderOptions(options, settings, error)) << error;
    EXPECT_TRUE(settings.fill);
    EXPECT_TRUE(settings.lines);
    EXPECT_FALSE(settings.hidden);
    EXPECT_TRUE(settings.axes);
}
