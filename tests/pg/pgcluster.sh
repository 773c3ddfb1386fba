#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster on a loopback port for the tests.
#   pgcluster.sh start DIR   creates the cluster in DIR, starts it, creates the
#                            database "kvtest" and prints the connection settings
#                            (host=... port=... user=... dbname=...) on stdout
#   pgcluster.sh stop DIR    stops it and removes DIR
# As root the server runs as the "postgres" user, since initdb refuses root.
set -euo pipefail

cmd=${1:?start or stop}
dir=${2:?cluster directory}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1 || true)
if [[ -z "$bindir" || ! -x "$bindir/initdb" ]]; then
  echo "pgcluster: no PostgreSQL server found under /usr/lib/postgresql" >&2
  exit 1
fi

as_owner() {
  if [[ $(id -u) == 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case $cmd in
start)
  mkdir -p "$dir"
  [[ $(id -u) == 0 ]] && chown postgres: "$dir"
  as_owner "$bindir/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  # The first free port from 55432 on; "free" means nothing answers on it.
  port=55432
  while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null ||
    { cat "$dir/server.log" >&2; exit 1; }
  as_owner "$bindir/createdb" -h 127.0.0.1 -p "$port" -U postgres kvtest
  echo "host=127.0.0.1 port=$port user=postgres dbname=kvtest"
  ;;
stop)
  if [[ -d "$dir/data" ]]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "pgcluster: unknown command $cmd" >&2
  exit 2
  ;;
esac
