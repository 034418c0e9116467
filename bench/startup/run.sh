#!/usr/bin/env bash
# Velmo's start-up against a bare Win32 window, side by side in one run: the time from the
# `wine` launch to the painted window, the memory once painted, the exe sizes and imports,
# and how long a second copy takes to give way to the first. It prints figures and never
# fails on them.
#
#   bench/startup/run.sh            (RUNS=7 by default; VELMO_SETTINGS: see start_once)
#
# It reads the built exes (tools/test builds them; override with VELMO_EXE, BARE_EXE,
# VELMO32_EXE, BARE32_EXE) and uses its own Xvfb display, openbox, Wine prefix
# (build/bench-wineprefix) and work folder (build/bench-startup); it ends all it starts.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
RUNS=${RUNS:-7}
VELMO_EXE=${VELMO_EXE:-$ROOT/build/win64/app/velmo.exe}
BARE_EXE=${BARE_EXE:-$ROOT/build/win64/bench/startup/bare_window.exe}
VELMO32_EXE=${VELMO32_EXE:-$ROOT/build/win32/app/velmo.exe}
BARE32_EXE=${BARE32_EXE:-$ROOT/build/win32/bench/startup/bare_window.exe}
WORK=$ROOT/build/bench-startup
WINE=/usr/lib/wine/wine64
export WINEPREFIX=$ROOT/build/bench-wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"

for exe in "$VELMO_EXE" "$BARE_EXE"; do
  [ -f "$exe" ] || { echo "missing $exe: build the win64 tree first (tools/test)" >&2; exit 1; }
done

XVFB_PID='' OPENBOX_PID='' KEEPER_PID='' RUNNING_PID=''
cleanup() {
  set +e
  [ -n "$RUNNING_PID" ] && kill -KILL "$RUNNING_PID" 2>/dev/null
  exec 8>&-
  [ -n "$KEEPER_PID" ] && kill "$KEEPER_PID" 2>/dev/null
  # Our own prefix: this ends every Windows process of the run, the services included.
  wineserver -k >/dev/null 2>&1
  [ -n "$OPENBOX_PID" ] && kill "$OPENBOX_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK/runs" "$WORK/keeper.fifo"
}
trap cleanup EXIT

mkdir -p "$WORK" "$WINEPREFIX"
rm -rf "$WORK/runs"
mkdir -p "$WORK/runs"
PROBE=$WORK/paint_probe
if [ ! -x "$PROBE" ] || [ "$ROOT/bench/startup/paint_probe.cpp" -nt "$PROBE" ]; then
  g++ -std=c++20 -O2 -Wall -Wextra -Werror -o "$PROBE" "$ROOT/bench/startup/paint_probe.cpp" -lX11
fi

# A display of our own, and a window manager on it as in the end-to-end tests.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox >/dev/null 2>&1 &
OPENBOX_PID=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

# The prefix, its font names, a warm wineserver, and Wine's services kept running by an
# idle cmd.exe, as a Windows session's services always are. Without it the services end
# with the last program, and the next start pays their start-up (0.5-3 s here).
if [ ! -f "$WINEPREFIX/user.reg" ]; then
  "$WINE" wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w # the registry files are written when the new prefix's server ends
fi
if [ ! -f "$WINEPREFIX/.velmo-fonts" ]; then
  for pair in 'ＭＳ Ｐゴシック=IPAPGothic' 'ＭＳ ゴシック=IPAGothic' 'MS PGothic=IPAPGothic' \
              'MS Gothic=IPAGothic' 'MS UI Gothic=IPAPGothic'; do
    LC_ALL=C.UTF-8 "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" \
      /t REG_SZ /d "${pair#*=}" /f </dev/null >/dev/null 2>&1
  done
  touch "$WINEPREFIX/.velmo-fonts"
fi
wineserver -p </dev/null >/dev/null 2>&1 || true
rm -f "$WORK/keeper.fifo"
mkfifo "$WORK/keeper.fifo"
"$WINE" cmd <"$WORK/keeper.fifo" >/dev/null 2>&1 &
KEEPER_PID=$!
exec 8>"$WORK/keeper.fifo"
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1

# Where to look: both windows open centred at 215 x 215. One point in the header panel and
# one in today's cell of the grid, so both the form and the grid must have painted; the
# bare window fills both with the face colour.
face=$(awk -F'"' '/^\[/ { colors = index($0, "[Control Panel\\\\Colors]") == 1 }
                  colors && $2 == "ButtonFace" { print $4 }' "$WINEPREFIX/user.reg")
# shellcheck disable=SC2086 # three numbers
face=$(printf '%02x%02x%02x' $face)
gray=808080 # the calendar's today colour, clGray
read -r day weekday1 < <(date "+%d $(date -d "$(date +%Y-%m-01)" +%w)")
day=$((10#$day))
k=$(((weekday1 + 1) % 7)) # the calendar counts Sunday as 1; its week starts on Sunday
first=$((k == 0 ? -5 : 2 - k))
col=$(((day - first) % 7)) row=$(((day - first) / 7 + 1))
# The week numbers' column widens Velmo by 16 and moves the grid's columns and the header's
# buttons with it; the 六曜 make each row of days 8 taller.
weeks=0 notes=0
grep -q 'WeekNumbers=1' <<<"${VELMO_SETTINGS:-}" && weeks=16
grep -q 'Rokuyo=1' <<<"${VELMO_SETTINGS:-}" && notes=8
# The grid sits at (2, 36); the day names' row is 25 high.
today_point="$((2 + weeks + col * 30 + 3)),$((36 + 25 + (row - 1) * (25 + notes) + 3))"
bare_today="$((2 + col * 30 + 3)),$((36 + row * 25 + 3))"
header_point="$((153 + weeks)),10" bare_header="153,10" # between the > and _ buttons
declare -A ORIGIN=([velmo]="$(((1024 - 215 - weeks) / 2)),$(((768 - 215 - 6 * notes) / 2))"
                   [bare]="$(((1024 - 215) / 2)),$(((768 - 215) / 2))")

declare -A TITLE=([velmo]=Velmo [bare]=Bare)
declare -A EXE=([velmo]=$VELMO_EXE [bare]=$BARE_EXE)
declare -A POINTS=([velmo]="--point $header_point,$face --point $today_point,$gray"
                   [bare]="--point $bare_header,$face --point $bare_today,$face")

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
kb() { awk -v k="$1:" '$1 == k { print $2 }' "$2"; }

# One start: a fresh folder with its own copy of the exe (the program keeps its settings
# beside itself), timed to the paint; then the memory, and for Velmo a second copy started
# while the first runs. Appends "name paint_ms polls poll_us rss anon private cpu_ms
# [second_ms code]".
start_once() {
  local name=$1 dir out pid private cpu second=""
  dir=$(mktemp -d "$WORK/runs/$name.XXXX")
  cp "${EXE[$name]}" "$dir/"
  # VELMO_SETTINGS, when set, is the velmo.ini each Velmo start finds beside it (say
  # $'[Setting]\r\nWeekNumbers=1\r\nRokuyo=1\r\n' for the options that add to the grid).
  [ "$name" = velmo ] && [ -n "${VELMO_SETTINGS:-}" ] && printf '%s' "$VELMO_SETTINGS" >"$dir/velmo.ini"
  cd "$dir"
  # shellcheck disable=SC2086 # POINTS holds several options
  out=$("$PROBE" paint --title "${TITLE[$name]}" --origin "${ORIGIN[$name]}" ${POINTS[$name]} \
    -- "$WINE" "./$(basename "${EXE[$name]}")")
  pid=$(field pid "$out")
  RUNNING_PID=$pid
  private=$(awk '/^Private_(Clean|Dirty):/ { s += $2 } END { print s }' "/proc/$pid/smaps_rollup")
  # On-CPU time of all the process's threads when the probe saw the paint: less swayed by
  # other work than the wall clock, and blind to what the program does after its paint.
  cpu=$(field cpu_ms "$out")
  local line
  line="$name $(field paint_ms "$out") $(field polls "$out") $(field poll_us "$out")"
  line+=" $(kb VmRSS "/proc/$pid/status") $(kb RssAnon "/proc/$pid/status") $private $cpu"
  if [ "$name" = velmo ]; then
    second=$("$PROBE" exit -- "$WINE" ./velmo.exe)
    line+=" $(field exit_ms "$second") $(field code "$second")"
  fi
  kill -KILL "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
  RUNNING_PID=
  cd "$ROOT"
  echo "$line" >>"$WORK/results.txt"
}

: >"$WORK/results.txt"
echo "velmo start-up: $RUNS starts of each, interleaved, on $DISPLAY; load $(cut -d' ' -f1-3 /proc/loadavg)"
# The first starts load Wine's DLLs and fonts into the caches: warm-ups, not counted.
start_once velmo
start_once bare
start_once velmo
start_once bare
: >"$WORK/results.txt"
for i in $(seq "$RUNS"); do
  if ((i % 2)); then start_once velmo; start_once bare; else start_once bare; start_once velmo; fi
done

median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_of() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$WORK/results.txt"; }
summary() { # name column
  local values
  values=$(column_of "$1" "$2")
  printf '%9s %9s %9s   %s' "$(median <<<"$values")" "$(sort -n <<<"$values" | head -1)" \
    "$(sort -n <<<"$values" | tail -1)" "$(tr '\n' ' ' <<<"$values")"
}

ratio() { awk -v a="$(column_of velmo "$1" | median)" -v b="$(column_of bare "$1" | median)" \
  'BEGIN { printf "%.3f", a / b }'; }

echo
echo "start to painted, ms     median       min       max   all"
echo "  velmo.exe           $(summary velmo 2)"
echo "  bare_window.exe     $(summary bare 2)"
echo "  ratio velmo/bare     $(ratio 2) (goal: at most 1.10)"
echo "  median of each round's velmo/bare (a round's two starts run back to back):" \
  "$(paste <(column_of velmo 2) <(column_of bare 2) | awk '{ printf "%.3f\n", $1 / $2 }' | median)"
echo "  one look at both points: median $(column_of velmo 4 | median) us (velmo)," \
  "$(column_of bare 4 | median) us (bare); a look every ~1 ms plus that, for both alike"
echo
echo "CPU time of the exe's process until painted, ms (all threads' /proc/PID/task/*/schedstat, read by the probe as it sees the paint)"
echo "                        median       min       max   all"
echo "  velmo.exe           $(summary velmo 8)"
echo "  bare_window.exe     $(summary bare 8)"
echo "  ratio velmo/bare     $(ratio 8) (goal: at most 1.10)"
echo "  median of each round's velmo/bare:" \
  "$(paste <(column_of velmo 8) <(column_of bare 8) | awk '{ printf "%.3f\n", $1 / $2 }' | median)"
echo
echo "memory of the exe's Wine process once painted, kB (median)"
echo "                        VmRSS   RssAnon   private (smaps_rollup Private_Clean+Private_Dirty)"
for name in velmo bare; do
  printf '  %-16s %9s %9s %9s\n' "$name" "$(column_of $name 5 | median)" \
    "$(column_of $name 6 | median)" "$(column_of $name 7 | median)"
done
echo
echo "second velmo.exe while the first runs, ms to its end"
echo "                        median       min       max   all"
echo "  second instance     $(summary velmo 9)"
echo "  exit codes: $(column_of velmo 10 | tr '\n' ' ')"
echo
echo "exe sizes and imports"
for exe in "$VELMO_EXE" "$BARE_EXE" "$VELMO32_EXE" "$BARE32_EXE"; do
  [ -f "$exe" ] || { echo "  ${exe#"$ROOT"/}: not built"; continue; }
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/.*DLL Name: //p' | tr '\n' ' ')
  runtime=self-contained
  grep -qiE 'libstdc|libgcc|libwinpthread|mingw' <<<"$dlls" && runtime="NEEDS A MINGW DLL"
  printf '  %-48s %8d bytes (%d KB), %s: %s\n' "${exe#"$ROOT"/}" "$(stat -c %s "$exe")" \
    "$(($(stat -c %s "$exe") / 1024))" "$runtime" "$dlls"
done
echo
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg) (on $(nproc) cores; other work on the machine skews the figures)"
