-- Analytics events as they arrived, append-only: rows are never changed or removed by the server, and the
-- trigger refuses it from anyone else too.
CREATE TABLE analytics_events (
    event_id    bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    player_id   bigint NOT NULL REFERENCES accounts (player_id),
    received_ms bigint NOT NULL,
    name        text   NOT NULL,
    time_ms     bigint NOT NULL,
    params      jsonb  NOT NULL
);
CREATE INDEX analytics_events_by_player ON analytics_events (player_id, event_id);

CREATE FUNCTION analytics_events_append_only() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'analytics_events is append-only';
END;
$$;

CREATE TRIGGER analytics_events_kept BEFORE UPDATE OR DELETE ON analytics_events
    FOR EACH STATEMENT EXECUTE FUNCTION analytics_events_append_only();
