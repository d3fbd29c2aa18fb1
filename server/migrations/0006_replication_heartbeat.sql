-- Servers write the time here on the primary; a standby's copy of it tells how far the standby lags.
CREATE TABLE replication_heartbeat (
    id      integer PRIMARY KEY CHECK (id = 1),
    beat_ms bigint  NOT NULL
);
INSERT INTO replication_heartbeat (id, beat_ms) VALUES (1, 0);
