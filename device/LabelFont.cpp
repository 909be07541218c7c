/*
 * Finds a ligature by trying the table in order, the first match winning; next stays untouched
 * when none fits, so the caller's preset stands.
 */
#include "device/LabelFont.h"

const LabelGlyph* LabelLigatureAt(const unsigned char* text, long long length, long long at, long long& next)
{
    for (int l = 0; l < kLabelLigatureCount; ++l) {
        const LabelLigature& ligature = kLabelLigatures[l];
        long long i = at;
        bool matched = true;
        for (int k = 0; matched && ligature.bytes[k] != '\0'; ++k) {
            // Ignorable bytes are skipped only between characters, so next stops right after the
            // last one matched.
            if (k > 0)
                while (i < length && kLabelGlyphs[text[i]].kind == LabelGlyph::kIgnorable)
                    ++i;
            matched = i < length && text[i] == ligature.bytes[k];
            ++i;
        }
        if (matched) {
            next = i;
            return &ligature.glyph;
        }
    }
    return nullptr;
}
