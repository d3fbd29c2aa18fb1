#pragma once

namespace engine {

/// Mixed into a Component that wants to know when its object gains or loses the interface selection
/// (for example a tile that resets a counter when another tile is chosen).
class SelectionListener {
  public:
    virtual ~SelectionListener() = default;
    /// The object became the current selection.
    virtual void OnSelect() {}
    /// The object stopped being the current selection.
    virtual void OnDeselect() {}
};

} // namespace engine
