-- Device accounts and their session tokens. Only hashes of secrets and tokens are kept.
CREATE TABLE accounts (
    player_id   bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    device_id   text   NOT NULL UNIQUE,
    secret_salt bytea  NOT NULL,
    secret_hash bytea  NOT NULL,
    name        text   NOT NULL,
    created_ms  bigint NOT NULL
);

CREATE TABLE sessions (
    token_hash bytea  PRIMARY KEY,
    player_id  bigint NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
    expires_ms bigint NOT NULL
);
-- The sweep of expired sessions reads them by expiry.
CREATE INDEX sessions_by_expiry ON sessions (expires_ms);
