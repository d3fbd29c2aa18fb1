#include <pqxx/pqxx>

#include "server/Statements.h"
#include "tests/server/ServerFixture.h"

class ServerSchema : public ServerFixture {};

// With sequential scans priced out, a statement still planned with one has no index to use: the hot statements
// (every call's token check, saved games, board pages and ranks) must each have theirs.
TEST_F(ServerSchema, EveryHotStatementIsServedByAnIndex) {
    testkit::Player p = NewPlayer();
    Client().Call("POST", BoardPath() + "/scores", nlohmann::json{{"score", 5}}, p.token);
    pqxx::connection c(Cluster().Url());
    pqxx::work tx(c);
    for (const server::Statement& s : server::Statements::All())
        tx.exec(std::string("PREPARE ") + s.name + " AS " + s.sql);
    tx.exec("SET LOCAL enable_seqscan = off");
    tx.exec("ANALYZE");
    const std::string board = "'" + Board() + "'";
    const std::pair<const char*, std::string> hot[] = {
        {"session_player", "'\\x00'::bytea, 0"},
        {"account_by_device", "'00'"},
        {"save_get", "1, 'PlayerData'"},
        {"board_page", board + ", 10"},
        {"score_entry", board + ", 1"},
        {"achievements_list", "1"},
        {"achievement_get", "1, 'x'"},
    };
    for (const auto& [name, args] : hot) {
        std::string plan;
        for (const pqxx::row& r : tx.exec(std::string("EXPLAIN EXECUTE ") + name + "(" + args + ")"))
            plan += r[0].as<std::string>() + "\n";
        EXPECT_EQ(plan.find("Seq Scan"), std::string::npos) << name << ":\n" << plan;
        EXPECT_NE(plan.find("Index"), std::string::npos) << name << ":\n" << plan;
        // A page is read in board order straight from the index, and a rank counts along that same order: neither
        // sorts nor filters a whole board.
        if (std::string(name) == "board_page" || std::string(name) == "score_entry") {
            // (The page's few rows may be put in order again above the Limit; nothing below it sorts.)
            const std::size_t limit = plan.find("Limit");
            const std::string below = limit == std::string::npos ? plan : plan.substr(limit);
            EXPECT_EQ(below.find("Sort"), std::string::npos) << name << ":\n" << plan;
            EXPECT_NE(plan.find("board_scores_in_rank_order"), std::string::npos) << name << ":\n" << plan;
        }
    }
}
