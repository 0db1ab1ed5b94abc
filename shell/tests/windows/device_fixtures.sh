#!/usr/bin/env bash
# Runs the Windows device tests under Wine beside the devices they talk to:
#   device_fixtures.sh <wine-run.sh> <tests.exe> [args...]
# - a private CUPS scheduler (its own socket, CUPS_SERVER) with two raw
#   queues whose jobs, and their titles, land in files; Wine's spooler lists
#   them and prints to them;
# - a pseudo-terminal linked as COM7 of the Wine prefix, with a small helper
#   on a loopback port that writes what the test sends into the scale's side
#   and reports the line settings the port was given.
# A fixture that cannot start here (no root for cupsd) leaves its variable
# unset, and the tests that need it are skipped with the reason.
set -euo pipefail
wine_run="$1"
shift
root="$(cd "$(dirname "$wine_run")/.." && pwd)"
# A prefix of their own: Wine syncs its printer list with the CUPS of each
# process that loads the spooler, so a test of another prefix-mate, started in
# parallel without this private scheduler, would drop its queues.
export KELVARO_WINEPREFIX="${KELVARO_DEVICES_WINEPREFIX:-$root/build-windows/wineprefix-devices}"
prefix="$KELVARO_WINEPREFIX"
work="$(mktemp -d /tmp/kelvaro-windevices.XXXXXX)"
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -f "$prefix/dosdevices/com7"
  rm -rf "$work"
}
trap cleanup EXIT

# The prefix exists before a device is linked into it.
"$wine_run" cmd.exe /c exit 0 >/dev/null 2>&1 || true

# --- CUPS -------------------------------------------------------------------
if [[ $(id -u) -eq 0 && -x /usr/sbin/cupsd && -x /usr/sbin/lpadmin ]]; then
  c="$work/cups"
  mkdir -p "$c"/{spool,tmp,cache,state,log,ppd,bin/backend,out}
  chmod 1777 "$c/tmp" "$c/out"
  for f in /usr/lib/cups/*; do [[ $(basename "$f") == backend ]] || ln -s "$f" "$c/bin/"; done
  cat > "$c/bin/backend/kelvarotest" <<'SH'
#!/bin/sh
# Writes the job to the path of its device URI, and its title beside it.
if [ $# -eq 0 ]; then echo 'direct kelvarotest "Unknown" "Test"'; exit 0; fi
out="${DEVICE_URI#kelvarotest:}"
printf '%s' "$3" > "$out.title"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out"
SH
  chmod 700 "$c/bin/backend/kelvarotest"
  cat > "$c/cupsd.conf" <<CONF
Listen $c/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "$c/cups-files.conf" <<CONF
ServerRoot $c
RequestRoot $c/spool
TempDir $c/tmp
CacheDir $c/cache
StateDir $c/state
ServerBin $c/bin
DataDir /usr/share/cups
AccessLog $c/log/access_log
ErrorLog $c/log/error_log
PageLog $c/log/page_log
User lp
Group lp
SystemGroup root
CONF
  /usr/sbin/cupsd -f -c "$c/cupsd.conf" -s "$c/cups-files.conf" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -S $c/cups.sock ]] && break; sleep 0.1; done
  export CUPS_SERVER="$c/cups.sock"
  for q in kelvaro-zeta kelvaro-alpha; do
    /usr/sbin/lpadmin -p "$q" -E -m raw -v "kelvarotest:$c/out/$q" 2>/dev/null
  done
  export KELVARO_CUPS_OUT="Z:$c/out"
fi

# --- a pseudo-terminal as COM7 ------------------------------------------------
python3 - "$work/pty.port" "$prefix/dosdevices/com7" <<'PY' &
import os, socket, sys, termios, tty
port_file, link = sys.argv[1], sys.argv[2]
master, slave = os.openpty()
tty.setraw(slave)  # what the scale sends arrives as it is
name = os.ttyname(slave)
try:
    os.remove(link)
except FileNotFoundError:
    pass
os.symlink(name, link)
srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(8)
with open(port_file + ".tmp", "w") as f:
    f.write(str(srv.getsockname()[1]))
os.rename(port_file + ".tmp", port_file)
speeds = {getattr(termios, n): int(n[1:]) for n in dir(termios) if n.startswith("B") and n[1:].isdigit()}
while True:
    conn, _ = srv.accept()
    with conn:
        line = conn.makefile("rb").readline().decode().strip()
        if line.startswith("send "):
            os.write(master, bytes.fromhex(line[5:]))
            conn.sendall(b"ok\n")
        elif line == "settings":
            iflag, oflag, cflag, lflag, ispeed, ospeed, cc = termios.tcgetattr(slave)
            bits = {termios.CS5: 5, termios.CS6: 6, termios.CS7: 7, termios.CS8: 8}[cflag & termios.CSIZE]
            text = "baud=%d bits=%d parity=%d stop2=%d rtscts=%d ixon=%d ixoff=%d\n" % (
                speeds.get(ospeed, -1), bits, int(bool(cflag & termios.PARENB)),
                int(bool(cflag & termios.CSTOPB)), int(bool(cflag & termios.CRTSCTS)),
                int(bool(iflag & termios.IXON)), int(bool(iflag & termios.IXOFF)))
            conn.sendall(text.encode())
PY
pids+=($!)
for _ in $(seq 100); do [[ -f $work/pty.port ]] && break; sleep 0.1; done
export KELVARO_PTY_PORT="$(cat "$work/pty.port")"

"$wine_run" "$@"
