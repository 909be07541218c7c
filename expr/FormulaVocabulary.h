#pragma once
// The list of what a formula can be written with, made from the function table: the operators, each
// function with all its names on one line, the constants. The plot dialog's tool tip on the formula
// and quelt-render --help show it; the manual pages list the same (a test holds them to the table).

#include <string>
#include <string_view>

// One line per entry, each line begun with indent and ended with "\n"; the entries of the functions'
// and the constants' lists are indented once more.
std::string FormulaVocabulary(std::string_view indent);
