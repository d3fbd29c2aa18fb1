#pragma once
#include <span>

#include "content/menu/MenuContext.h"
#include "content/ui/UiBinding.h"

namespace engine {
class Button;
class Transform;
} // namespace engine
class RatingPanel;

namespace content {

/// The store-rating prompt over the menu: its object is active when the menu loads and decides on its first
/// frame whether it stays up.
struct RatingPrompt {
    RatingPanel* panel = nullptr;
    engine::Button* rateButton = nullptr;
    engine::Button* laterButton = nullptr;

    /// Builds the prompt under parent from its layout, rating.json.
    static RatingPrompt Build(MenuContext& context, engine::Transform& parent);
    /// The elements of rating.json the code binds to.
    static std::span<const UiBinding> Bindings();
};

} // namespace content
