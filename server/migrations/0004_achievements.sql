-- A player's progress on an achievement: state 0 hidden, 1 revealed, 2 unlocked (for good).
CREATE TABLE achievements (
    player_id      bigint   NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
    achievement_id text     NOT NULL,
    state          smallint NOT NULL CHECK (state BETWEEN 0 AND 2),
    steps          integer  NOT NULL CHECK (steps >= 0),
    modified_ms    bigint   NOT NULL,
    unlocked_ms    bigint   NOT NULL,
    PRIMARY KEY (player_id, achievement_id)
);
