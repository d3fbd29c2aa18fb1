#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

/// Setters for the interface pieces a scene may lack (a layout without the label, a test without the panel): a
/// null piece is left alone.
namespace optional_ui {

/// Sets the label's text when there is a label.
inline void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

/// Shows or hides the object when there is one.
inline void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

} // namespace optional_ui
