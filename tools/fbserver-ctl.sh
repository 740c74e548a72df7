#!/usr/bin/env bash
# Starts or stops the test Firebird server (fbguard) by the pid it recorded.
# Usage: fbserver-ctl.sh start|stop
set -u
PIDFILE=/var/tmp/ravomenda-fbguard.pid
# The server's lock folder (Firebird's default: the server is started
# without FIREBIRD_LOCK, whatever the caller's environment says).
LOCKDIR=/tmp/firebird
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
case "${1:-}" in
  start)
    listening && exit 0
    # An embedded engine run by another user (root) before the server may
    # have left files there that the firebird user cannot open (fb_trace_*):
    # every login would fail. With no server running they are handed over
    # to the firebird user; a process of that user still reaches them.
    $SUDO mkdir -p "$LOCKDIR"
    $SUDO chown firebird:firebird "$LOCKDIR"
    $SUDO chmod 0770 "$LOCKDIR"
    $SUDO find "$LOCKDIR" -mindepth 1 -maxdepth 1 \( ! -user firebird -o ! -perm -0600 \) \
      -exec chown firebird:firebird {} + -exec chmod ug+rw {} + 2>/dev/null
    before=$(pgrep -x fbguard | sort)
    $SUDO env -u FIREBIRD_LOCK su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -forever" || exit 1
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
