/*
 * Sets up the evaluator, holds its parameter values and supplies text routines its compiler is
 * built from. SetParameters must come before the Evaluate that compiles a formula using the
 * letters, since their marks are written into the table then; SetParameterValue may follow, as it
 * changes only the value behind a mark. The copying routines end their result with a NUL, and
 * CopyFrom and CopyRange count positions from 1.
 */
#include "expr/CEvaluator.h"

#include <cstring>

#include "expr/FunctionTable.h"
#include "expr/SlotCode.h"

namespace {

// Run at compile time, so a kSlotCount raised far enough to reach an operator's character stops
// the build.
constexpr bool NoSlotLetterIsAnOperator()
{
    for (int k = 0; k < CEvaluator::kSlotCount; ++k)
        if (IsOperator(SlotLetter(k)))
            return false;
    return true;
}
static_assert(NoSlotLetterIsAnOperator(), "a slot letter in an operand never reads as an operator");

} // namespace

CEvaluator::CEvaluator() : m_mathError(false), m_value{}
{
    // Each name is stored as the compiler meets a call in its rewritten text: followed by the reference
    // to the slot of its argument.
    for (int i = 0; i < kFunctionEntryCount; ++i) {
        // The capacity is one short of the row so that the reference mark and the NUL still fit
        // behind the longest name.
        CopyLeft(m_functionName[i], kFunctionNameSize - 1, kFunctions[i].name, kFunctionNameSize);
        const std::size_t length = std::strlen(m_functionName[i]);
        m_functionName[i][length] = kSlotReference;
        m_functionName[i][length + 1] = '\0';
    }

    // Until a formula is compiled the table holds the empty formula, whose value is 0 everywhere.
    m_lastSlot = 0;
    m_slotText[0][0] = '\0';
    SplitSlot(m_slotText[0], 0);
}

void CEvaluator::SetParameters(const PlotParameters& parameters)
{
    m_parameters = parameters;
    // A count out of range declares no parameters at all, rather than being cut to the limit.
    if (m_parameters.count < 0 || m_parameters.count > kMaxParameters)
        m_parameters.count = 0;
    // Undeclared marks are set to 0, so no value from an earlier declaration stays behind.
    for (int i = 0; i < kMaxParameters; ++i)
        m_value[SlotIndex(ParameterMark(i))] = i < m_parameters.count ? m_parameters.entries[i].value : 0.0;
}

void CEvaluator::SetParameterValue(int i, double value)
{
    if (i < 0 || i >= m_parameters.count)
        return;
    m_parameters.entries[i].value = value;
    m_value[SlotIndex(ParameterMark(i))] = value;
}

void CEvaluator::Normalise(char* text)
{
    LowerCase(text);
    RemoveBlanks(text);
}

void CEvaluator::LowerCase(char* text)
{
    for (; *text != '\0'; ++text)
        if (*text >= 'A' && *text <= 'Z')
            *text = static_cast<char>(*text - 'A' + 'a');
}

void CEvaluator::RemoveBlanks(char* text)
{
    // The write position never runs ahead of the read position, so the text can be packed in
    // place.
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
    // From "2*(x+1)", first 4 and last 6 copy 3 characters, "x+1".
    CopyLeft(destination, capacity, source + first - 1, last - first + 1);
}
