#pragma once
// The expression engine: compiles a formula in x, y and the declared parameters into a table of flat slots and evaluates that
// table at any point. A formula's syntax is checked before it is accepted (CheckSyntax, FormulaCheck.h).
// A plain fixed-size object meant to live on the stack: no heap members, no virtual functions.

#include "expr/FunctionTable.h"
#include "expr/SlotCode.h"
#include "expr/SyntaxCode.h"
#include "settings/PlotParameters.h"

struct OperatorEntry;

class CEvaluator
{
public:
    CEvaluator();

    // Compiles formula (normalising the caller's text in place: lower case, no blanks, control or
    // 8-bit characters) and returns its value at (x, y); 0.0 after a division by zero.
    double Evaluate(char* formula, double x, double y);

    // Value of the formula compiled last at (x, y); 0.0 after a division by zero. Allocates nothing.
    double EvaluateAt(double x, double y);

    // Declares the parameters the formulas compiled from now on may use (their letters, in order), and
    // gives each its value. Until then none is declared, and every other letter is an unknown name.
    void SetParameters(const PlotParameters& parameters);

    // A new value for the declared parameter i, read by the evaluations from now on: the compiled
    // table does not change. An index outside the declared ones is ignored.
    void SetParameterValue(int i, double value);

    // What Evaluate does to the caller's text first: upper case made lower, and the characters the
    // compiler drops removed.
    static void Normalise(char* text);

    // True for the characters the compiler drops from a formula: blanks, control and 8-bit characters.
    // 31 is kept, and refused by the syntax check.
    static bool IsDropped(unsigned char c) { return c <= 30 || c == ' ' || c >= 128; }

    static constexpr int kSlotCount = 27;          // slots "A" to "[": later letters would clash with "^"
    static constexpr int kOperandsPerSlot = 20;
    static constexpr int kMaxNumberLength = 9;

private:
    friend class CEvaluatorTestAccess;
    friend class GridProgram;  // reads the compiled table
    friend class IntervalProgram;

    // The compiler's work texts: the formula, which the syntax check holds to kMaxFormulaChars, with
    // room for the group references spliced into it; a longer text is compiled only this far.
    static constexpr int kWorkTextChars = 150;
    static constexpr int kSlotTextSize = kWorkTextChars + 2;  // prefix or leading "0", and the NUL
    static constexpr int kSlotTextRows = 30;
    static constexpr int kOperandSize = kMaxNumberLength + 1;
    static constexpr int kOperatorRowSize = 27;
    static constexpr int kFunctionNameSize = LongestFunctionName() + 2;  // a name, its reference mark, the NUL

    // Compiler steps.
    static void LowerCase(char* text);
    static void RemoveBlanks(char* text);
    void MarkParameters(char* text) const;
    void ExtractGroups(char* work);
    static void SpliceReference(char* work, const char* reference, int k, int j);
    void SubstituteFunction(char* work);
    void FixLeadingMinus();
    void SplitSlots();
    void SplitSlot(const char* text, int k);

    // Evaluator steps: one slot that is not a function slot, its operator passes when it has several, and
    // one operation of a slot.
    double EvaluateSlot(int i, double x, double y);
    double EvaluateSlotPasses(int i, double x, double y);
    bool Operate(const OperatorEntry& entry, double& left, double right);
    double OperandValue(int i, int k, double x, double y) const;

    // Text routines with 1-based positions; each writes at most capacity characters, NUL included.
    static void CopyLeft(char* destination, int capacity, const char* source, int n);
    static void CopyFrom(char* destination, int capacity, const char* source, int position);
    static void CopyRange(char* destination, int capacity, const char* source, int first, int last);

    bool m_mathError;
    char m_slotText[kSlotTextRows][kSlotTextSize];
    signed char m_lastSlot;
    char m_operand[kSlotCount][kOperandsPerSlot][kOperandSize];
    char m_operator[kSlotCount][kOperatorRowSize];
    // The slots' values, and past them each parameter's value where its mark reads as a slot would:
    // the evaluator reads a parameter as it reads a slot.
    static constexpr int kValueCount = SlotIndex(ParameterMark(kMaxParameters - 1)) + 1;
    static_assert(kValueCount >= kSlotTextRows && SlotIndex(ParameterMark(0)) >= kSlotTextRows,
                  "the parameters' values lie past the slots'");
    double m_value[kValueCount];
    char m_functionName[kFunctionEntryCount][kFunctionNameSize];
    // Number operands read once at compile time, so that evaluation converts no text.
    double m_operandNumber[kSlotCount][kOperandsPerSlot];
    PlotParameters m_parameters;
};
