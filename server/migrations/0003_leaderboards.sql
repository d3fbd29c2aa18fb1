-- Each player's best score per board, with the time it was first reached.
CREATE TABLE board_scores (
    board_id   text   NOT NULL,
    player_id  bigint NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
    score      bigint NOT NULL CHECK (score >= 0),
    reached_ms bigint NOT NULL,
    PRIMARY KEY (board_id, player_id)
);
-- Board order: score descending, then the earlier time, then the smaller player id. Pages walk this index and a
-- rank counts the entries before a position in it, so neither touches the rest of the table.
CREATE INDEX board_scores_in_rank_order ON board_scores (board_id, score DESC, reached_ms, player_id);

-- Players per board, kept by the triggers below so that a page's total is one row, not a count of the board.
CREATE TABLE board_totals (
    board_id text   PRIMARY KEY,
    players  bigint NOT NULL
);

CREATE FUNCTION board_totals_count() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO board_totals AS t (board_id, players) VALUES (NEW.board_id, 1)
            ON CONFLICT (board_id) DO UPDATE SET players = t.players + 1;
        RETURN NEW;
    END IF;
    UPDATE board_totals SET players = players - 1 WHERE board_id = OLD.board_id;
    RETURN OLD;
END;
$$;

CREATE TRIGGER board_scores_counted AFTER INSERT OR DELETE ON board_scores
    FOR EACH ROW EXECUTE FUNCTION board_totals_count();
