// Achievements: a player's progress on each of the game's achievements. Unlocking is for good and idempotent.
#include <cmath>
#include <pqxx/pqxx>

#include "server/Api.h"
#include "server/ApiSupport.h"
#include "server/Database.h"

namespace server {

namespace {

// These numbers are compared with the state column read from the database, so changing one would
// give stored rows another meaning.
constexpr int HIDDEN = 0;
constexpr int REVEALED = 1;
constexpr int UNLOCKED = 2;

const char* StateName(int state) {
    // A state other than these three is shown as "hidden".
    return state == UNLOCKED ? "unlocked" : state == REVEALED ? "revealed" : "hidden";
}

} // namespace

// The catalogue decides what is listed and in which order. A player with no rows still gets every
// achievement, and a row whose id is not in the catalogue is left out.
ApiResponse Api::ListAchievements(std::int64_t player) {
    const pqxx::result rows = database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return tx.exec_prepared("achievements_list", player);
    });
    nlohmann::json list = nlohmann::json::array();
    for (const sdk::AchievementDefinition& d : catalogue_.achievements) {
        // This starting state, with zero steps and time, stands unless a stored row for the
        // achievement replaces it below.
        int state = d.initiallyHidden ? HIDDEN : REVEALED;
        std::int64_t steps = 0, modified = 0;
        for (const pqxx::row& r : rows)
            if (r[0].as<std::string>() == d.id) {
                state = r[1].as<int>();
                steps = r[2].as<std::int64_t>();
                modified = r[3].as<std::int64_t>();
            }
        list.push_back({{"id", d.id}, {"state", StateName(state)}, {"currentSteps", steps}, {"totalSteps", d.totalSteps},
                        {"lastUpdatedMs", modified}});
    }
    return ApiResponse{200, nlohmann::json{{"achievements", std::move(list)}}.dump(), {}};
}

// Works in two stages: the operation is first checked and reduced to a change and a step count,
// then one statement applies it. Bad input therefore never reaches the database.
ApiResponse Api::ChangeAchievement(std::int64_t player, const std::string& id, const nlohmann::json& body) {
    const sdk::AchievementDefinition* d = catalogue_.Achievement(id);
    if (!d) throw ApiError(404, "not_found", "no such achievement");
    RequireObject(body);
    const std::string& op = TextField(body, "op", 16);
    // A total of 0 marks an achievement without steps: "increment" is refused for it, and
    // "progress" can only reveal or unlock it.
    const int total = d->totalSteps;

    // What to do: unlock, reveal, or set/add steps of an incremental achievement.
    enum class Change { Unlock, Reveal, AddSteps, SetSteps } change;
    std::int64_t steps = 0;
    if (op == "unlock") {
        change = Change::Unlock;
    } else if (op == "reveal") {
        change = Change::Reveal;
    } else if (op == "increment") {
        if (total == 0) throw BadRequest("this achievement has no steps to increment");
        // The lower bound of 1 means an increment can never take steps away.
        steps = IntField(body, "steps", 1, 1000000000);
        change = Change::AddSteps;
    } else if (op == "progress") {
        const auto it = body.find("percent");
        if (it == body.end()) throw BadRequest("missing field \"percent\"");
        if (!it->is_number()) throw BadRequest("\"percent\" must be a number");
        const double percent = it->get<double>();
        if (!std::isfinite(percent)) throw BadRequest("\"percent\" must be a finite number");
        // As the game's own services do: 100 or more unlocks, 0 or less reveals, between sets the steps.
        if (percent >= 100.0) {
            change = Change::Unlock;
        } else if (percent <= 0.0 || total == 0) {
            // Without steps there is nowhere to keep partial progress, so 50 percent of such an
            // achievement only reveals it.
            change = Change::Reveal;
        } else {
            change = Change::SetSteps;
            // Rounds down so that progress is not overstated: 30 percent of 8 steps is 2.4 and is
            // sent as 2, and 99.9 percent of 10 is sent as 9.
            steps = static_cast<std::int64_t>(std::floor(percent / 100.0 * total));
        }
    } else {
        throw BadRequest("\"op\" must be unlock, reveal, increment or progress");
    }

    const std::int64_t now = NowMs();
    bool newlyUnlocked = false;
    const pqxx::result after = database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        pqxx::result changed;
        switch (change) {
        case Change::Unlock:
            changed = tx.exec_prepared("achievement_unlock", player, id, total, now);
            break;
        case Change::Reveal:
            changed = tx.exec_prepared("achievement_reveal", player, id, now);
            break;
        case Change::AddSteps:
        case Change::SetSteps:
            // One statement serves both kinds of change. The flag tells it whether steps is an
            // amount to add or a count to set.
            changed = tx.exec_prepared("achievement_steps", player, id, total, steps, change == Change::AddSteps, now);
            break;
        }
        // Adding or setting steps can also end in the unlocked state, so the returned state is
        // tested rather than the requested operation. An empty result counts as not newly
        // unlocked.
        newlyUnlocked = !changed.empty() && changed[0][0].as<int>() == UNLOCKED;
        // The change may return no row, so the state for the answer is read separately.
        pqxx::result r = tx.exec_prepared("achievement_get", player, id);
        tx.commit();
        return r;
    });
    // With no stored row the answer falls back to the catalogue's starting state, as
    // ListAchievements does.
    const int state = after.empty() ? (d->initiallyHidden ? HIDDEN : REVEALED) : after[0][0].as<int>();
    const std::int64_t current = after.empty() ? 0 : after[0][1].as<std::int64_t>();
    const nlohmann::json j{{"id", id},           {"state", StateName(state)}, {"currentSteps", current},
                           {"totalSteps", total}, {"newlyUnlocked", newlyUnlocked}};
    return ApiResponse{200, j.dump(), {}};
}

} // namespace server
