#!/usr/bin/env bash
# The Debian package from end to end, as a player gets it: builds the .deb
# from an existing build folder (no second compile), checks it with lintian
# (no errors, no hardening tags), checks its programs' hardening, its font
# dependencies and its AppStream metadata, installs it with apt-get, starts
# the installed game under a virtual display from a folder outside the
# checkout with a fresh home, captures the first frame of the first official
# level, runs the installed level tool on an installed level, and removes the
# package again, leaving the player's documents as they were. Needs root (it installs a package): anywhere else
# it is skipped with a message (exit 77).
#
#   tests/package/package_test.sh BUILD_DIR [SHOT_DIR]
#
# The pictures go to SHOT_DIR (default BUILD_DIR/tests/package):
# installed_first_frame.png (the first frame that shows the level) and
# installed_level.png (the same level a few seconds later).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

if [ "${1:-}" = "--in-display" ]; then
    # ---- run under xvfb-run by the main part below ----
    shift
    work=$1 shots=$2 log=$3
    capture() { xwd -root -silent | /usr/bin/convert xwd:- png:"$1"; }
    # "R G B" of each pixel named as X,Y.
    pixels() {
        local shot=$1 format="" p
        shift
        for p in "$@"; do format+="%[fx:int(255*p{$p}.r)] %[fx:int(255*p{$p}.g)] %[fx:int(255*p{$p}.b)]\n"; done
        /usr/bin/convert "$shot" -format "$format" info:
    }
    # The player starts the game from the menu entry's command, in a folder
    # of their own; the game's file opens are traced to see where it reads.
    mkdir -p "$work/elsewhere"
    cd "$work/elsewhere"
    # The entry's field codes (%f: a file to open) stand for nothing here.
    read -r -a exec_cmd <<<"$(sed -n 's/^Exec=//p' /usr/share/applications/wirl.desktop | sed 's/ %[fFuU]//g')"
    env -i HOME="$work/home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DISPLAY="$DISPLAY" \
        XAUTHORITY="${XAUTHORITY:-}" ALSOFT_DRIVERS=null \
        strace -f -qq -e trace=openat,open,creat,rename,unlink,mkdir -o "$work/trace" \
        "${exec_cmd[@]}" >"$log" 2>&1 &
    game=$!
    # The level is on screen once the information bar is: dark along the
    # bottom, from corner to corner, below the light board (the splash
    # before it is light all over).
    found=""
    deadline=$(($(date +%s) + 90))
    while [ "$(date +%s)" -lt $deadline ]; do
        kill -0 $game 2>/dev/null || { echo "FAIL: the installed game ended at start"; cat "$log"; exit 1; }
        capture "$work/shot.png"
        if pixels "$work/shot.png" 40,1075 1880,1075 100,100 | {
            read -r r1 g1 b1 && read -r r2 g2 b2 && read -r r3 g3 b3 &&
                [ $((r1 + g1 + b1)) -lt 60 ] && [ $((r2 + g2 + b2)) -lt 60 ] && [ $((r3 + g3 + b3)) -gt 600 ]
        }; then
            found=1
            break
        fi
        sleep 0.2
    done
    [ -n "$found" ] || { echo "FAIL: the first level never showed"; cp "$work/shot.png" "$shots/installed_last_frame.png"; exit 1; }
    cp "$work/shot.png" "$shots/installed_first_frame.png"
    sleep 4
    capture "$shots/installed_level.png"
    # Quit as a player does: Escape, then Yes in the question (a 400 x 200
    # box in the middle of the screen, Yes at the right of its bottom row).
    xdotool mousemove 960 200 key Escape
    for _ in $(seq 1 40); do
        grep -q "^Popup (1)" "$log" && break
        sleep 0.25
    done
    sleep 0.5
    capture "$shots/installed_quit_question.png"
    xdotool mousemove 1060 610 click 1
    for _ in $(seq 1 60); do
        kill -0 $game 2>/dev/null || break
        sleep 0.25
    done
    if kill -0 $game 2>/dev/null; then
        echo "FAIL: the game did not quit through its question"
        kill $game
        exit 1
    fi
    wait $game || { echo "FAIL: the game exited with $?"; cat "$log"; exit 1; }
    exit 0
fi

# ---- main part ----
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: the package test installs a package and needs root"
    exit 77
fi
build=$(cd "${1:?usage: $0 BUILD_DIR [SHOT_DIR]}" && pwd)
shots=${2:-$build/tests/package}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

if dpkg-query -W -f='${Status}' wirl 2>/dev/null | grep -q "ok installed"; then
    echo "SKIPPED: a wirl package is installed on this machine; remove it (apt-get remove wirl) to run the test"
    exit 77
fi
for tool in cpack lintian dpkg-shlibdeps apt-get xvfb-run xwd xdotool strace /usr/bin/convert xdg-mime \
    update-desktop-database appstreamcli; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)"; exit 1; }
done
[ -f "$build/CPackConfig.cmake" ] || { echo "FAIL: $build is not a configured build folder"; exit 1; }

start=$(date +%s)
work=$(mktemp -d /tmp/wirl_package.XXXXXX)
chmod 755 "$work" # apt reads the .deb as its own user
installed=""
cleanup() {
    if [ -n "$installed" ]; then apt-get purge -y -qq wirl >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive
fail() {
    echo "FAIL: $*"
    exit 1
}
step() { echo "== $* ($(($(date +%s) - start)) s)"; }

step "building the package from $build"
cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack"
}
debs=("$work"/deb/wirl_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single wirl_*.deb"; fi
deb=${debs[0]}
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q "libsfml-graphics" || fail "the dependencies miss SFML"
dpkg-deb -f "$deb" Depends | grep -q "libarchive" || fail "the dependencies miss libarchive"
# The fonts come from Debian's font packages, linked, never copied.
for p in fonts-cantarell fonts-texgyre; do
    dpkg-deb -f "$deb" Depends | grep -qw "$p" || fail "the dependencies miss $p"
done
if dpkg-deb -c "$deb" | grep -E '^-.*\.(otf|ttf)$' | grep .; then fail "the package copies fonts"; fi
# Built with Debian's hardening flags: the programs are position-independent,
# with read-only relocations bound at start and fortified functions.
mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
# (readelf's output is read whole first: grep -q leaving early would fail
# the pipe.)
for program in wirl wirl-level; do
    bin=$work/unpacked/usr/games/$program
    grep -q "Type:.*DYN" <<<"$(readelf -h "$bin")" || fail "$program is not position-independent"
    grep -q GNU_RELRO <<<"$(readelf -lW "$bin")" || fail "$program has no read-only relocations"
    grep -qE "BIND_NOW|FLAGS.*NOW" <<<"$(readelf -dW "$bin")" || fail "$program does not bind at start"
done
grep -q "__[a-z_]*_chk" <<<"$(readelf -sW --dyn-syms "$work/unpacked/usr/games/wirl")" ||
    fail "wirl uses no fortified functions"

step "lintian"
status=0
lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.log" || echo "(no tags)"
[ $status -eq 0 ] || fail "lintian reports errors"
if grep -E ": hardening-" "$work/lintian.log"; then fail "lintian reports missing hardening"; fi

step "installing"
(cd "$work/deb" && apt-get install -y -qq ./wirl_*.deb) >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get install"
}
installed=1
data=/usr/share/games/wirl/Assets
playlist="$data/playlists/Wirl - Official/Wirl - Official.playlist"
for f in /usr/games/wirl /usr/games/wirl-level "$playlist" /usr/share/applications/wirl.desktop \
    /usr/share/man/man6/wirl.6.gz /usr/share/man/man6/wirl-level.6.gz /usr/share/doc/wirl/copyright; do
    [ -e "$f" ] || fail "$f is not installed"
done
grep -q '^Categories=.*Game;' /usr/share/applications/wirl.desktop || fail "the menu entry is not in Games"
# Playlist archives open with the game: the type is known and the menu
# entry is its default application (the package's triggers update both
# databases).
[ -f /usr/share/mime/packages/wirl.xml ] || fail "the playlist archive type is not installed"
printf 'PK\003\004' >"$work/Some Set.wirl.zip"
[ "$(xdg-mime query filetype "$work/Some Set.wirl.zip")" = application/x-wirl-playlist ] ||
    fail "a .wirl.zip file is $(xdg-mime query filetype "$work/Some Set.wirl.zip"), not application/x-wirl-playlist"
[ "$(xdg-mime query default application/x-wirl-playlist)" = wirl.desktop ] ||
    fail "the default application for playlist archives is \"$(xdg-mime query default application/x-wirl-playlist)\", not wirl.desktop"
for size in 16 22 24 32 48 64 128 256; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/wirl.png
    [ "$(/usr/bin/identify -format %wx%h "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "$icon"
done
# The fonts the game loads are Debian's, through the package's links.
for font in anke.otf penna.otf; do
    target=$(readlink -e "$data/fonts/$font") || fail "$data/fonts/$font leads nowhere"
    owner=$(dpkg -S "$target" 2>/dev/null | cut -d: -f1)
    case "$owner" in fonts-cantarell | fonts-texgyre) ;; *) fail "$data/fonts/$font is $target, from \"$owner\"" ;; esac
done
# The AppStream metadata names the menu entry and passes the validator; its
# screenshot is installed.
metainfo=/usr/share/metainfo/org.example.wirl.metainfo.xml
[ -f "$metainfo" ] || fail "$metainfo is not installed"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || {
    cat "$work/appstream.log"
    fail "appstreamcli validate $metainfo"
}
grep -q '<launchable type="desktop-id">wirl.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not name wirl.desktop"
[ "$(/usr/bin/identify -format %m:%wx%h /usr/share/games/wirl/screenshot.png 2>/dev/null)" = PNG:1920x1080 ] ||
    fail "the screenshot is not a 1920x1080 picture"
for licence in OFL-1.1 GUST-Font-License; do
    grep -q "^License: $licence" /usr/share/doc/wirl/copyright || fail "the copyright file lacks $licence"
done
for page in wirl wirl-level; do
    zcat "/usr/share/man/man6/$page.6.gz" | grep -q "^\.SH NAME" || fail "manual page $page"
done
touch "$work/installed-at"

step "starting the installed game under Xvfb"
mkdir -p "$work/home"
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    bash "$here/$(basename "$0")" --in-display "$work" "$shots" "$work/game.log" || fail "the installed game (log above)"
echo "first frame: $shots/installed_first_frame.png"
echo "a few seconds later: $shots/installed_level.png"
# It read its assets from the installed folder, and nothing from the
# checkout or the build folder.
grep -q "\"$data/styles/" "$work/trace" || fail "the game did not read $data"
grep -q "\"$data/playlists/Wirl - Official/" "$work/trace" || fail "the game did not read the official levels"
if grep -E "\"($source_dir|$build)/" "$work/trace" | grep -v ENOENT | head -3 | grep .; then
    fail "the installed game opened files in the checkout"
fi
# It wrote nothing in the installed tree.
if grep -E "O_WRONLY|O_RDWR|O_CREAT|rename\(|unlink\(|mkdir\(" "$work/trace" |
    grep -E "\"(/usr/games|/usr/share/games/wirl)" | head -3 | grep .; then
    fail "the game wrote in the installed tree"
fi
dpkg --verify wirl || fail "installed files changed"
extra=$(find /usr/share/games/wirl -newer "$work/installed-at" -print | head -3)
[ -z "$extra" ] || fail "new files in the installed tree: $extra"
# The player's documents: no Documents folder in the fresh home, so HOME/Wirl.
[ -d "$work/home/Wirl" ] || fail "the game kept no documents in $work/home/Wirl"
(cd "$work/home" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/documents.before"
echo "documents: $(wc -l <"$work/documents.before") files in the fresh home"

step "running the installed level tool"
first=$(head -n 1 "$playlist" | tr -d '\r')
level="$data/playlists/Wirl - Official/$first.clvl"
solution="$source_dir/tests/campaign/$first.solution"
(cd "$work/elsewhere" && env -u DISPLAY HOME="$work/home" PATH="/usr/games:$PATH" wirl-level run "$level" --summary) >"$work/run.json" 2>"$work/run.log" ||
    fail "wirl-level run \"$level\""
grep -q '"result": "none"' "$work/run.json" || fail "an unplayed level: $(cat "$work/run.json")"
grep -q "\"segmentCount\": [1-9]" "$work/run.json" || fail "no segments: $(cat "$work/run.json")"
if [ -f "$solution" ]; then
    (cd "$work/elsewhere" && env -u DISPLAY HOME="$work/home" PATH="/usr/games:$PATH" \
        wirl-level check "$level" --script "$solution" --summary) >"$work/check.json" 2>"$work/check.log" ||
        fail "the installed level tool did not win \"$first\" with its solution"
    grep -q '"result": "won"' "$work/check.json" || fail "check: $(cat "$work/check.json")"
fi
echo "wirl-level run \"$first\": $(tr -d '\n ' <"$work/run.json")"

step "removing the package"
apt-get purge -y -qq wirl >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get purge"
}
installed=""
for f in /usr/games/wirl /usr/games/wirl-level /usr/share/games/wirl /usr/share/applications/wirl.desktop \
    /usr/share/icons/hicolor/48x48/apps/wirl.png /usr/share/doc/wirl /usr/share/metainfo/org.example.wirl.metainfo.xml; do
    [ ! -e "$f" ] || fail "$f is still there after removal"
done
(cd "$work/home" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/documents.after"
diff "$work/documents.before" "$work/documents.after" || fail "the player's documents changed"

step "done: package $(stat -c %s "$deb") bytes"
