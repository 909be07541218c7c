#pragma once
// The string table's texts as Qt strings.

#include <QString>

namespace StringTable {

// The whole string, or an empty one when the table has no string of that number.
QString Load(int id);

// One field of a newline-separated string; empty when the string or the field is missing.
QString Field(int id, int index);

inline QString StatusPrompt(int id) { return Field(id, 0); }
inline QString ToolTip(int id) { return Field(id, 1); }

} // namespace StringTable
