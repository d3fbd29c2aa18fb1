/*
 * Copies a colour and font style onto a text, ignoring null.
 */
#include "game/ui/FontMaterial.h"

#include "engine/ui/Text.h"

void FontMaterial::ApplyTo(engine::Text* text) const {
    if (!text) return;
    text->SetColor(color);
    text->SetFontStyle(style);
}
