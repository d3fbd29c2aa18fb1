-- One row per player and saved-game name; version counts the accepted writes (1 after the first).
CREATE TABLE saved_games (
    player_id   bigint NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
    name        text   NOT NULL,
    version     bigint NOT NULL CHECK (version > 0),
    data        bytea  NOT NULL,
    description text   NOT NULL,
    modified_ms bigint NOT NULL,
    played_ms   bigint NOT NULL,
    PRIMARY KEY (player_id, name)
);
