#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "content/overlays/ServiceOverlaysBuilder.h"
#include "content/ui/UiContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AchievementsOverlay.h"
#include "game/ui/AdvertOverlay.h"
#include "game/ui/LeaderboardOverlay.h"
#include "game/ui/ServiceOverlays.h"
#include "sdk/LocalDatabase.h"
#include "sdk/LocalGameServices.h"
#include "sdk/SqlStatement.h"
#include "tests/game/ui/MenuFixture.h"

namespace overlay_test {

/// The menu world of MenuTest with the service overlays built as the start-up scene builds them, on their
/// own top canvas.
class OverlayTest : public menu_test::MenuTest {
  protected:
    ServicesConfig config;
    /// The game's own theme and layouts, which the overlays are built from.
    std::unique_ptr<content::UiContent> uiData;
    ServiceOverlays* overlays = nullptr;

    void SetUp() override {
        MenuTest::SetUp();
        config = ServicesConfig::FromFile(engine::Paths::GameDataDir() / "services.json");
        uiData = std::make_unique<content::UiContent>(content::UiContent::Load(engine::Paths::GameDataDir()));
        overlays = &content::ServiceOverlaysBuilder::Build(world(), config, *uiData);
        tw.Step();
    }

    LeaderboardOverlay& boards() { return *overlays->leaderboardOverlay; }
    AchievementsOverlay& achievements() { return *overlays->achievementsOverlay; }
    AdvertOverlay& advert() { return *overlays->advertOverlay; }
    sdk::LocalGameServices& games() { return *services->localGameServices(); }

    /// The text of the named element (empty when there is none).
    std::string TextOf(const std::string& name) {
        const engine::GameObject* o = world().Find(name);
        const engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : std::string("<missing " + name + ">");
    }
    /// The text of a child of the named element, found by relative path.
    std::string TextOf(const std::string& name, const std::string& child) {
        const engine::GameObject* o = world().Find(name);
        const engine::Transform* c = o ? o->transform().Find(child) : nullptr;
        const engine::Text* t = c ? c->gameObject().GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : std::string("<missing " + name + "/" + child + ">");
    }
    /// True when the named element is shown.
    bool Shown(const std::string& name) {
        const engine::GameObject* o = world().Find(name);
        return o && o->activeInHierarchy();
    }

    /// Stores a player with a score on a leaderboard, as if posted from another device.
    void StoreScore(const std::string& leaderboardId, const std::string& playerId, const std::string& name,
                    std::int64_t score, std::int64_t timeMs = 1000) {
        sdk::LocalDatabase& db = services->database();
        ASSERT_TRUE(db.Open());
        sdk::SqlStatement player(db, "INSERT OR REPLACE INTO players (player_id, name, created_ms) VALUES (?1, ?2, 0)");
        ASSERT_TRUE(player.Bind(1, playerId).Bind(2, name).Run());
        sdk::SqlStatement put(db,
                              "INSERT OR REPLACE INTO leaderboard_scores (leaderboard_id, player_id, score, time_ms)"
                              " VALUES (?1, ?2, ?3, ?4)");
        ASSERT_TRUE(put.Bind(1, leaderboardId).Bind(2, playerId).Bind(3, score).Bind(4, timeMs).Run());
    }

    /// Posts a score of the signed-in player and waits for the answer.
    void PostScore(GooglePlayManager::LeaderboardReportName board, int score) {
        google->ReportScore(board, score);
        tw.Step(2);
    }

    /// Steps until a request made just before and the services' answers to it have reached the overlays.
    bool Loaded() {
        tw.Step();
        return StepUntil([&] { return !boards().isLoading() && !achievements().isLoading(); }, 2.0f);
    }
};

} // namespace overlay_test
