/*
 * Builds two texts from one option table: a bash completion script and a tab-separated listing.
 * For the script, one walk over the table gathers the option names, the tests for later values and
 * the case arms, which then replace the markers in the template. The listing walks the same table,
 * so both follow a change to it.
 */
#include "tools/OptionCompletion.h"

#include <vector>

#include "tools/RenderOptions.h"

namespace {

std::string Replaced(std::string text, std::string_view marker, const std::string& by)
{
    // The search resumes after the inserted text, so a marker inside by is not expanded again.
    // marker must not be empty, or the search would never run out.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
        text.replace(at, marker.size(), by);
    return text;
}

std::string Pattern(const RenderOption& option)
{
    return option.alias ? std::string(option.alias) + " | " + option.name : std::string(option.name);
}

// What the arm of "case $prev" does for an option's first value.
std::string ValueArm(const RenderOption& option)
{
    const std::string choices = option.choices ? option.choices : "";
    std::string arm = "        " + Pattern(option) + ")\n";
    switch (option.completion) {
    case ValueCompletion::None:
        return std::string();
    case ValueCompletion::Text:
        break;
    case ValueCompletion::Words:
        arm += "            COMPREPLY=($(compgen -W '" + choices + "' -- \"$cur\"))\n";
        break;
    case ValueCompletion::File:
        arm += "            _filedir " + choices + "\n";
        break;
    case ValueCompletion::FileOrStdout:
        arm += "            _filedir " + choices + "\n";
        // _filedir offers names on disk, so the standard output name is added to COMPREPLY when
        // the word is empty or already that name.
        arm += std::string("            [[ -z $cur || $cur == ") + kStandardOutputName + " ]] && COMPREPLY+=("
               + kStandardOutputName + ")\n";
        break;
    }
    return arm + "            return\n            ;;\n";
}

const char* KindName(ValueCompletion kind)
{
    switch (kind) {
    case ValueCompletion::None:
        return "none";
    case ValueCompletion::Text:
        return "text";
    case ValueCompletion::Words:
        return "words";
    case ValueCompletion::File:
        return "file";
    case ValueCompletion::FileOrStdout:
        return "file-or-stdout";
    }
    return "";
}

} // namespace

std::string BashCompletion(std::string_view templateText)
{
    std::string names;
    std::string laterValues;
    std::string valueCases;
    for (const RenderOption& option : RenderOptionTable()) {
        names += (names.empty() ? "" : " ") + std::string(option.name);
        // An option's second value and on are free text.
        for (int back = 2; back <= option.values; ++back) {
            // An option with 3 values gets tests at cword - 2 and cword - 3; its first value is
            // left to the case arms. The cword > k guard keeps the index above 0, the command's
            // own word.
            const std::string k = std::to_string(back);
            laterValues += "    ((cword > " + k + ")) && [[ ${words[cword - " + k + "]} == " + option.name
                           + " ]] && return\n";
        }
        valueCases += ValueArm(option);
    }
    std::string script(templateText);
    script = Replaced(script, "@OPTION_NAMES@", names);
    // These markers take their newline with them, because the generated lines end in their own; an
    // empty text then leaves no blank line.
    script = Replaced(script, "@LATER_VALUES@\n", laterValues);
    script = Replaced(script, "@VALUE_CASES@\n", valueCases);
    return script;
}

std::string OptionTableListing()
{
    std::string listing;
    for (const RenderOption& option : RenderOptionTable()) {
        listing += std::string(option.name) + '\t' + (option.alias ? option.alias : "-") + '\t'
                   + std::to_string(option.values) + '\t' + KindName(option.completion) + '\t'
                   + (option.choices ? option.choices : "-") + '\n';
    }
    return listing;
}
