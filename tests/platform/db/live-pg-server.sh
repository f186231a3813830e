#!/usr/bin/env bash
# A throw-away PostgreSQL server for the live ODBC tests.
#
#   live-pg-server.sh start STATE   new cluster, started on 127.0.0.1 and a free port
#   live-pg-server.sh restart STATE stop and start again on the same port
#   live-pg-server.sh stop STATE    stop it and remove its files
#
# STATE is a folder of the caller's; it receives "port" (the port number) and
# "cluster" (where the cluster lives). The cluster itself lies in a folder of
# its own under the temporary folder, so that the server's user can reach it
# when this runs as root (the server refuses to run as root: it runs as
# "postgres" then). Login is by trust for the user "bayi", on 127.0.0.1 only.
set -euo pipefail

cmd=${1:-}
state=${2:-}
if [ -z "$cmd" ] || [ -z "$state" ]; then
  echo "usage: $0 start|restart|stop STATE" >&2
  exit 2
fi

bindir=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then bindir=$d; break; fi
done
if [ -z "$bindir" ] && command -v initdb >/dev/null; then bindir=$(dirname "$(command -v initdb)"); fi
if [ -z "$bindir" ]; then
  echo "PostgreSQL server programs (initdb, pg_ctl) not found; scripts/install-deps.sh installs them" >&2
  exit 1
fi

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start_on() {  # cluster port
  as_server_user "$bindir/pg_ctl" -D "$1/data" -l "$1/server.log" -w -t 30 \
    -o "-p $2 -k $1 -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=60" \
    start >/dev/null
}

case "$cmd" in
start)
  mkdir -p "$state"
  # A server left behind by a run that was cut short goes first.
  "$0" stop "$state" || true
  cluster=$(mktemp -d "${TMPDIR:-/tmp}/bayi-pg.XXXXXX")
  chmod 700 "$cluster"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$cluster"; fi
  as_server_user "$bindir/initdb" -D "$cluster/data" -U bayi -E UTF8 --locale=C.UTF-8 --auth=trust --no-sync \
    >"$cluster/initdb.log" 2>&1 || { cat "$cluster/initdb.log" >&2; exit 1; }
  # A port is free when the server can listen on it; try a few at random.
  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    if start_on "$cluster" "$port" 2>/dev/null; then
      echo "$port" >"$state/port"
      echo "$cluster" >"$state/cluster"
      exit 0
    fi
  done
  echo "the PostgreSQL server did not start:" >&2
  cat "$cluster/server.log" >&2 || true
  exit 1
  ;;
restart)
  cluster=$(cat "$state/cluster")
  port=$(cat "$state/port")
  as_server_user "$bindir/pg_ctl" -D "$cluster/data" -m fast -w stop >/dev/null
  start_on "$cluster" "$port"
  ;;
stop)
  [ -f "$state/cluster" ] || exit 0
  cluster=$(cat "$state/cluster")
  as_server_user "$bindir/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$cluster" "$state/port" "$state/cluster"
  ;;
*)
  echo "unknown command: $cmd" >&2
  exit 2
  ;;
esac
