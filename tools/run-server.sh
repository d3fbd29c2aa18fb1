#!/usr/bin/env bash
# Runs voltrun-server. With VOLTRUN_DATABASE_URL set it uses that database; otherwise it keeps a local
# PostgreSQL cluster in BUILD/server-db (made on first use, reached through a Unix socket in that folder, run as
# "nobody" when we are root since PostgreSQL refuses root), starts it, and stops it again when the server ends.
# Usage: tools/run-server.sh BUILD [server options...]
set -euo pipefail
build=$(cd "$1" && pwd)
shift
server="$build/bin/voltrun-server"

if [ -n "${VOLTRUN_DATABASE_URL:-}" ]; then
  exec "$server" "$@"
fi

bindir=$(pg_config --bindir)
db="$build/server-db"
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  as_pg=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
if [ ! -f "$db/data/PG_VERSION" ]; then
  echo "Making a local database in $db"
  mkdir -p "$db"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$db"
  chmod 700 "$db"
  "${as_pg[@]}" "$bindir/initdb" -D "$db/data" -U voltrun -A trust -E UTF8 --locale=C --no-instructions >"$db/initdb.log"
fi
"${as_pg[@]}" "$bindir/pg_ctl" -D "$db/data" -l "$db/postgres.log" -w -s \
  -o "-c listen_addresses='' -c unix_socket_directories='$db' -c max_connections=300" start
trap '"${as_pg[@]}" "$bindir/pg_ctl" -D "$db/data" -m fast -w -s stop' EXIT
if ! "${as_pg[@]}" "$bindir/psql" -h "$db" -U voltrun -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname = 'voltrun'" | grep -q 1; then
  "${as_pg[@]}" "$bindir/createdb" -h "$db" -U voltrun voltrun
fi
export VOLTRUN_DATABASE_URL="host=$db user=voltrun dbname=voltrun"
"$server" "$@"
