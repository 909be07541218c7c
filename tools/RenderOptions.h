#pragma once
// The command line of quelt-render: options, their checks and how they override a file's settings.

#include <QString>
#include <QStringList>
#include <optional>

#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"

struct RenderOptions
{
    bool help = false;
    QString equationFile; // empty when none is given
    std::optional<QString> formula;
    std::optional<int> rotation;
    std::optional<int> inclination;
    std::optional<bool> hidden;
    std::optional<bool> levelColour;
    std::optional<COLORREF> background;
    std::optional<COLORREF> lineColour;
    LabelCorner labelCorner = LabelCorner::BottomRight;
    int width = 800;
    int height = 600;
    QString output;   // empty when -o is not given
    QString saveFile; // empty when --save is not given
};

// arguments exclude the program's name. On a bad command line returns false with a Spanish message.
bool ParseRenderOptions(const QStringList& arguments, RenderOptions& options, QString& error);

// Lays the options given over settings. Fails, with a message, on a formula of more than 90 characters.
bool ApplyRenderOptions(const RenderOptions& options, PlotSettings& settings, QString& error);
