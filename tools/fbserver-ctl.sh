#!/usr/bin/env bash
# Starts or stops the test Firebird server (fbguard) by the pid it recorded.
# Usage: fbserver-ctl.sh start|stop
set -u
PIDFILE=/var/tmp/ravomenda-fbguard.pid
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
case "${1:-}" in
  start)
    listening && exit 0
    before=$(pgrep -x fbguard | sort)
    $SUDO su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -forever" || exit 1
    for _ in $(seq 1 50); do listening && break; sleep 0.2; done
    comm -13 <(echo "$before") <(pgrep -x fbguard | sort) > "$PIDFILE"
    listening
    ;;
  stop)
    [ -s "$PIDFILE" ] || exit 0
    for p in $(cat "$PIDFILE"); do $SUDO kill "$p" 2>/dev/null || true; done
    for _ in $(seq 1 50); do listening || break; sleep 0.2; done
    rm -f "$PIDFILE"
    ! listening
    ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
