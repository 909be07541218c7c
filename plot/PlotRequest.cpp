#include "plot/PlotRequest.h"

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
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
    const int verdict = CheckFormula(settings.formula);
    if (verdict > 0) {
        message = SyntaxFaultText(verdict);
        return false;
    }
    request.settings = settings;
    SetFormula(request.settings, NormalisedFormula(settings.formula).data());
    request.frame = frame;
    return true;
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
    CEvaluator().Evaluate(normalised.data(), 0.0, 0.0);
    return normalised;
}
