/*
 * Looks up table texts by number and splits them into fields.
 */
#include "platform/StringResources.h"

#include <QStringList>

#include "res/StringTable.h"

namespace StringTable {

QString Load(int id)
{
    const char* text = Text(id);
    return text ? QString::fromUtf8(text) : QString();
}

QString Field(int id, int index)
{
    // Empty fields are kept, so in "\nTip" field 1 is still "Tip".
    const QStringList fields = Load(id).split(QLatin1Char('\n'));
    return index < fields.size() ? fields.at(index) : QString();
}

} // namespace StringTable
