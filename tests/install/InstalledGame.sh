#!/usr/bin/env bash
# Installs the game into a temporary root and plays it from there, as a player would:
#   InstalledGame.sh install|deb BUILD_DIR SOURCE_DIR VERSION
# install: `cmake --install --prefix ROOT/usr --strip`; deb: the package CPack makes, unpacked with dpkg -x.
# The program then runs from another working folder with VOLTRUN_DATA unset and, where the system lets a
# process see its own mounts, with the source and build trees hidden under empty folders, so that everything it
# reads comes from ROOT: to the main menu headless, through a classic level with the bot, and offscreen with a
# screenshot, which draws the menu's text in the installed font.
set -euo pipefail
mode=$1 build=$2 source=$3 version=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/voltrun-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
install)
  cmake --install "$build" --prefix "$root/usr" --strip >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
  ;;
deb)
  command -v dpkg-deb >/dev/null || { echo "dpkg-deb is missing"; exit 77; }
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" -D CPACK_OUTPUT_FILE_PREFIX="$work/package" \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
  deb=$(find "$work/package" -maxdepth 1 -name "voltrun_${version}_*.deb")
  [ -f "$deb" ] || fail "no voltrun_${version}_*.deb in $work/package"
  dpkg-deb -f "$deb" Package Version Section Depends >"$work/control"
  cat "$work/control"
  grep -qx "Package: voltrun" "$work/control" || fail "package name"
  grep -qx "Version: $version" "$work/control" || fail "package version"
  grep -q "^Depends:.*libsdl2-2.0-0" "$work/control" || fail "the package depends on SDL2, which the program links"
  ! grep -q "ttf" "$work/control" || fail "the package depends on a library the program does not link"
  dpkg -x "$deb" "$root"
  ;;
*) fail "unknown mode $mode" ;;
esac

game=$root/usr/bin/voltrun
share=$root/usr/share
[ -x "$game" ] || fail "no program at $game"
for f in voltrun/game.json voltrun/levels.json voltrun/levels/level_0.json voltrun/levels/level_5.json \
         voltrun/fonts/DejaVuSans.ttf voltrun/fonts/DejaVuSans-Bold.ttf voltrun/fonts/LICENSE \
         applications/org.voltrun.Voltrun.desktop metainfo/org.voltrun.Voltrun.metainfo.xml doc/voltrun/copyright; do
  [ -f "$share/$f" ] || fail "not installed: share/$f"
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/org.voltrun.Voltrun.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's header gives its width and height (bytes 16 to 23, big-endian).
  [ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
    fail "the ${size}x${size} icon has another size"
done

# Out of sight: the source tree (its data) and the build tree (its share/voltrun link to that data).
empty=$work/empty
mkdir -p "$empty" "$work/elsewhere"
run() {
  if [ -n "${hide:-}" ]; then
    # The build tree first: it may lie inside the source tree.
    unshare --mount --map-root-user bash -c 'mount --bind "$1" "$2" && mount --bind "$1" "$3" && shift 3 && exec "$@"' \
      _ "$empty" "$build" "$source" "$@"
  else
    "$@"
  fi
}
if unshare --mount --map-root-user bash -c "mount --bind '$empty' '$source'" 2>/dev/null; then
  hide=1
  run test ! -e "$source/data/game.json" || fail "the source tree is still in sight"
  echo "The source and build trees are hidden from the installed game"
else
  echo "No mount namespace here: the source and build trees stay in place"
fi

cd "$work/elsewhere"
unset VOLTRUN_DATA
play() { # NAME ARGS...: runs the installed game, its log in NAME.err, its output in NAME.out
  local name=$1
  shift
  local code=0
  run "$game" --data-dir "$work/data-$name" --config-dir "$work/config" "$@" >"$work/$name.out" 2>"$work/$name.err" || code=$?
  if [ $code -ne 0 ]; then
    tail -20 "$work/$name.err"
    fail "voltrun $* exited with $code"
  fi
  if grep -q "Font file" "$work/$name.err"; then grep "Font file" "$work/$name.err"; fail "the font was not found"; fi
}

play version --version
grep -q "^voltrun $version" "$work/version.out" || fail "--version says: $(cat "$work/version.out")"
play help --help
grep -q "game data *$share/voltrun\$" "$work/help.out" || fail "--help does not name the installed data: $(grep 'game data' "$work/help.out")"

play menu --headless --seconds 3
grep -q '"scene":"Main Menu"' "$work/menu.out" || fail "did not reach the main menu: $(tail -1 "$work/menu.out")"

play level --headless --level classic:1:8 --bot --seed 7 --seconds 90
grep -q '"result":"victory"' "$work/level.out" || fail "the bot did not win the level: $(tail -1 "$work/level.out")"
[ -f "$work/data-level/PlayerData.dat" ] || fail "the level left no save"

if run env SDL_VIDEODRIVER=offscreen "$game" --offscreen --frames 2 --data-dir "$work/data-probe" --config-dir "$work/config" \
     >/dev/null 2>"$work/probe.err"; then
  play shot --offscreen --seconds 3 --screenshot "$work/menu.png"
  [ -s "$work/menu.png" ] || fail "no screenshot"
  grep -q "Window opened" "$work/shot.err" || fail "the offscreen run opened no window"
else
  echo "No OpenGL 3.3 context here: the offscreen run is left out ($(tail -1 "$work/probe.err"))"
fi
echo "The installed game ran from $root"
