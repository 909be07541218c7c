#include "res/ViewTexts.h"

#include "res/TextFormat.h"

namespace ViewTexts {

std::string AnglesChanging(int rotation, int inclination)
{
    return FormatText(kAnglesChanging, {std::to_string(rotation), std::to_string(inclination)});
}

} // namespace ViewTexts
