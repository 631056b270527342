#!/usr/bin/env bash
# The VST2 editor inside Ardour's own window: Ardour 7 (its GUI, on a private
# Xvfb, Dummy audio back end) opens a session whose plug-in window was left
# open, and the editor must show up drawn, as a child of Ardour's plug-in
# window.
#   ardour_editor_window_test.sh VLT650.so embedded_window_probe
set -euo pipefail
lib="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" probe="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
scanner=/usr/lib/ardour7/ardour-vst-scanner
for tool in "$scanner" /usr/bin/ardour "$(command -v ardour7-lua || echo ardour7-lua)" \
            "$(command -v Xvfb || echo Xvfb)"; do
  [ -x "$tool" ] || { echo "skipped: missing $tool (packages ardour, xvfb)"; exit 77; }
done

work="$(mktemp -d)"
xvfb_pid="" ardour_pid=""
cleanup() {
  [ -n "$ardour_pid" ] && kill -KILL "$ardour_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Ardour keeps its configuration and plug-in cache under HOME.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
config="$XDG_CONFIG_HOME/ardour7"
mkdir -p "$config" "$work/vst"
cp "$lib" "$work/vst/"
export LXVST_PATH="$work/vst"

# Ardour lists a VST2 plug-in from its scanner's cache, and only from a
# cache written after the library's time (in whole seconds): the copy gets
# an old one.
touch -d 2000-01-01 "$work/vst/$(basename "$lib")"
LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 "$scanner" -f "$work/vst/$(basename "$lib")" \
  >"$work/scan.out" 2>&1 || { cat "$work/scan.out"; exit 1; }
VLT_SESSION_DIR="$work/session" timeout 150 ardour7-lua "$here/ardour_editor_session.lua" \
  >"$work/session.out" 2>&1 || { cat "$work/session.out"; exit 1; }
read -r route plugin < <(sed -n 's/^ids: //p' "$work/session.out")
[ -n "${plugin:-}" ] || { echo "the session script printed no ids"; cat "$work/session.out"; exit 1; }
session="$work/session/editor.ardour"
# The plug-in's window as Ardour saves it when it was left open.
window="<Extra><UI><Window name=\"P-$route-$plugin\" visible=\"1\" x-off=\"0\" y-off=\"0\" x-size=\"-1\" y-size=\"-1\" custom-ui=\"1\"/></UI></Extra>"
sed -i "s|</Session>|$window</Session>|" "$session"
grep -qF "P-$route-$plugin" "$session" || { echo "could not mark the plug-in window open"; exit 1; }

# Been here before (no first-run wizard), the Dummy back end shown and
# started on its own, as Ardour's own engine dialog leaves it.
touch "$config/.a7"
cat >"$config/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1"/>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 3>"$work/displayfd" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 60 display <"$work/displayfd" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display"

/usr/bin/ardour -n -a "$session" >"$work/ardour.out" 2>&1 &
ardour_pid=$!
# The probe looks until the editor is drawn; its cap only reports a hang.
if ! "$probe" hollowfx-ui >"$work/probe.out" 2>&1; then
  cat "$work/probe.out"
  echo "--- Ardour's output:"; tail -40 "$work/ardour.out"
  exit 1
fi
cat "$work/probe.out"
kill -0 "$ardour_pid" 2>/dev/null || { echo "Ardour has gone"; tail -40 "$work/ardour.out"; exit 1; }

failed=0 passed=0
expect() {
  if grep -qE -- "$1" "$work/probe.out"; then passed=$((passed + 1)); else echo "missing: $1"; failed=$((failed + 1)); fi
}
expect '^window: 0x[0-9a-f]+ class "hollowfx-ui" .* 468x510 '   # UI Size 1 at 96 DPI
expect '^window: .* depth [1-9]'                                 # not a top-level window of its own
expect '^top: 0x[0-9a-f]+ class "Ardour[^"]*" name "[^"]*VLT650' # Ardour's window for this plug-in
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
