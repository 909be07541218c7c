// The compiler: rewrites the formula text until every parenthesised group and every function call has a
// slot of its own, then splits each slot into operand and operator lists.

#include <charconv>
#include <cstring>

#include "expr/CEvaluator.h"
#include "expr/FormulaNames.h"
#include "expr/FunctionTable.h"
#include "expr/SlotCode.h"
#include "settings/PlotLimits.h"

namespace {

// The longest leading part that forms a number, as the C library's strtod reads it in the "C" locale,
// whatever the process locale; a text with no number in front reads 0.
double ReadNumber(const char* text)
{
    double value = 0.0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// The name at text + p, if it stands for an operand of slot k, handed to store with its number: a
// reference to an earlier slot, x or y, the mark of one of the first `parameters` parameters, or a
// constant. The characters it takes beyond p, or -1 where no name stands for one.
template <typename Store>
int ReadNamedOperand(const char* text, int p, int k, int parameters, const Store& store)
{
    const char ch = text[p];
    if (ch == kSlotReference) {
        const char letter = text[p + 1];
        if (letter < kFirstSlotLetter || SlotIndex(letter) >= k)
            return -1;
        const char operand[] = {letter, '\0'};
        store(operand, 0.0);
        return 1;
    }
    if (ch == 'x' || ch == 'y' || IsParameterMark(ch)) {
        // A mark no declared parameter has is dropped; a parameter is read as the evaluator reads a slot.
        const char operand[] = {ch, '\0'};
        if (!IsParameterMark(ch) || ParameterIndex(ch) < parameters)
            store(operand, 0.0);
        return 0;
    }
    if (const ConstantEntry* constant = ConstantAt(text + p)) {
        // Like "x" and "y", stored at once; its value is read once, here.
        store(constant->name, constant->value);
        return static_cast<int>(std::strlen(constant->name)) - 1;
    }
    return -1;
}

} // namespace

// The formulas the check lets through (FormulaCheck.h), once normalised, one rule a line:
//
//   formula  = group                                    or nothing: the empty formula, 0 everywhere
//   group    = [ "-" ] operand { operator operand }     a slot; the compiler writes a leading "-" as "0-"
//   operand  = number | "x" | "y" | parameter | constant | "(" group ")" | name "(" group ")"
//   operator = any symbol of kOperators                 folded in the table's passes (OperatorTable.h)
//   name     = any name of kFunctions                   a call, a slot of its own after its group's
//   constant = any name of kConstants                   where no small letter follows (FunctionTable.h)
//   parameter = a letter declared by SetParameters      not a constant's first letter there
//   number   = ( digit | "." ) { digit | "." }          read as the longest number it begins with, or 0
//
// Besides, a group has at most kOperandsPerSlot operands, a number at most kMaxNumberLength characters,
// and a formula at most kSlotCount slots (one for the whole, one for each group, two for each call) and
// kMaxFormulaChars characters. The steps below rewrite the text until each group and each call has its slot.
double CEvaluator::Evaluate(char* formula, double x, double y)
{
    m_lastSlot = 0;
    for (char* text : m_slotText)
        text[0] = '\0';

    Normalise(formula);

    // A formula longer than the check allows is compiled only as far as the work texts reach.
    static_assert(kMaxFormulaChars <= kWorkTextChars, "every formula a window holds fits the work texts");
    char work[kSlotTextSize];
    work[0] = kWorkPrefix;
    CopyLeft(work + 1, kSlotTextSize - 1, formula, kWorkTextChars);

    MarkParameters(work + 1);
    ExtractGroups(work);
    FixLeadingMinus();
    SplitSlots();
    return EvaluateAt(x, y);
}

// Writes each declared parameter's mark over its letter, read as the check reads names.
void CEvaluator::MarkParameters(char* text) const
{
    if (m_parameters.count == 0)
        return;
    for (char* p = text; *p != '\0';) {
        if (!IsSmallLetter(*p)) {
            ++p;
            continue;
        }
        if (const int head = CallHeadLength(p)) {
            p += head;
            continue;
        }
        const FormulaName name = NameAt(p, m_parameters);
        if (name.kind == NameKind::Parameter)
            *p = ParameterMark(name.parameter);
        p += name.length;
    }
}

void CEvaluator::ExtractGroups(char* work)
{
    // The last slot is kept for the top-level text.
    while (m_lastSlot < kSlotCount - 1) {
        int k = static_cast<int>(std::strlen(work)) - 1;
        while (k >= 1 && work[k] != '(')
            --k;
        if (k < 1)
            break;
        work[k] = kTakenOpen;

        int j = k + 1;
        while (work[j] != '\0' && work[j] != ')')
            ++j;
        if (work[j] == '\0')
            continue;
        work[j] = kTakenClose;

        // Positions k and j count from 0 at the prefix; the text routines count from 1.
        CopyRange(m_slotText[m_lastSlot], kSlotTextSize, work, k + 2, j);
        const char reference[] = {kSlotReference, SlotLetter(m_lastSlot), '\0'};
        SpliceReference(work, reference, k, j);
        ++m_lastSlot;
        SubstituteFunction(work);
    }
    SubstituteFunction(work);
    CopyLeft(m_slotText[m_lastSlot], kSlotTextSize, work, kSlotTextSize);
}

void CEvaluator::SpliceReference(char* work, const char* reference, int k, int j)
{
    char spliced[kSlotTextSize];
    CopyLeft(spliced, kSlotTextSize, work, k);
    const int kept = static_cast<int>(std::strlen(spliced));
    CopyLeft(spliced + kept, kSlotTextSize - kept, reference, 2);
    const int written = static_cast<int>(std::strlen(spliced));
    CopyFrom(spliced + written, kSlotTextSize - written, work, j + 2);
    CopyLeft(work, kSlotTextSize, spliced, kSlotTextSize);
}

void CEvaluator::SubstituteFunction(char* work)
{
    int name = 0;
    while (name < kFunctionEntryCount && std::strstr(work, m_functionName[name]) == nullptr)
        ++name;
    if (name == kFunctionEntryCount)
        return;

    const char* found = m_functionName[name];
    const int length = static_cast<int>(std::strlen(found));
    for (int p = 1; work[p] != '\0'; ++p) {
        if (std::strncmp(work + p, found, length) != 0)
            continue;
        // A call always stands before the reference to a slot already filled, its argument; the test
        // only matters for a formula that never passed the check.
        const char argument = work[p + length];
        if (argument < kFirstSlotLetter || SlotIndex(argument) >= m_lastSlot || m_lastSlot >= kSlotCount - 1)
            continue;
        m_slotText[m_lastSlot][0] = static_cast<char>(kFunctions[name].code);
        m_slotText[m_lastSlot][1] = '\0';
        const char reference[] = {kSlotReference, SlotLetter(m_lastSlot), '\0'};
        SpliceReference(work, reference, p, p + length);
        ++m_lastSlot;
    }
}

void CEvaluator::FixLeadingMinus()
{
    char* top = m_slotText[m_lastSlot];
    std::memmove(top, top + 1, std::strlen(top));

    for (int k = 0; k <= m_lastSlot; ++k) {
        char* text = m_slotText[k];
        const std::size_t length = std::strlen(text);
        if (text[0] != '-' || length + 2 > kSlotTextSize)
            continue;
        std::memmove(text + 1, text, length + 1);
        text[0] = kLeadingZero;
    }
}

void CEvaluator::SplitSlots()
{
    for (int k = 0; k <= m_lastSlot; ++k)
        if (!IsFunctionCode(m_slotText[k][0]))
            SplitSlot(m_slotText[k], k);
}

void CEvaluator::SplitSlot(const char* text, int k)
{
    int b = 0;
    int c = 0;
    auto storeOperand = [&](const char* operand, double number) {
        if (b == kOperandsPerSlot)
            return;
        CopyLeft(m_operand[k][b], kOperandSize, operand, kOperandSize);
        m_operandNumber[k][b] = number;
        ++b;
    };
    auto storeNumber = [&](const char* operand) { storeOperand(operand, ReadNumber(operand)); };

    char pending[kOperandSize] = "";
    int pendingLength = 0;
    auto storePending = [&] {
        if (pendingLength == 0)
            return;
        pending[pendingLength] = '\0';
        storeNumber(pending);
        pendingLength = 0;
    };

    for (int p = 0; text[p] != '\0'; ++p) {
        const char ch = text[p];
        if (IsOperator(ch)) {
            storePending();
            if (c == kOperandsPerSlot - 1)
                break;
            // Only an unchecked formula can have an operator with nothing on its left: it reads 0.
            while (b < c + 1)
                storeNumber("0");
            m_operator[k][c++] = ch;
        } else if (const int taken = ReadNamedOperand(text, p, k, m_parameters.count, storeOperand); taken >= 0) {
            p += taken;
        } else if (StartsNumber(ch)) {
            if (pendingLength < kMaxNumberLength)
                pending[pendingLength++] = ch;
        }
        // Any other character can only come from an unchecked formula; it is dropped.
    }
    storePending();
    // An empty formula, or an operator without a right-hand operand, reads 0 there.
    while (b < c + 1)
        storeNumber("0");
    m_operator[k][c] = kOperatorEnd;
}
