/*
 * Turns plot settings into a request that can be drawn, or into a message naming the first limit
 * they break. AcceptPlotSettings checks the parameters, the formula, the domain and the z range in
 * that order and stops at the first fault; a fault's code then picks a pattern from a message
 * table, which is filled with the limits themselves. The request is written only after the last
 * check, so a refusal leaves it as it was. Nothing is kept between calls.
 */
#include "plot/PlotRequest.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "plot/SampledSurface.h"
#include "res/Messages.h"
#include "res/TextFormat.h"

bool operator==(const PlotRequest& a, const PlotRequest& b)
{
    return a.settings == b.settings && a.frame.labelCorner == b.frame.labelCorner && a.frame.size.cx == b.frame.size.cx
        && a.frame.size.cy == b.frame.size.cy && a.frame.textScale == b.frame.textScale;
}

bool AcceptPlotSettings(const PlotSettings& settings, const PlotFrame& frame, PlotRequest& request,
                        std::string& message)
{
    // The parameters come first because the formula is checked against them: which letters it may
    // use depends on this table.
    const PlotParameterCheck parameters = CheckPlotParameters(settings.parameters);
    if (parameters.fault != PlotParameterFault::None) {
        message = ParameterFaultText(parameters, settings.parameters);
        return false;
    }
    const int verdict = CheckFormula(settings.formula, settings.parameters);
    if (verdict != 0) {
        // An empty formula comes back as kFormulaNotChecked, which is no syntax fault and so has a
        // message of its own.
        message = verdict == kFormulaNotChecked ? Messages::kEmptyFormula : SyntaxFaultText(verdict);
        return false;
    }
    if (settings.domain) {
        const PlotDomainFault fault = CheckPlotDomain(*settings.domain);
        if (fault != PlotDomainFault::None) {
            message = DomainFaultText(fault);
            return false;
        }
    }
    const PlotZRangeFault zFault = CheckPlotZRange(settings.zRange);
    if (zFault != PlotZRangeFault::None) {
        message = ZRangeFaultText(zFault);
        return false;
    }
    request.settings = settings;
    // The copied settings still hold the formula as typed; this replaces it with the normalised
    // text.
    SetFormula(request.settings, NormalisedFormula(settings.formula).data());
    request.frame = frame;
    return true;
}

std::optional<PlotDomain> PictureDomain(const PlotSettings& settings)
{
    // No domain stays no domain only while every height is shown; a given or trimmed z range needs
    // the default one.
    if (settings.domain || settings.zRange.choice == ZRangeChoice::All)
        return settings.domain;
    return DefaultPlotDomain();
}

std::string DomainLimitText(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(9) << value;
    // The fixed nine decimals are cut back to those needed: 0.500000000 becomes 0.5, and
    // 1000.000000000 becomes 1000. and then 1000. The point stops the stripping before it reaches
    // the zeros of the whole part.
    std::string text = out.str();
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string DomainFaultText(PlotDomainFault fault)
{
    const int index = static_cast<int>(fault);
    // The fault's number indexes the message table, so None and any value past the table's end
    // leave here with an empty text.
    if (index <= 0 || index >= Messages::kDomainFaultCount)
        return std::string();
    const char* pattern = Messages::kDomainFaults[index];
    switch (fault) {
    case PlotDomainFault::XFromRange:
    case PlotDomainFault::XToRange:
    case PlotDomainFault::YFromRange:
    case PlotDomainFault::YToRange:
        return FormatText(pattern, {DomainLimitText(-kDomainBoundLimit), DomainLimitText(kDomainBoundLimit)});
    case PlotDomainFault::XSpan:
    case PlotDomainFault::YSpan:
        return FormatText(pattern, {DomainLimitText(kDomainMinSpanFraction)});
    case PlotDomainFault::Cols:
    case PlotDomainFault::Rows:
        return FormatText(pattern, {std::to_string(kMeshPointsMin), std::to_string(kMeshPointsMax)});
    case PlotDomainFault::None:
        break;
    }
    return std::string();
}

std::string ParameterFaultText(const PlotParameterCheck& check, const PlotParameters& parameters)
{
    const int index = static_cast<int>(check.fault);
    if (index <= 0 || index >= Messages::kParameterFaultCount)
        return std::string();
    // Too many parameters is a fault of the whole table, with no row or letter to name.
    if (check.fault == PlotParameterFault::Count)
        return FormatText(Messages::kParameterFaults[index], {std::to_string(kMaxParameters)});
    // The row is tested before its letter is read, so an index outside the table prints a question
    // mark. Rows are counted from 1 in the message: index 0 is row 1.
    const bool inTable = check.index >= 0 && check.index < kMaxParameters;
    const char letter = inTable ? parameters.entries[check.index].letter : '?';
    return FormatText(Messages::kParameterFaults[index],
                      {std::to_string(check.index + 1), std::string(1, letter),
                       DomainLimitText(-kDomainBoundLimit), DomainLimitText(kDomainBoundLimit)});
}

std::string ZRangeFaultText(PlotZRangeFault fault)
{
    const int index = static_cast<int>(fault);
    if (index <= 0 || index >= Messages::kZRangeFaultCount)
        return std::string();
    return FormatText(Messages::kZRangeFaults[index],
                      {DomainLimitText(-kDomainBoundLimit), DomainLimitText(kDomainBoundLimit)});
}

std::string SyntaxFaultText(int verdict)
{
    if (verdict <= 0)
        return std::string();
    return FormatText(Messages::SyntaxErrorMessage(verdict), {std::to_string(kMaxFormulaChars)});
}

FormulaText NormalisedFormula(std::string_view formula)
{
    FormulaText normalised = ToFormula(formula);
    // Evaluate rewrites the buffer in place as it compiles; that is the result wanted here, and
    // the value at (0, 0) is dropped.
    CEvaluator().Evaluate(normalised.data(), 0.0, 0.0);
    return normalised;
}
