#pragma once
// quelt-render's bash completion, made from its option table when the program is built.

#include <string>
#include <string_view>

// The completion script: templateText with @OPTION_NAMES@, @LATER_VALUES@ and @VALUE_CASES@ filled in
// from the table (res/completion/quelt-render.in says where each goes).
std::string BashCompletion(std::string_view templateText);

// The table as the install's check reads it: a line for each option, "NAME ALIAS VALUES KIND
// CHOICES", fields split by tabs, "-" for an alias or choices it lacks; KIND is none, text, words,
// file or file-or-stdout.
std::string OptionTableListing();
