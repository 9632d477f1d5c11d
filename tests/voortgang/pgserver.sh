#!/usr/bin/env bash
# A PostgreSQL server of its own for the class-record tests and the benchmark: a temporary folder
# with the cluster and its Unix socket, no TCP. PostgreSQL refuses to run as root, so under root the
# server runs as `nobody` in a folder that user owns.
#   pgserver.sh start         makes a new cluster, starts it, prints its folder
#   pgserver.sh start DIR     starts the cluster in DIR again (after stop or kill)
#   pgserver.sh stop DIR      stops it (fast shutdown)
#   pgserver.sh kill DIR      SIGKILL to the server and every process of it, as a crash would
#   pgserver.sh pause DIR     SIGSTOP to the server and every process of it: a frozen server
#   pgserver.sh resume DIR    SIGCONT to them again
#   pgserver.sh queue DIR     how many connections wait for the server to take them (accept queue)
#   pgserver.sh remove DIR    stops it when running and removes the folder
#   pgserver.sh conninfo DIR  the libpq connection string for its database "klas"
#   pgserver.sh bouncer DIR   starts PgBouncer in transaction mode in front of it (socket port 6432)
#                             and prints the connection string through it
# Exits 77 when the PostgreSQL server programs are not installed (1 when CI is set).
# PG_MAX_CONNECTIONS: the server's max_connections (100).
set -euo pipefail
# The server user may not enter the caller's folder.
cd /

bindir=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  if [[ -x $d/initdb && -x $d/pg_ctl ]]; then bindir=$d; break; fi
done
if [[ -z $bindir ]]; then
  echo "pgserver.sh: the PostgreSQL server programs are not installed (package postgresql)" >&2
  # Under CI a test without its server fails rather than passing with fewer cases.
  [[ -z ${CI:-} ]] || { echo "pgserver.sh: CI is set, so this is a failure" >&2; exit 1; }
  exit 77
fi

als() {
  if [[ $(id -u) -eq 0 ]]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

# The server and every process of it, by the folder's pid file.
processes() {
  local pid
  pid=$(head -1 "$1/data/postmaster.pid" 2>/dev/null || true)
  [[ -n $pid ]] && echo "$pid" $(pgrep -P "$pid" || true)
  return 0
}

pgctl() { als "$bindir/pg_ctl" -D "$1/data" -l "$1/log" "${@:2}"; }

start() {
  local dir=$1
  # Unix socket only, in the folder itself; small, since a test needs little.
  pgctl "$dir" -w -t 60 -o "-k $dir -c listen_addresses= -c max_connections=${PG_MAX_CONNECTIONS:-100} -c shared_buffers=32MB" start >/dev/null 2>>"$dir/pg_ctl.fout" || { cat "$dir/pg_ctl.fout" "$dir/log" >&2; return 1; }
}

case "${1:-}" in
  start)
    if [[ -n ${2:-} ]]; then
      start "$2"
      exit 0
    fi
    dir=$(mktemp -d /tmp/rekenuil-pg.XXXXXX)
    [[ $(id -u) -eq 0 ]] && chown nobody:nogroup "$dir"
    als "$bindir/initdb" -D "$dir/data" -U rekenuil --auth=trust --no-locale -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    start "$dir"
    als "$bindir/psql" -q -h "$dir" -U rekenuil -d postgres -c "CREATE DATABASE klas" >/dev/null
    echo "$dir"
    ;;
  stop)
    pgctl "$2" -m fast -w stop >/dev/null 2>&1 || true
    ;;
  kill)
    read -r pid children <<<"$(processes "$2")" || true
    if [[ -n ${pid:-} ]]; then
      # shellcheck disable=SC2086
      kill -KILL "$pid" $children 2>/dev/null || true
      while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    fi
    ;;
  pause | resume)
    # shellcheck disable=SC2046
    kill "-$([[ $1 == pause ]] && echo STOP || echo CONT)" $(processes "$2") 2>/dev/null || true
    ;;
  queue)
    ss -xlnH src "$2/.s.PGSQL.5432" | awk '{print $3; exit}'
    ;;
  remove)
    [[ -d ${2:-} && $2 == /tmp/rekenuil-pg.* ]] || { echo "pgserver.sh: not a server folder: ${2:-}" >&2; exit 2; }
    if [[ -s $2/bouncer.pid ]]; then kill "$(cat "$2/bouncer.pid")" 2>/dev/null || true; fi
    kill -CONT $(processes "$2") 2>/dev/null || true # a frozen server would never stop
    pgctl "$2" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf -- "$2"
    ;;
  conninfo)
    echo "host=$2 dbname=klas user=rekenuil"
    ;;
  bouncer)
    # A school's pooler: every transaction may get another server connection, so nothing may be
    # kept on a session. At most BOUNCER_POOL server connections per database, however many clients.
    bouncer=$(command -v pgbouncer || echo /usr/sbin/pgbouncer)
    if [[ ! -x $bouncer ]]; then
      echo "pgserver.sh: PgBouncer is not installed (package pgbouncer)" >&2
      [[ -z ${CI:-} ]] || { echo "pgserver.sh: CI is set, so this is a failure" >&2; exit 1; }
      exit 77
    fi
    echo '"rekenuil" ""' >"$2/bouncer.users"
    printf '%s\n' "[databases]" "* = host=$2 port=5432" "[pgbouncer]" "unix_socket_dir = $2" "listen_port = 6432" \
      "auth_type = trust" "auth_file = $2/bouncer.users" "pool_mode = transaction" \
      "max_client_conn = ${BOUNCER_CLIENTS:-2000}" "default_pool_size = ${BOUNCER_POOL:-20}" "server_reset_query =" \
      "logfile = $2/bouncer.log" "pidfile = $2/bouncer.pid" >"$2/bouncer.ini"
    [[ $(id -u) -eq 0 ]] && chown nobody:nogroup "$2/bouncer.users" "$2/bouncer.ini"
    als "$bouncer" -d -q "$2/bouncer.ini" || { cat "$2/bouncer.log" >&2 2>/dev/null; exit 1; }
    for _ in $(seq 100); do [[ -S $2/.s.PGSQL.6432 ]] && break; sleep 0.05; done
    echo "host=$2 port=6432 dbname=klas user=rekenuil"
    ;;
  *)
    echo "usage: pgserver.sh start [DIR] | stop DIR | kill DIR | pause DIR | resume DIR | queue DIR | remove DIR | conninfo DIR | bouncer DIR" >&2
    exit 2
    ;;
esac
