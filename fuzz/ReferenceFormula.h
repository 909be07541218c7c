#pragma once
// A second, independent reading of a formula, to hold the compiler to: a recursive descent over the
// normalised text instead of text rewriting into slots. Within each parenthesised group (and the whole
// formula) operators are folded as the engine folds a slot: every "^" left to right, then every "/", then
// every "*", then "+" and "-" together; a leading minus is a "0-". A division by zero or by not a number
// anywhere makes the whole value 0.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class ReferenceFormula
{
public:
    // False when text is not a formula of the language: the check should not have accepted it.
    static bool Parses(const char* text)
    {
        if (*text == '\0')
            return true;
        ReferenceFormula reading(text, 0.0, 0.0);
        reading.Group();
        return reading.m_sound && *reading.m_at == '\0';
    }

    // The empty formula is 0 everywhere.
    static double ValueAt(const char* text, double x, double y)
    {
        if (*text == '\0')
            return 0.0;
        ReferenceFormula reading(text, x, y);
        const double value = reading.Group();
        return reading.m_dividedByZero ? 0.0 : value;
    }

private:
    ReferenceFormula(const char* text, double x, double y) : m_at(text), m_x(x), m_y(y) {}

    static bool IsOperator(char c) { return c != '\0' && std::strchr("+-*/^", c) != nullptr; }
    static bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

    double Group()
    {
        std::vector<double> values;
        std::vector<char> operators;
        if (*m_at == '-') {
            values.push_back(0.0);
            operators.push_back('-');
            ++m_at;
        }
        values.push_back(Operand());
        while (IsOperator(*m_at)) {
            operators.push_back(*m_at++);
            values.push_back(Operand());
        }
        return Fold(values, operators);
    }

    double Operand()
    {
        if (IsNumberCharacter(*m_at)) {
            std::string number;
            while (IsNumberCharacter(*m_at))
                number += *m_at++;
            // The longest leading part that forms a number; none reads 0.
            return std::strtod(number.c_str(), nullptr);
        }
        if (*m_at == 'x' || *m_at == 'y')
            return *m_at++ == 'x' ? m_x : m_y;
        if (*m_at == '(') {
            ++m_at;
            return Closed(Group());
        }
        for (const Function& function : kFunctions) {
            const std::size_t length = std::strlen(function.head);
            if (std::strncmp(m_at, function.head, length) == 0) {
                m_at += length;
                return function.apply(Closed(Group()));
            }
        }
        // A constant is its name with no letter after it.
        for (const Constant& constant : kConstants) {
            const std::size_t length = std::strlen(constant.name);
            if (std::strncmp(m_at, constant.name, length) != 0)
                continue;
            if (!(m_at[length] >= 'a' && m_at[length] <= 'z')) {
                m_at += length;
                return constant.value;
            }
        }
        m_sound = false;
        return 0.0;
    }

    double Closed(double value)
    {
        if (*m_at == ')')
            ++m_at;
        else
            m_sound = false;
        return value;
    }

    double Fold(std::vector<double> values, std::vector<char> operators)
    {
        for (char pass : {'^', '/', '*'}) {
            std::size_t k = 0;
            while (k < operators.size()) {
                if (operators[k] != pass) {
                    ++k;
                    continue;
                }
                const double right = values[k + 1];
                if (pass == '^') {
                    values[k] = std::pow(values[k], right);
                } else if (pass == '/') {
                    if (right == 0.0 || std::isnan(right)) {
                        m_dividedByZero = true;
                        return 0.0;
                    }
                    values[k] = values[k] / right;
                } else {
                    values[k] = values[k] * right;
                }
                values.erase(values.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
        double sum = values[0];
        for (std::size_t k = 0; k < operators.size(); ++k)
            sum = operators[k] == '+' ? sum + values[k + 1] : sum - values[k + 1];
        return sum;
    }

    // The pole at 0 reads as outside the domain.
    static double Logarithm(double v) { return v == 0.0 ? std::nan("") : std::log(v); }
    static double DecimalLogarithm(double v) { return v == 0.0 ? std::nan("") : std::log10(v); }

    struct Function
    {
        const char* head;
        double (*apply)(double);
    };
    static constexpr Function kFunctions[] = {
        {"asn(", [](double v) { return std::asin(v); }},        {"arcoseno(", [](double v) { return std::asin(v); }},
        {"acs(", [](double v) { return std::acos(v); }},        {"arcocoseno(", [](double v) { return std::acos(v); }},
        {"atn(", [](double v) { return std::atan(v); }},        {"arcotangente(", [](double v) { return std::atan(v); }},
        {"cos(", [](double v) { return std::cos(v); }},         {"coseno(", [](double v) { return std::cos(v); }},
        {"sin(", [](double v) { return std::sin(v); }},         {"sen(", [](double v) { return std::sin(v); }},
        {"seno(", [](double v) { return std::sin(v); }},        {"tan(", [](double v) { return std::tan(v); }},
        {"tangente(", [](double v) { return std::tan(v); }},    {"exp(", [](double v) { return std::exp(v); }},
        {"exponencial(", [](double v) { return std::exp(v); }}, {"abs(", [](double v) { return std::fabs(v); }},
        {"sinh(", [](double v) { return std::sinh(v); }},       {"cosh(", [](double v) { return std::cosh(v); }},
        {"tanh(", [](double v) { return std::tanh(v); }},       {"sqrt(", [](double v) { return std::sqrt(v); }},
        {"raiz(", [](double v) { return std::sqrt(v); }},       {"ln(", Logarithm},
        {"log(", Logarithm},                                    {"log10(", DecimalLogarithm},
    };

    struct Constant
    {
        const char* name;
        double value;
    };
    static constexpr Constant kConstants[] = {{"pi", 0x1.921fb54442d18p+1}, {"e", 0x1.5bf0a8b145769p+1}};

    const char* m_at;
    double m_x;
    double m_y;
    bool m_sound = true;
    bool m_dividedByZero = false;
};
