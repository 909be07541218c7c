/*
 * Checks how AcceptPlotSettings treats the parameters in a plot's settings. Each test builds
 * settings from a formula and a parameter set and hands them over with a request and a message. A
 * refusal must return false, fill in the message and leave the request alone. An acceptance must
 * put the normalised formula and the parameters into the request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "plot/PlotRequest.h"

namespace {

PlotSettings WithParameters(const char* formula, PlotParameters parameters)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.parameters = parameters;
    return settings;
}

PlotParameters One(PlotParameter parameter)
{
    PlotParameters parameters;
    parameters.count = 1;
    parameters.entries[0] = parameter;
    return parameters;
}

// Parameters that break a limit make no request, and the message names the parameter and the limit.
TEST(PlotParameterRequest, BrokenParametersAreRefusedWithTheirMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PlotParameters repeated = One({'a', 1, -5, 5});
    repeated.count = 2;
    repeated.entries[1] = {'a', 0, -1, 1};
    PlotParameters tooMany;
    tooMany.count = 5;
    // The message shows which check comes first where a row breaks two. In {'a', 1, 5, 5} the
    // value 1 also lies outside 5..5, yet the message expected is the one about maximum and
    // minimum.
    struct Case
    {
        PlotParameters parameters;
        const char* message;
    } const cases[] = {
        {tooMany, "Parámetros: como mucho 4 parámetros."},
        {One({'x', 1, -5, 5}), "Parámetros: el nombre del parámetro 1 debe ser una sola letra, que no sea x, y ni e."},
        {One({'e', 1, -5, 5}), "Parámetros: el nombre del parámetro 1 debe ser una sola letra, que no sea x, y ni e."},
        {repeated, "Parámetros: la letra «a» ya es la de otro parámetro."},
        {One({'a', 1, -2e9, 5}), "Parámetros: el mínimo de «a» debe ser un número entre -1000000 y 1000000."},
        {One({'a', 1, -5, nan}), "Parámetros: el máximo de «a» debe ser un número entre -1000000 y 1000000."},
        {One({'a', nan, -5, 5}), "Parámetros: el valor de «a» debe ser un número entre -1000000 y 1000000."},
        {One({'a', 1, 5, 5}), "Parámetros: el máximo de «a» debe ser mayor que su mínimo."},
        {One({'a', 6, -5, 5}), "Parámetros: el valor de «a» debe estar entre su mínimo y su máximo."},
    };
    for (const Case& c : cases) {
        PlotRequest request;
        // A marker value: a refusal that had already copied the settings would overwrite the 7.
        request.settings.rotation = 7;
        std::string message;
        EXPECT_FALSE(AcceptPlotSettings(WithParameters("a*x", c.parameters), PlotFrame{}, request, message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(request.settings.rotation, 7) << "the request is left alone";
    }
}

// Declaring b does not admit a, so the first formula is a syntax fault. The capital A of the
// second matches the parameter a because the formula is lowered to "a*x".
TEST(PlotParameterRequest, ALetterIsANameOnlyWhenDeclared)
{
    PlotRequest request;
    std::string message;
    EXPECT_FALSE(AcceptPlotSettings(WithParameters("a*x", One({'b', 1, -5, 5})), PlotFrame{}, request, message));
    EXPECT_EQ(message, "Error de Sintaxis: Mandato Desconocido  Ej: flow(3*4)");
    const PlotSettings declared = WithParameters("A * X", One({'a', 1.5, -2, 2}));
    ASSERT_TRUE(AcceptPlotSettings(declared, PlotFrame{}, request, message));
    EXPECT_STREQ(request.settings.formula, "a*x");
    EXPECT_EQ(request.settings.parameters, declared.parameters);
}

} // namespace
