#pragma once
// The string table: captions, the document string, status-bar texts and command prompts (UTF-8).
// A prompt's first field is the status-bar text, its second the tool tip.

namespace StringTable {

// The whole string, or nullptr when the table has no string of that number.
const char* Text(int id);

} // namespace StringTable
