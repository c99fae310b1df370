#!/usr/bin/env bash
# Checks the desktop files and the Debian package with Debian's own tools, then unpacks the
# package into a throwaway root and starts the installed programs there with a throwaway home.
# Usage: check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
work=$(mktemp -d)
lobby_pid=
cleanup() {
  [ -n "$lobby_pid" ] && kill -INT "$lobby_pid" 2>/dev/null && wait "$lobby_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

desktop-file-validate "$src"/packaging/*.desktop
appstreamcli validate --no-net "$src"/packaging/*.metainfo.xml

# The package, made as scripts/package makes it, into a folder of the test's own.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pack" >/dev/null
deb=$(ls "$work"/pack/tarvel_*.deb)
# Errors fail; warnings are shown (none today).
if ! out=$(lintian --fail-on error "$deb" 2>&1); then
  echo "$out"
  exit 1
fi
echo "$out" | grep -v 'running with root privileges' || true

root=$work/root
dpkg -x "$deb" "$root"
games=$root/usr/games
for program in tarvel tarvel-lobby tarvel-server; do
  QT_QPA_PLATFORM=offscreen "$games/$program" --version | grep -qx "$program [0-9.]*"
  QT_QPA_PLATFORM=offscreen "$games/$program" --help | grep -q "$program"
done

# A demo deal from the installed tree, the client answering its own turns: it finds its plugins
# and data relative to its binary and keeps the deal's record in the (throwaway) home.
home=$work/home runtime=$work/runtime
mkdir -p "$home" "$runtime" && chmod 700 "$runtime"
HOME=$home XDG_RUNTIME_DIR=$runtime XDG_DATA_HOME= XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen \
  SDL_AUDIODRIVER=dummy QT_LOGGING_RULES="tarvel.sound=true" \
  "$games/tarvel-lobby" --demo --autoplay >"$work/demo.log" 2>&1 &
lobby_pid=$!
for _ in $(seq 1 300); do
  [ -d "$home/.local/share/tarvel" ] && pgrep -f "^$games/tarvel " >/dev/null && break
  sleep 0.1
done
test -d "$home/.local/share/tarvel" || { cat "$work/demo.log"; exit 1; }
pgrep -f "^$games/tarvel " >/dev/null || { cat "$work/demo.log"; exit 1; }
record=$home/.local/share/tarvel/info.kbx
for _ in $(seq 1 3000); do
  grep -q '^\[juNum:1\]' "$record" 2>/dev/null && break
  sleep 0.1
done
grep -q '^\[juNum:1\]' "$record" || { echo "no deal recorded"; cat "$work/demo.log"; exit 1; }
# Nothing is written beside the installed binaries.
test -z "$(find "$root" -name info.kbx -o -name tarvel.ini)"
echo "package checks passed: $(basename "$deb")"
