# Shared by the lifecycle scripts, sourced after ../e2e.sh. Each script is run as
#   bash test_NAME.sh velmo.exe velmo_e2e_driver.exe velmo_lifecycle_driver.exe
# The third program speaks for the shell and the system: the tray's pixels, the icon's
# messages, the end of the session and the error box.

LIFE_DRIVER=$3
LIFE_INI=$E2E_DIR/velmo.ini
LIFE_COVER_PID=

life() {
  "$E2E_WINE" "$LIFE_DRIVER" "$@" </dev/null
}

# A window of another program that a test puts over the calendar is ended with the rest.
life_cleanup() {
  local status=$?
  set +e
  [ -n "$LIFE_COVER_PID" ] && kill "$LIFE_COVER_PID" 2>/dev/null
  (exit $status) # e2e_cleanup takes the script's status from $?
  e2e_cleanup
}
trap life_cleanup EXIT

# Starts the calendar and waits until its window is shown wherever it stands (a window
# beyond the screen's edges is shown but never painted where a test could see it); one on
# the screen is also waited for until it has painted. Explorer may take ten seconds to come
# up for the first window after a pause.
start_calendar() {
  park
  "$E2E_WINE" "$E2E_DIR/velmo.exe" </dev/null >/dev/null 2>&1 &
  E2E_PID=$!
  read_window --until visible --wait 20000
  [ "$WIN_VISIBLE" == 1 ] || fail "the calendar window was not shown"
  if ((WIN_X >= 0 && WIN_Y >= 0 && WIN_X + WIN_W <= 1024 && WIN_Y + WIN_H <= 768)); then
    drv painted --wait 10000 >/dev/null || fail "the calendar did not paint at $WIN_X,$WIN_Y"
    read_window
  fi
}

# Sets TRAY_X, TRAY_Y to the middle of the calendar's icon in the tray, once it is there.
# The icon's place is Wine's; the screen must agree, or clicks would miss.
tray_icon() {
  local out screen
  out=$(life tray --until icon --wait 10000) || fail "no icon in the tray: $out"
  read -r _ TRAY_X TRAY_Y <<<"$out"
  screen=$(xwininfo -name "Wine System Tray" 2>/dev/null |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x + 10, y + 10}')
  expect_eq "the icon's middle as Wine and the screen see it" "$TRAY_X $TRAY_Y" "$screen"
}

# The cursor arrives on the icon as a hand moves it, and rests there.
tray_hover() {
  tray_icon
  xdotool mousemove "$TRAY_X" "$TRAY_Y" sleep 0.1 mousemove $((TRAY_X + 1)) "$TRAY_Y"
}

# tray_click BUTTON [COUNT]: clicks on the icon and leaves the cursor there, where the icon's
# menu opens.
tray_click() {
  tray_hover
  xdotool click --repeat "${2:-1}" --delay 80 "$1"
}

# tray_menu: right-clicks the icon and prints the menu that opens. Under openbox a click on
# Wine's tray gives that tray the focus once more some moments later; when Wine's X11 driver
# reads the loss of focus only after the calendar has opened its menu, it cancels the menu
# (WM_CANCELMODE) at once. That race is Wine's, so the click is tried up to three times.
tray_menu() {
  local out try
  for try in 1 2 3; do
    tray_click 3
    out=$(drv menu --wait 3000) && { echo "$out"; return 0; }
  done
  fail "no menu after three right clicks on the icon"
}

# Ends the calendar with "終了(&X)" from the icon's menu, which reaches it wherever it stands.
quit_from_tray() {
  tray_menu >/dev/null
  choose "終了(&X)"
}

dismiss_menu() {
  drv keys escape
  drv menu-gone --wait 5000 || fail "Escape did not close the menu"
}

# The ticks of the two options in a menu that the driver listed: "STAYONTOP INTODISPLAY".
ticks() {
  awk -F'\t' '$4 == "最前面に表示(&S)" {s = $2 ~ /checked/}
              $4 == "画面の外に出ない(&I)" {i = $2 ~ /checked/} END {print s + 0, i + 0}' <<<"$1"
}

# write_ini LINE...: the settings file as Windows writes it, with CRLF line ends.
write_ini() {
  printf '%s\r\n' "$@" >"$LIFE_INI"
}

# expect_ini WHAT LINE...: the settings file holds these lines, in this order, compared by
# their contents (test_settings_encoding.sh compares bytes).
expect_ini() {
  local actual=missing
  [ -f "$LIFE_INI" ] && actual=$(tr -d '\r' <"$LIFE_INI" | sed '/^$/d')
  expect_eq "$1" "$(printf '%s\n' "${@:2}")" "$actual"
}

# The settings file's full path as the calendar sees it.
ini_windows_path() {
  "$E2E_WINE" winepath -w "$LIFE_INI" </dev/null 2>/dev/null | tr -d '\r'
}

# Waits until a day's cell of the month shown has that ink on the window's face (the
# caller reads $face from the driver's syscolor).
expect_ink() { # expect_ink WHAT YEAR MONTH DAY INK
  local col row seen i
  read -r col row <<<"$(day_cell "$2" "$3" "$4")"
  for ((i = 0; i < 50; i++)); do
    seen=$(drv cells | sed -n "$((row + 1))p" | cut -d' ' -f$((col + 1)))
    [ "$seen" == "$face/$5" ] && return 0
    sleep 0.1
  done
  fail "$1: $2-$3-$4 is $seen, expected $face/$5"
}
