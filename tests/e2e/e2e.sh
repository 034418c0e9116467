# Shared by the end-to-end scripts. Each script is run as
#   bash test_NAME.sh path/to/velmo.exe path/to/velmo_e2e_driver.exe
# under the display and the Wine prefix of the test run (tools/test sets both up; a script
# run on its own starts a display of its own). The calendar runs as a copy in a folder of its
# own, since it keeps its settings beside itself, and whatever a script starts is ended when
# it ends. With VELMO_E2E_DPI set (144), a script runs at that DPI in a prefix of its own,
# and the figures below, given at 96 dpi, scale with it.
set -euo pipefail

E2E_BUILT_EXE=$1
E2E_DRIVER=$2
E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$E2E_ROOT/tools/lib.sh"

# Japanese captions travel as UTF-8 through Wine's command lines and output.
export LC_ALL=C.UTF-8
export WINEPREFIX=${WINEPREFIX:-$VELMO_BUILD/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
E2E_WINE=wine
[ -x /usr/lib/wine/wine64 ] && E2E_WINE=/usr/lib/wine/wine64
E2E_DPI=${VELMO_E2E_DPI:-96}
if [ "$E2E_DPI" != 96 ]; then
  velmo_dpi_prefix "$E2E_DPI"
  wineserver -p </dev/null >/dev/null 2>&1 || true
fi

# A figure given at 96 dpi, in pixels at the run's DPI, rounded as Windows' MulDiv rounds.
px() { # px VALUE
  local v=$1 sign=1
  ((v < 0)) && sign=-1 v=$((-v))
  echo $((sign * ((v * E2E_DPI + 48) / 96)))
}

# The calendar's cells, and the header's places in the window at 96 dpi (see `at`).
E2E_CELL_W=$(px 30) E2E_CELL_H=$(px 25)
E2E_YEAR_X=30 E2E_YEAR_Y=18        # Label_Year
E2E_MONTH_X=105 E2E_MONTH_Y=18     # Label_Date
E2E_PREV_X=70 E2E_NEXT_X=142       # "<" and ">", at E2E_BUTTON_Y
E2E_HIDE_X=178 E2E_CLOSE_X=199     # "_" and "X"
E2E_BUTTON_Y=18
E2E_HEADER_X=160 E2E_HEADER_Y=20   # Panel_Top's own background, between ">" and "_"

E2E_PID=
E2E_DIR=$(mktemp -d)
cp "$E2E_BUILT_EXE" "$E2E_DIR/velmo.exe"
E2E_OWN_DISPLAY=
if [ -z "${DISPLAY:-}" ]; then
  velmo_start_display
  E2E_OWN_DISPLAY=1
fi

e2e_cleanup() {
  local status=$? i
  set +e
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    # A menu holds the calendar in its loop: close it first, then ask the window to close.
    drv menu-gone --wait 0 >/dev/null || drv keys escape
    drv close >/dev/null
    for ((i = 0; i < 100; i++)); do kill -0 "$E2E_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$E2E_PID" 2>/dev/null; then
      echo "FAIL: the calendar did not end within 10 s of a close request; killed" >&2
      report
      kill -9 "$E2E_PID" 2>/dev/null
      status=1
    fi
  fi
  xdotool mouseup 1 mouseup 3 2>/dev/null
  rm -rf "$E2E_DIR"
  [ "$E2E_DPI" != 96 ] && wineserver -k >/dev/null 2>&1
  [ -n "$E2E_OWN_DISPLAY" ] && velmo_stop_display
  exit $status
}
trap e2e_cleanup EXIT

# Wine's own services start here, with their output on /dev/null, not on ctest's pipes.
[ -f "$WINEPREFIX/system.reg" ] || "$E2E_ROOT/tools/wine-run" cmd /c exit
velmo_hide_keyboard_cues
"$E2E_WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true

# Lists the windows on the screen and keeps a screenshot in the test's build folder, for a
# look at what went wrong.
report() {
  local shot
  shot=$PWD/$(basename "$0" .sh)-failure.png
  echo "windows on $DISPLAY:" >&2
  xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' | grep -v ' 1x1+' >&2
  import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
}

fail() {
  echo "FAIL: $*" >&2
  report
  exit 1
}

expect_eq() { # expect_eq WHAT EXPECTED ACTUAL
  [ "$2" == "$3" ] || fail "$1: expected '$2', got '$3'"
}

drv() {
  "$E2E_WINE" "$E2E_DRIVER" "$@" </dev/null
}

# Moves the cursor off the window into the screen's corner, so that no hint covers what a
# test looks at.
park() { xdotool mousemove 1000 740; }

# Starts the calendar from its folder and waits until it has painted (its header in
# E2E_FACE, rrggbb, when set; otherwise in the system's button face).
start_velmo() {
  park
  "$E2E_WINE" "$E2E_DIR/velmo.exe" </dev/null >/dev/null 2>&1 &
  E2E_PID=$!
  local seen
  seen=$(drv painted --wait 15000 ${E2E_FACE:+--face $E2E_FACE}) ||
    fail "the calendar window did not appear: $seen"
  read_window
}

# Waits up to 10 s for the calendar started last to end; sets E2E_EXIT to its exit code.
wait_exit() {
  local i
  for ((i = 0; i < 100; i++)); do
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$E2E_PID" 2>/dev/null && fail "the calendar did not end"
  E2E_EXIT=0
  wait "$E2E_PID" || E2E_EXIT=$?
  E2E_PID=
}

# WIN_X, WIN_Y, WIN_W, WIN_H, WIN_VISIBLE, WIN_TOPMOST from the calendar window; extra
# arguments go to the driver ("--until topmost --wait 3000").
read_window() {
  local line
  # A driver that printed nothing did not get to look (Wine, busy, once failed to start
  # one); it is asked again, once.
  line=$(drv window "$@") || { [ -z "$line" ] && line=$(drv window "$@"); } || fail "window: $line"
  read -r WIN_X WIN_Y WIN_W WIN_H WIN_VISIBLE WIN_TOPMOST <<<"$line"
}

# Screen point of a place in the window, given at 96 dpi.
at() { echo "$((WIN_X + $(px $1))) $((WIN_Y + $(px $2)))"; }

# click X Y [BUTTON]: a click at a screen point, as a hand makes it: the cursor arrives,
# rests a moment and moves a pixel, clicks, and moves away.
click() {
  xdotool mousemove "$1" "$2" sleep 0.1 mousemove $(($1 + 1)) "$2" click "${3:-1}" \
    mousemove 1000 740
}

# The column and row of a day in its month's grid: day 1 in row 1, under its weekday.
day_cell() { # day_cell YEAR MONTH DAY
  local first
  first=$(date -d "$1-$2-01" +%w)
  echo "$(((first + $3 - 1) % 7)) $(((first + $3 - 1) / 7 + 1))"
}

# Screen point at the middle of a grid cell.
cell_point() { # cell_point COL ROW
  local gx gy _
  read -r gx gy _ <<<"$(drv grid)"
  echo "$((gx + $1 * E2E_CELL_W + E2E_CELL_W / 2)) $((gy + $2 * E2E_CELL_H + E2E_CELL_H / 2))"
}

# Waits until the header and the grid show the month.
expect_month() { # expect_month YEAR MONTH [WHY]
  local out
  out=$(drv month "$1" "$2" --wait 5000) || fail "${3:-} expected $1-$2 on screen: $out"
}

# Today as the calendar sees it: the local date.
today() { # sets TODAY_Y, TODAY_M, TODAY_D (no leading zeros)
  TODAY_Y=$(date +%Y) TODAY_M=$((10#$(date +%m))) TODAY_D=$((10#$(date +%d)))
}

# Presses the left button at a place in the window and moves the cursor by DX, DY in steps.
drag() { # drag X Y DX DY (X, Y in the window at 96 dpi, DX, DY in screen pixels)
  local x y
  read -r x y <<<"$(at "$1" "$2")"
  xdotool mousemove $x $y mousedown 1 sleep 0.1 \
    mousemove $((x + $3 / 2)) $((y + $4 / 2)) sleep 0.1 \
    mousemove $((x + $3)) $((y + $4)) sleep 0.1 mouseup 1
}

# Drags the window by its header's background by DX, DY, and moves the cursor away.
drag_header() { # drag_header DX DY
  drag $E2E_HEADER_X $E2E_HEADER_Y "$1" "$2"
  park
}

# Waits until the window stands at X, Y.
expect_at() { # expect_at X Y WHAT
  local i
  for ((i = 0; i < 50; i++)); do
    read_window
    [ "$WIN_X $WIN_Y" == "$1 $2" ] && return 0
    sleep 0.1
  done
  fail "$3: the window is at $WIN_X,$WIN_Y, expected $1,$2"
}

# Opens the menu with a right click at a screen point and prints what the driver reads.
menu_at() { # menu_at X Y
  xdotool mousemove "$1" "$2" click 3
  drv menu --wait 5000 || fail "no menu after a right click at $1,$2"
}

# Chooses a menu item by its caption with a click on it.
choose() { # choose CAPTION (from an open menu)
  local items line x y w h
  items=$(drv menu --wait 5000) || fail "no menu open to choose '$1' from"
  line=$(awk -F'\t' -v c="$1" '$4 == c {print $3}' <<<"$items")
  [ -n "$line" ] || fail "no item '$1' in the menu: $items"
  read -r x y w h <<<"$line"
  click $((x + w / 2)) $((y + h / 2))
  drv menu-gone --wait 5000 || fail "the menu stayed open after choosing '$1'"
}

# The month N months after YEAR-MONTH (N may be negative), as "YEAR MONTH".
add_months() { # add_months YEAR MONTH N
  local n=$(($1 * 12 + $2 - 1 + $3))
  echo "$((n / 12)) $((n % 12 + 1))"
}

# Moves the shown month with clicks on the year label (left: a year on, right: a year back)
# and on "<" and ">", then checks the month on the screen. Clicks past a limit of the year
# range change nothing, so a target beyond it ends at the limit.
goto_month() { # goto_month FROM_YEAR FROM_MONTH TO_YEAR TO_MONTH [SHOWN_YEAR SHOWN_MONTH]
  local years=$(($3 - $1)) months=$(($4 - $2)) x y
  if ((years != 0)); then
    read -r x y <<<"$(at $E2E_YEAR_X $E2E_YEAR_Y)"
    xdotool mousemove $x $y sleep 0.1 mousemove $((x + 1)) $y \
      click --repeat ${years#-} --delay 40 $((years > 0 ? 1 : 3))
  fi
  if ((months != 0)); then
    read -r x y <<<"$(at $((months > 0 ? E2E_NEXT_X : E2E_PREV_X)) $E2E_BUTTON_Y)"
    xdotool mousemove $x $y sleep 0.1 mousemove $((x + 1)) $y \
      click --repeat ${months#-} --delay 40 1
  fi
  park
  expect_month "${5:-$3}" "${6:-$4}" "after moving from $1-$2 to $3-$4:"
}
