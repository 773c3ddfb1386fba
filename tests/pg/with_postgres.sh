#!/usr/bin/env bash
# Runs a command (the test suite) with a throwaway PostgreSQL server on a loopback
# port: KV_TEST_PG holds its settings, KV_REQUIRE_PG=1 makes the PostgreSQL tests
# fail rather than skip when the server could not be started. The server and its
# files are removed when the command ends.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d /tmp/kvpg.XXXXXX)
chmod 755 "$dir"
trap '"$here/pgcluster.sh" stop "$dir"' EXIT

export KV_REQUIRE_PG=1
if settings=$("$here/pgcluster.sh" start "$dir"); then
  export KV_TEST_PG="$settings"
  echo "PostgreSQL test server: $settings"
else
  echo "*** PostgreSQL test server could not be started: the PostgreSQL tests will fail ***" >&2
fi
"$@"
