#pragma once
#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Text;
} // namespace engine

/// One skin tile of the customisation screen: selecting it equips an unlocked skin, previews a locked one on
/// the menu robot, and unlocks (and equips) a locked one on the second selection in a row when the upgrade
/// points suffice. Its lock overlay follows PlayerData::onDataChanged.
class SkinInfoPanel : public engine::Component {
  public:
    /// The seven skins; the skin index of the save record and of the skin tables.
    enum class TextureId : int { Yellow = 0, Blue = 1, Green = 2, Abstract = 3, Camo = 4, Frosty = 5, MoltenCore = 6 };

    /// How many times in a row the current tile has been selected; shared by every tile, reset when a tile's
    /// button loses the interface selection.
    static int selectCount;

    /// The tile's button (not owned).
    engine::Button* skinButton = nullptr;
    /// The skin this tile stands for.
    TextureId textureId = TextureId::Yellow;
    /// Shown while the skin is locked (not owned).
    engine::GameObject* lockedPanel = nullptr;
    /// Click sound (not owned; may be null).
    engine::AudioSource* selectionAudio = nullptr;
    /// Result panel and its text (not owned).
    engine::GameObject* upgradePanel = nullptr;
    engine::Text* upgradePanelText = nullptr;

    /// Counts the selection, tries to equip or unlock, shows the result for 1.5 seconds and clicks.
    void TrySelectSkin();
    /// Shows the lock overlay exactly while the skin is locked.
    void UpdateUI();

    /// Binds the button, puts a SelectHandler on its object, redraws, then follows onDataChanged.
    void OnFirstFrame() override;
    /// Leaving the screen ends the notice's routine; the notice goes with it instead of waiting there.
    void OnDisable() override;
    /// Stops following onDataChanged.
    void OnDestroy() override;

  private:
    static engine::StaticReset staticReset;
};
