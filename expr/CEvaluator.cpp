#include "expr/CEvaluator.h"

#include <cstring>

namespace {

// Every name that contains another name stands before it: the first name found wins.
constexpr const char* kFunctionNames[] = {
    "asna",  "arcosenoa", "acsa",  "arcocosenoa", "atna",     "arcotangentea", "cosa",
    "cosenoa", "sina",    "sena",  "senoa",       "tana",     "tangentea",     "expa",
    "exponenciala", "absa", "sinha", "cosha",     "tanha",
};

} // namespace

CEvaluator::CEvaluator() : m_mathError(false)
{
    static_assert(sizeof(kFunctionNames) / sizeof(kFunctionNames[0]) == kFunctionCount);
    for (int i = 0; i < kFunctionCount; ++i)
        CopyLeft(m_functionName[i], kFunctionNameSize, kFunctionNames[i], kFunctionNameSize);

    // Until a formula is compiled the table holds the empty formula, whose value is 0 everywhere.
    m_lastSlot = 0;
    m_slotText[0][0] = '\0';
    SplitSlot(m_slotText[0], 0);
}

void CEvaluator::LowerCase(char* text)
{
    for (; *text != '\0'; ++text)
        if (*text >= 'A' && *text <= 'Z')
            *text = static_cast<char>(*text - 'A' + 'a');
}

void CEvaluator::RemoveBlanks(char* text)
{
    char* kept = text;
    for (; *text != '\0'; ++text)
        if (!IsDropped(static_cast<unsigned char>(*text)))
            *kept++ = *text;
    *kept = '\0';
}

void CEvaluator::CopyLeft(char* destination, int capacity, const char* source, int n)
{
    int i = 0;
    for (; i < n && i < capacity - 1 && source[i] != '\0'; ++i)
        destination[i] = source[i];
    destination[i] = '\0';
}

void CEvaluator::CopyFrom(char* destination, int capacity, const char* source, int position)
{
    const int length = static_cast<int>(std::strlen(source));
    if (position < 1)
        position = 1;
    if (position > length) {
        destination[0] = '\0';
        return;
    }
    CopyLeft(destination, capacity, source + position - 1, length);
}

void CEvaluator::CopyRange(char* destination, int capacity, const char* source, int first, int last)
{
    const int length = static_cast<int>(std::strlen(source));
    if (first < 1)
        first = 1;
    if (first > last || first > length) {
        destination[0] = '\0';
        return;
    }
    CopyLeft(destination, capacity, source + first - 1, last - first + 1);
}
