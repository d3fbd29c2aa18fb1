/*
 * Builds the interface that the level modes share and connects it to the level manager. Build
 * creates the canvas, panels, texts and buttons under the given root, attaches the button
 * listeners and returns a plain set of pointers. ApplyTo then copies the pointers the manager
 * needs, so it has to be called after Build. The structure owns none of the objects; they belong
 * to the tree under the root. The pause panel is not passed on, as the listeners made here switch
 * it themselves.
 */
#include "content/levels/LevelInterface.h"

#include "content/visuals/VisualKit.h"

#include <string>

#include "content/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelManagerBase.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;

// Full-screen panels use this shade; its alpha of 0.82 leaves the arena faintly visible behind
// them.
const Vec4 SHADE{0.03f, 0.04f, 0.07f, 0.82f};
const Vec4 FRAME{0.1f, 0.12f, 0.17f, 0.9f};
const Vec4 ACCENT{0.18f, 0.85f, 0.95f, 1.0f};
const Vec4 BUTTON{0.16f, 0.55f, 0.75f, 0.95f};
const Vec4 WARN{0.85f, 0.35f, 0.2f, 0.95f};
const Vec4 GOLD{1.0f, 0.8f, 0.2f, 1.0f};

// Makes a frame with a fill inside and returns the fill, since that is the part whose amount
// changes. The frame is 12 units larger in both directions: a 600 by 26 bar gets a 612 by 38
// frame, a border of 6 on each side.
engine::Image& Bar(engine::Transform& parent, const std::string& name, const Vec4& colour, const Vec2& size,
                   const Vec2& position) {
    engine::Image& frame = UiFactory::MakeImage(parent, name + " Frame", FRAME, size + Vec2(12.0f), position);
    engine::Image& fill = UiFactory::MakeImage(frame.transform(), name, colour, size);
    // The fill amount only has an effect on an image of the Filled type. Starting at 0, the bar
    // looks empty until its owner sets a value.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::Image::FillOrigin::Left);
    fill.SetFillAmount(0.0f);
    return fill;
}

} // namespace

// A width of 0 or less asks for a panel that covers its parent, in which case the height is
// ignored as well.
engine::GameObject& LevelInterface::Panel(engine::Transform& parent, std::string_view name, const Vec4& colour,
                                          const Vec2& size, const Vec2& position, bool active) {
    engine::Image& image = UiFactory::MakeImage(parent, std::string(name), colour, size, position);
    if (size.x <= 0.0f) image.rectTransform()->StretchToParent();
    // An inactive panel can still be given children and listeners, which is how Build fills the
    // hidden ones.
    image.gameObject().SetActive(active);
    return image.gameObject();
}

// The factory takes colour before box and position, while this helper puts it last so that the
// header can give it a default.
engine::Text& LevelInterface::Label(engine::Transform& parent, std::string_view name, std::string_view text, float size,
                                    const Vec2& box, const Vec2& position, const Vec4& colour) {
    return UiFactory::MakeText(parent, std::string(name), text, size, colour, box, position);
}

// Buttons share one size of 340 by 96, and the positions in Build are spaced for it. A button that
// needs another size is resized after it is made.
engine::Button& LevelInterface::MakeButton(engine::Transform& parent, std::string_view name, std::string_view label,
                                           const Vec2& position, const Vec4& colour) {
    return UiFactory::MakeButton(parent, std::string(name), label, Vec2(340.0f, 96.0f), position, colour);
}

// The listeners keep the manager's address, so the manager must live as long as the buttons do.
LevelInterface LevelInterface::Build(engine::GameObject& root, LevelManagerBase& manager, bool xpOnVictory) {
    LevelInterface ui;
    engine::Engine& world = root.engine();
    ui.canvas = &UiFactory::MakeCanvas(world, "Level Interface", 2);
    ui.canvas->transform().SetParent(&root.transform(), false);
    engine::Transform& top = ui.canvas->transform();
    // The enemies' health bars come first so that every panel draws over them.
    VisualKit::AddHealthBarsCanvas(ui.canvas->gameObject());

    // In play: the share of living enemies, and the pause button.
    ui.mainOptionsUI = &Panel(top, "Main Options", Vec4(0.0f), Vec2(0.0f), Vec2(0.0f), true);
    // The panel is fully transparent and stretched over the canvas: it only groups the in-play
    // pieces so that they can be shown and hidden together.
    engine::Transform& play = ui.mainOptionsUI->transform();
    // Positions count from the middle of the 1920 by 1080 reference, so y = 490 puts the bar 50
    // units below the top edge.
    ui.zombieHealthBarImage = &Bar(play, "Enemy Bar", Vec4(1.0f), Vec2(600.0f, 26.0f), Vec2(0.0f, 490.0f));
    ui.zombieHealthText = &Label(play, "Enemy Text", "0 | 0", 34.0f, Vec2(400.0f, 50.0f), Vec2(0.0f, 445.0f));
    engine::Button& pause = MakeButton(play, "Pause Button", "II", Vec2(860.0f, 470.0f), FRAME);
    // Replaces the common button size with a square, which at x = 860 ends at 915 and so stays
    // inside the right edge at 960.
    pause.gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta(Vec2(110.0f, 110.0f));

    ui.pausePanel = &Panel(top, "Pause Panel", SHADE, Vec2(0.0f), Vec2(0.0f), false);
    engine::Transform& paused = ui.pausePanel->transform();
    Label(paused, "Paused", "PAUSED", 110.0f, Vec2(900.0f, 160.0f), Vec2(0.0f, 220.0f), ACCENT);
    // The three buttons step down by 120 units from y = 40 to -200; at a height of 96 that leaves
    // gaps of 24.
    engine::Button& resume = MakeButton(paused, "Continue Button", "CONTINUE", Vec2(0.0f, 40.0f), BUTTON);
    engine::Button& restartPaused = MakeButton(paused, "Restart Button", "RESTART", Vec2(0.0f, -80.0f), BUTTON);
    engine::Button& menuPaused = MakeButton(paused, "Menu Button", "MAIN MENU", Vec2(0.0f, -200.0f), WARN);
    // Copies of the two pointers for the listeners, which outlive this function. Capturing ui by
    // reference would leave them with a dangling local.
    engine::GameObject* pausePanel = ui.pausePanel;
    LevelManagerBase* level = &manager;
    // The panel is shown and hidden only by this listener and the next. A pause started from
    // elsewhere through the manager would not bring it up.
    pause.onClick.AddListener([level, pausePanel] {
        level->Pause();
        pausePanel->SetActive(true);
    });
    resume.onClick.AddListener([level, pausePanel] {
        pausePanel->SetActive(false);
        level->Continue();
    });
    // Restart and main menu go straight to the manager's own methods and do not touch the pause
    // panel.
    restartPaused.onClick.AddListener<&LevelManagerBase::RestartLevel>(level);
    menuPaused.onClick.AddListener<&LevelManagerBase::LoadMainMenu>(level);

    // The count-down.
    ui.startGamePanel = &Panel(top, "Start Game Panel", Vec4(0.0f, 0.0f, 0.0f, 0.25f), Vec2(0.0f), Vec2(0.0f), false);
    Label(ui.startGamePanel->transform(), "Get Ready", "GET READY", 70.0f, Vec2(900.0f, 100.0f), Vec2(0.0f, 140.0f), ACCENT);
    // The "3" is only the starting text. The manager receives this label through ApplyTo and can
    // write the remaining time into it.
    ui.countdownText = &Label(ui.startGamePanel->transform(), "Countdown", "3", 220.0f, Vec2(400.0f, 260.0f),
                              Vec2(0.0f, -40.0f), GOLD);

    // The two endings, each with restart and main menu.
    auto ending = [&](const char* name, const char* title, const Vec4& colour) -> engine::GameObject& {
        // Both endings start hidden, and the manager gets their pointers to show the right one.
        engine::GameObject& panel = Panel(top, name, SHADE, Vec2(0.0f), Vec2(0.0f), false);
        Label(panel.transform(), "Title", title, 100.0f, Vec2(1400.0f, 140.0f), Vec2(0.0f, 400.0f), colour);
        // Restart stands 380 units left of the menu button, leaving a gap of 40. The matching
        // place on the right, at x = 380, stays free here.
        MakeButton(panel.transform(), "Restart Button", "RESTART", Vec2(-380.0f, -440.0f), BUTTON)
            .onClick.AddListener<&LevelManagerBase::RestartLevel>(level);
        MakeButton(panel.transform(), "Menu Button", "MAIN MENU", Vec2(0.0f, -440.0f), WARN)
            .onClick.AddListener<&LevelManagerBase::LoadMainMenu>(level);
        return panel;
    };
    ui.victoryOptionsUI = &ending("Victory Options", "LEVEL CLEARED", GOLD);
    ui.gameOverOptionsUI = &ending("Game Over Options", "ROBOT SCRAPPED", WARN);

    // As a child of one ending, the XP panel appears together with it, which is why it can be
    // active from the start.
    engine::Transform& xpParent = (xpOnVictory ? ui.victoryOptionsUI : ui.gameOverOptionsUI)->transform();
    ui.xpPanel = &Panel(xpParent, "XP Panel", Vec4(0.0f), Vec2(900.0f, 200.0f), Vec2(0.0f, -250.0f), true);
    engine::Transform& xp = ui.xpPanel->transform();
    Label(xp, "XP Label", "XP", 40.0f, Vec2(120.0f, 50.0f), Vec2(-470.0f, 40.0f), ACCENT);
    ui.xpBar = &Bar(xp, "XP Bar", ACCENT, Vec2(760.0f, 30.0f), Vec2(20.0f, 40.0f));
    ui.xpText = &Label(xp, "XP Text", "0 | 0", 34.0f, Vec2(500.0f, 50.0f), Vec2(20.0f, -10.0f));
    ui.upgradesAvailableText = &Label(xp, "Upgrades Text", "0", 34.0f, Vec2(300.0f, 50.0f), Vec2(420.0f, -10.0f), GOLD);
    // The lower edge of this button lies at -250 - 80 - 48 = -378 on the end panel, just above the
    // row of buttons whose top is at -440 + 48 = -392. Moving either one can make them overlap.
    ui.tripleXpButton = &MakeButton(xp, "Triple XP Button", "TRIPLE XP", Vec2(0.0f, -80.0f), GOLD);
    // Hidden until the offer applies; the manager holds the pointer it needs to bring it up.
    ui.tripleXpButton->gameObject().SetActive(false);
    return ui;
}

// Overwrites whatever the manager held before. On a LevelInterface that did not come from Build
// this hands over null pointers.
void LevelInterface::ApplyTo(LevelManagerBase& manager) const {
    manager.startGamePanel = startGamePanel;
    manager.countdownText = countdownText;
    manager.mainOptionsUI = mainOptionsUI;
    manager.victoryOptionsUI = victoryOptionsUI;
    manager.gameOverOptionsUI = gameOverOptionsUI;
    manager.xpText = xpText;
    manager.upgradesAvailableText = upgradesAvailableText;
    manager.xpBar = xpBar;
    manager.tripleXpButton = tripleXpButton;
    manager.zombieHealthBarImage = zombieHealthBarImage;
    manager.zombieHealthText = zombieHealthText;
    // The colour keys run from red at 0 through yellow at 0.5 to green at 1, and the single alpha
    // key keeps the bar opaque along the whole range.
    manager.zombieHealthGradient = engine::Gradient({{engine::Vec3(0.95f, 0.25f, 0.2f), 0.0f},
                                                     {engine::Vec3(1.0f, 0.8f, 0.2f), 0.5f},
                                                     {engine::Vec3(0.3f, 0.9f, 0.35f), 1.0f}},
                                                    {{1.0f, 0.0f}});
}

} // namespace content
