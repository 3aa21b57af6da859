# Shared by the load and crash scripts: a throw-away PostgreSQL cluster, durable (fsync and
# synchronous commit on, as a real deployment), in a temporary directory on a free loopback
# port. PostgreSQL refuses to run as root: run by root, the server runs as "postgres".
# Source it; start_pg sets PG_URL (a database "casino"); stop_pg ends the server and removes
# its directory.

pg_bin() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [ -x "$bin/postgres" ] || { echo "PostgreSQL is not installed (./dev installs postgresql-15)" >&2; return 1; }
  echo "$bin"
}

pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

start_pg() {
  local dir bin port
  bin=$(pg_bin)
  # A directory of its own: the server's account must reach it.
  dir=$(mktemp -d /tmp/casino-pg.XXXXXX)
  PG_DIR=$dir PG_BIN=$bin
  [ "$(id -u)" -ne 0 ] || chown postgres "$dir"
  PG_DATA=$dir/data
  pg_as_owner "$bin/initdb" -D "$PG_DATA" -U postgres -A trust -E UTF8 --no-instructions >"$dir/initdb.out" 2>&1 ||
    { cat "$dir/initdb.out" >&2; return 1; }
  port=$(free_port)
  pg_as_owner "$bin/pg_ctl" -D "$PG_DATA" -l "$dir/server.log" -w \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=300 -c shared_buffers=256MB" start >/dev/null
  "$bin/psql" -q -h 127.0.0.1 -p "$port" -U postgres -c "CREATE DATABASE casino" postgres
  PG_URL="postgresql://postgres@127.0.0.1:$port/casino"
}

stop_pg() {
  [ -n "${PG_DATA:-}" ] || return 0
  pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DATA" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$PG_DIR"
  PG_DATA=""
}
