// The syntax check: the seven classic character tests in their classic order, then the tests that refuse
// what would compile to nonsense or overrun the engine's tables.

#include <cstring>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/FormulaNames.h"
#include "expr/FunctionTable.h"
#include "expr/OperatorTable.h"
#include "expr/SlotCode.h"
#include "settings/PlotLimits.h"

namespace {

bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

enum class Token { None, Number, Variable, Call, Open, Close, Operator };

bool EndsOperand(Token t) { return t == Token::Number || t == Token::Variable || t == Token::Close; }
bool StartsOperand(Token t)
{
    return t == Token::Number || t == Token::Variable || t == Token::Call || t == Token::Open;
}

// Whether the digit at p is the last character of a function's name («log10(»), not a number's.
bool EndsFunctionName(const char* text, const char* p)
{
    for (const FunctionEntry& function : kFunctions) {
        const std::size_t n = std::strlen(function.name);
        if (static_cast<std::size_t>(p - text) + 1 >= n && std::strncmp(p + 1 - n, function.name, n) == 0)
            return true;
    }
    return false;
}

int CheckPairsAndBalance(const char* text)
{
    int depth = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = p[0];
        const char d = p[1];
        if (IsOperator(c) && IsOperator(d))
            return SyntaxCode::kDoubleOperator;
        if (IsDigit(c) && d == '(' && !EndsFunctionName(text, p))
            return SyntaxCode::kDigitBeforeOpen;
        if (IsOneOf(c, "+-*/") && d == ')')
            return SyntaxCode::kOperatorBeforeClose;
        if (c == '(') {
            if (IsOneOf(d, "^*+/"))
                return SyntaxCode::kOpenBeforeOperator;
            ++depth;
        }
        if (c == ')')
            --depth;
    }
    return depth == 0 ? SyntaxCode::kOk : SyntaxCode::kUnbalanced;
}

// Reduces every recognised call head, name and "(", to "y", taking the names in table order so that a
// longer name is consumed before a shorter one inside it; any other letter than "x" or "y" left over,
// unless it spells a constant that no letter follows, is an unknown command. A reduced call leaves a
// letter, so a constant before it stays followed by one: «pisin(x)» is an unknown name, as «pix» is.
// A declared parameter's letter is a name as x is.
int CheckNames(const char* text, const PlotParameters& parameters)
{
    char reduced[kMaxFormulaChars + 2];
    reduced[0] = ' ';
    std::strcpy(reduced + 1, text);

    for (;;) {
        char head[LongestFunctionName() + 2];
        int length = 0;
        for (int i = 0; i < kFunctionEntryCount && length == 0; ++i) {
            std::strcpy(head, kFunctions[i].name);
            std::strcat(head, "(");
            if (std::strstr(reduced, head) != nullptr)
                length = static_cast<int>(std::strlen(head));
        }
        if (length == 0)
            break;
        for (char* p = reduced + 1; *p != '\0'; ++p) {
            if (std::strncmp(p, head, length) != 0)
                continue;
            *p = 'y';
            std::memmove(p + 1, p + length, std::strlen(p + length) + 1);
        }
    }

    for (const char* p = reduced + 1; *p != '\0'; ++p) {
        if (!IsSmallLetter(*p))
            continue;
        const FormulaName name = NameAt(p, parameters);
        if (name.kind == NameKind::Unknown)
            return SyntaxCode::kUnknownCommand;
        p += name.length - 1;
    }
    return SyntaxCode::kOk;
}

// Run on the text before the names were reduced: the reduction removes only letters and "(", which pass.
int CheckCharacters(const char* text)
{
    for (const char* p = text; *p != '\0'; ++p)
        if (!IsSmallLetter(*p) && !StartsNumber(*p) && !IsOperator(*p) && *p != '(' && *p != ')')
            return SyntaxCode::kStrangeCharacter;
    return SyntaxCode::kOk;
}

// Once the classic tests pass, the text is a run of tokens (numbers, x and y, call heads, parentheses,
// operators); a formula with a sound meaning is one where those tokens follow one another as the
// grammar above CEvaluator::Evaluate (ExpressionCompiler.cpp) has them.
int CheckStructure(const char* text, const PlotParameters& parameters)
{
    bool dip = false, leading = false, powerBeforeClose = false, empty = false, touching = false;
    int depth = 0;
    Token previous = Token::None;

    for (const char* p = text; *p != '\0';) {
        Token token;
        int length = 1;
        if (IsDigit(*p) || *p == '.') {
            token = Token::Number;
            while (IsDigit(p[length]) || p[length] == '.')
                ++length;
        } else if (*p == '(') {
            token = Token::Open;
        } else if (*p == ')') {
            token = Token::Close;
        } else if (IsOperator(*p)) {
            token = Token::Operator;
        } else if ((length = CallHeadLength(p)) > 0) {
            token = Token::Call;
        } else {
            // x, y, a parameter or a constant: the names passed the name test.
            token = Token::Variable;
            length = NameAt(p, parameters).length;
        }

        if (token == Token::Open || token == Token::Call)
            ++depth;
        if (token == Token::Close && --depth < 0)
            dip = true;
        if (previous == Token::None && token == Token::Operator && *p != '-')
            leading = true;
        if (previous == Token::Operator && token == Token::Close && p[-1] == '^')
            powerBeforeClose = true;
        if ((previous == Token::Open || previous == Token::Call) && token == Token::Close)
            empty = true;
        if (EndsOperand(previous) && StartsOperand(token))
            touching = true;

        previous = token;
        p += length;
    }

    if (dip)
        return SyntaxCode::kUnbalanced;
    if (leading)
        return SyntaxCode::kLeadingOperator;
    if (previous == Token::Operator)
        return SyntaxCode::kTrailingOperator;
    if (powerBeforeClose)
        return SyntaxCode::kPowerBeforeClose;
    if (empty)
        return SyntaxCode::kEmptyParentheses;
    if (touching)
        return SyntaxCode::kMissingOperator;
    return SyntaxCode::kOk;
}

// The structure is sound here, so the parentheses nest properly and every group's operands are its
// operators plus one (a leading minus counts, since it becomes "0-").
int CheckLimits(const char* text)
{
    int slots = 1;
    int mostOperands = 0;
    int longestNumber = 0;
    int operators[kMaxFormulaChars + 1];
    int depth = 0;
    operators[0] = 0;

    for (const char* p = text; *p != '\0';) {
        int length = 1;
        const int head = CallHeadLength(p);
        if (IsDigit(*p) || *p == '.') {
            while (IsDigit(p[length]) || p[length] == '.')
                ++length;
            if (length > longestNumber)
                longestNumber = length;
        } else if (*p == '(' || head > 0) {
            // A call takes a slot for its argument and one for the function.
            slots += head > 0 ? 2 : 1;
            operators[++depth] = 0;
            if (head > 0)
                length = head;
        } else if (*p == ')') {
            if (operators[depth] + 1 > mostOperands)
                mostOperands = operators[depth] + 1;
            --depth;
        } else if (IsOperator(*p)) {
            ++operators[depth];
        }
        p += length;
    }
    if (operators[0] + 1 > mostOperands)
        mostOperands = operators[0] + 1;

    if (slots > CEvaluator::kSlotCount)
        return SyntaxCode::kTooManyGroups;
    if (mostOperands > CEvaluator::kOperandsPerSlot)
        return SyntaxCode::kTooManyOperands;
    if (longestNumber > CEvaluator::kMaxNumberLength)
        return SyntaxCode::kNumberTooLong;
    return SyntaxCode::kOk;
}

} // namespace

int CheckSyntax(std::string_view formula, const PlotParameters& parameters)
{
    // The engine reads up to a NUL; a formula ends at its first one.
    formula = formula.substr(0, formula.find('\0'));
    if (formula.size() > static_cast<std::size_t>(kMaxFormulaChars))
        return SyntaxCode::kTooLong;
    char text[kFormulaCapacity] = {};
    std::memcpy(text, formula.data(), formula.size());
    CEvaluator::Normalise(text);

    int code = CheckPairsAndBalance(text);
    if (code == SyntaxCode::kOk)
        code = CheckNames(text, parameters);
    if (code == SyntaxCode::kOk)
        code = CheckCharacters(text);
    if (code == SyntaxCode::kOk)
        code = CheckStructure(text, parameters);
    if (code == SyntaxCode::kOk)
        code = CheckLimits(text);
    return code;
}
