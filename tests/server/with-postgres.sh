#!/usr/bin/env bash
# Runs a command with TARROWIND_TEST_POSTGRES naming a throw-away PostgreSQL cluster on 127.0.0.1:
# initdb in a temporary folder, a free port, stopped and removed when the command ends. As root the
# cluster runs as the postgres user (PostgreSQL refuses to run as root).
# Usage: tests/server/with-postgres.sh COMMAND [ARGS...]
set -euo pipefail

bindir=${PG_BINDIR:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}
if [ ! -x "$bindir/initdb" ]; then
  echo "with-postgres: no PostgreSQL server binaries (install the postgresql package)" >&2
  exit 1
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  as_owner=(runuser -u postgres --)
fi

workdir=$(mktemp -d /tmp/tarrowind-pg.XXXXXX)
chmod 755 "$workdir"
[ ${#as_owner[@]} -eq 0 ] || chown postgres "$workdir"

cleanup() {
  "${as_owner[@]}" "$bindir/pg_ctl" -D "$workdir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$workdir"
}
trap cleanup EXIT

"${as_owner[@]}" "$bindir/initdb" -D "$workdir/data" -U tarrowind --auth=trust -E UTF8 \
  --no-locale >"$workdir/initdb.log" 2>&1 || { cat "$workdir/initdb.log" >&2; exit 1; }

started=0
for _ in 1 2 3 4 5 6 7 8; do
  port=$(( (RANDOM % 20000) + 30000 ))
  if "${as_owner[@]}" "$bindir/pg_ctl" -D "$workdir/data" -l "$workdir/server.log" -w -t 30 \
       -o "-p $port -c listen_addresses=127.0.0.1 -k $workdir -c fsync=off" start >/dev/null; then
    started=1
    break
  fi
done
if [ "$started" -ne 1 ]; then
  cat "$workdir/server.log" >&2
  echo "with-postgres: the server did not start" >&2
  exit 1
fi

export TARROWIND_TEST_POSTGRES="postgresql://tarrowind@127.0.0.1:$port/postgres"
"$@"
