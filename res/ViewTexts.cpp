#include "res/ViewTexts.h"

namespace ViewTexts {

std::string AnglesChanging(int rotation, int inclination)
{
    std::string text = kAnglesChanging;
    const struct
    {
        const char* marker;
        int value;
    } fields[] = {{"%1", rotation}, {"%2", inclination}};
    for (const auto& field : fields) {
        const std::string::size_type at = text.find(field.marker);
        if (at != std::string::npos)
            text.replace(at, 2, std::to_string(field.value));
    }
    return text;
}

} // namespace ViewTexts
