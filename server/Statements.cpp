#include "server/Statements.h"

#include <pqxx/pqxx>

namespace server {

namespace {

// Each call's statements run on their own (every one is atomic by itself), so a call costs as few round trips as
// it has statements. The board order everywhere: score descending, then the earlier time the score was reached, then the smaller
// player id; the index board_scores_in_rank_order has exactly this order.
const Statement STATEMENTS[] = {
    // accounts and sessions
    {"account_create",
     "INSERT INTO accounts (device_id, secret_salt, secret_hash, name, created_ms) VALUES ($1, $2, $3, $4, $5)"
     " ON CONFLICT (device_id) DO NOTHING RETURNING player_id"},
    {"account_by_device", "SELECT player_id, secret_salt, secret_hash, name FROM accounts WHERE device_id = $1"},
    {"session_create", "INSERT INTO sessions (token_hash, player_id, expires_ms) VALUES ($1, $2, $3)"},
    {"session_player", "SELECT player_id, expires_ms FROM sessions WHERE token_hash = $1 AND expires_ms > $2"},
    {"session_sweep", "DELETE FROM sessions WHERE expires_ms <= $1"},

    // saved games
    {"save_get",
     "SELECT version, data, description, modified_ms, played_ms FROM saved_games WHERE player_id = $1 AND name = $2"},
    {"save_insert",
     "INSERT INTO saved_games (player_id, name, version, data, description, modified_ms, played_ms)"
     " VALUES ($1, $2, 1, $3, $4, $5, $6) ON CONFLICT (player_id, name) DO NOTHING RETURNING version"},
    {"save_update",
     "UPDATE saved_games SET version = version + 1, data = $4, description = $5, modified_ms = $6, played_ms = $7"
     " WHERE player_id = $1 AND name = $2 AND version = $3 RETURNING version"},

    // leaderboards
    {"score_post",
     "INSERT INTO board_scores AS b (board_id, player_id, score, reached_ms) VALUES ($1, $2, $3, $4)"
     " ON CONFLICT (board_id, player_id) DO UPDATE SET score = excluded.score, reached_ms = excluded.reached_ms"
     " WHERE excluded.score > b.score"},
    {"score_entry",
     "SELECT s.score, s.reached_ms, a.name,"
     " 1 + (SELECT count(*) FROM board_scores o WHERE o.board_id = s.board_id AND o.score > s.score)"
     "   + (SELECT count(*) FROM board_scores o WHERE o.board_id = s.board_id AND o.score = s.score"
     "      AND (o.reached_ms, o.player_id) < (s.reached_ms, s.player_id)) AS rank"
     " FROM board_scores s JOIN accounts a ON a.player_id = s.player_id"
     " WHERE s.board_id = $1 AND s.player_id = $2"},
    // A page in one statement: the board's total and its top $2 entries (none when the board is empty).
    {"board_page",
     "SELECT t.players, s.player_id, s.name, s.score, s.reached_ms"
     " FROM (SELECT COALESCE((SELECT players FROM board_totals WHERE board_id = $1), 0) AS players) t"
     " LEFT JOIN LATERAL (SELECT b.player_id, a.name, b.score, b.reached_ms FROM board_scores b"
     "   JOIN accounts a ON a.player_id = b.player_id WHERE b.board_id = $1"
     "   ORDER BY b.score DESC, b.reached_ms, b.player_id LIMIT $2) s ON true"
     " ORDER BY s.score DESC, s.reached_ms, s.player_id"},

    // achievements
    {"achievements_list",
     "SELECT achievement_id, state, steps, modified_ms FROM achievements WHERE player_id = $1"},
    {"achievement_get", "SELECT state, steps, modified_ms FROM achievements WHERE player_id = $1 AND achievement_id = $2"},
    // Returns a row only when this call unlocked it: unlocking again changes nothing.
    {"achievement_unlock",
     "INSERT INTO achievements AS a (player_id, achievement_id, state, steps, modified_ms, unlocked_ms)"
     " VALUES ($1, $2, 2, $3, $4, $4) ON CONFLICT (player_id, achievement_id) DO UPDATE"
     " SET state = 2, steps = excluded.steps, modified_ms = excluded.modified_ms, unlocked_ms = excluded.unlocked_ms"
     " WHERE a.state <> 2 RETURNING state"},
    {"achievement_reveal",
     "INSERT INTO achievements AS a (player_id, achievement_id, state, steps, modified_ms, unlocked_ms)"
     " VALUES ($1, $2, 1, 0, $3, 0) ON CONFLICT (player_id, achievement_id) DO UPDATE"
     " SET state = 1, modified_ms = excluded.modified_ms WHERE a.state = 0 RETURNING state"},
    // Steps of an incremental achievement ($3 total): $4 added to the stored steps when $5 is true, else the
    // stored steps raised to $4 (never lowered). Reaching the total unlocks it; an unlocked one is left alone.
    {"achievement_steps",
     "INSERT INTO achievements AS a (player_id, achievement_id, state, steps, modified_ms, unlocked_ms)"
     " VALUES ($1, $2, CASE WHEN LEAST($3::integer, $4::integer) >= $3::integer THEN 2 ELSE 1 END,"
     "         LEAST($3::integer, $4::integer), $6::bigint,"
     "         CASE WHEN LEAST($3::integer, $4::integer) >= $3::integer THEN $6::bigint ELSE 0 END)"
     " ON CONFLICT (player_id, achievement_id) DO UPDATE SET"
     "  steps = LEAST($3::integer, CASE WHEN $5::boolean THEN a.steps + $4::integer"
     "          ELSE GREATEST(a.steps, $4::integer) END),"
     "  state = CASE WHEN LEAST($3::integer, CASE WHEN $5::boolean THEN a.steps + $4::integer"
     "          ELSE GREATEST(a.steps, $4::integer) END) >= $3::integer THEN 2 ELSE GREATEST(a.state, 1) END,"
     "  unlocked_ms = CASE WHEN LEAST($3::integer, CASE WHEN $5::boolean THEN a.steps + $4::integer"
     "          ELSE GREATEST(a.steps, $4::integer) END) >= $3::integer THEN $6::bigint ELSE 0 END,"
     "  modified_ms = $6::bigint"
     " WHERE a.state <> 2 RETURNING state"},

    // analytics: $3 is a JSON array of {"name", "time_ms", "params"} already checked by the server
    {"events_append",
     "INSERT INTO analytics_events (player_id, received_ms, name, time_ms, params)"
     " SELECT $1::bigint, $2::bigint, e.name, e.time_ms, e.params FROM jsonb_to_recordset($3::jsonb)"
     " AS e(name text, time_ms bigint, params jsonb)"},

    // replication
    {"heartbeat_beat", "UPDATE replication_heartbeat SET beat_ms = GREATEST(beat_ms, $1) WHERE id = 1"},
    {"heartbeat_read", "SELECT beat_ms, pg_is_in_recovery() FROM replication_heartbeat WHERE id = 1"},
};

} // namespace

std::span<const Statement> Statements::All() { return STATEMENTS; }

void Statements::PrepareAll(pqxx::connection& connection) {
    for (const Statement& s : STATEMENTS) connection.prepare(s.name, s.sql);
}

} // namespace server
