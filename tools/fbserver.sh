# Starts and stops a Firebird server on 127.0.0.1:3050 for the server tests.
# Sourced by test.sh; needs root (package install, running as the firebird user).
fbserver_start() {
  # The server suite must run: a server that does not answer fails it.
  export RAVOMENDA_TEST_SERVER_REQUIRED=1
  local SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  local here; here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q 'install ok installed'; then
    local pw; pw=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 12)
    printf 'firebird3.0-server shared/firebird/enabled boolean true\nfirebird3.0-server shared/firebird/sysdba_password/new_password password %s\n' "$pw" \
      | $SUDO debconf-set-selections
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq firebird3.0-server >/dev/null 2>&1 || true
  fi
  FB_STARTED=""
  if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    if "$here/fbserver-ctl.sh" start; then
      FB_STARTED=1
      # Only a server this run started may be stopped and restarted by the tests.
      export RAVOMENDA_TEST_SERVER_CTL="$here/fbserver-ctl.sh"
    fi
  fi
  export RAVOMENDA_TEST_SERVER_DIR=/var/tmp/ravomenda-server-tests
  $SUDO mkdir -p "$RAVOMENDA_TEST_SERVER_DIR"
  $SUDO chown firebird:firebird "$RAVOMENDA_TEST_SERVER_DIR"
  if [ -r /etc/firebird/3.0/SYSDBA.password ] && (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    export RAVOMENDA_TEST_SERVER=127.0.0.1
    RAVOMENDA_TEST_SERVER_PASSWORD=$($SUDO sh -c '. /etc/firebird/3.0/SYSDBA.password; printf %s "$ISC_PASSWORD"')
    export RAVOMENDA_TEST_SERVER_PASSWORD
    fbserver_check_login
  fi
}

# A server that listens but refuses every login fails each server test with
# "Error occurred during login": say why before the tests run.
fbserver_check_login() {
  command -v fbsvcmgr >/dev/null 2>&1 || return 0
  local out
  if out=$(env -u FIREBIRD_LOCK ISC_USER=SYSDBA ISC_PASSWORD="$RAVOMENDA_TEST_SERVER_PASSWORD" \
           fbsvcmgr 127.0.0.1:service_mgr info_server_version 2>&1); then
    return 0
  fi
  {
    echo "fbserver: the Firebird server on 127.0.0.1:3050 refuses the SYSDBA login of /etc/firebird/3.0/SYSDBA.password:"
    echo "  $out"
    local foreign; foreign=$(find /tmp/firebird -mindepth 1 -maxdepth 1 ! -user firebird 2>/dev/null)
    if [ -n "$foreign" ]; then
      echo "  Its lock folder /tmp/firebird holds files the firebird user may not open:"
      echo "$foreign" | sed 's/^/    /'
      if [ -z "${FB_STARTED:-}" ]; then
        echo "  The server was not started by this run: stop it, and the next run hands them to the firebird user."
      fi
    fi
    echo "  The server tests will fail."
  } >&2
  return 0
}

fbserver_stop() {
  local here; here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  [ -n "${FB_STARTED:-}" ] && "$here/fbserver-ctl.sh" stop
  rm -rf /var/tmp/ravomenda-server-tests/server-test-* 2>/dev/null || true
  return 0
}
