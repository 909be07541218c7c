#pragma once
// A line of progress on standard error, rewritten in place for a person watching a terminal: each
// text replaces the last after a carriage return, and the line gets its newline only at the end.

#include <string>

void ShowProgressLine(const std::string& text);

// Ends the line shown, if there is one, so that what follows starts on a line of its own.
void EndProgressLine();
