# Thirty starts with a stored place, one after another, the four options in all their
# combinations: each time the window stands where the file says, Wine knows it where the
# screen shows it, a click on "X" there ends the program, and the file is left byte for byte
# as it was, since nothing moved the window.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

# Where the X server shows the calendar window: "X Y".
screen_place() {
  local id
  id=$(xdotool search --onlyvisible --name '^Velmo$' 2>/dev/null | head -n1)
  [ -n "$id" ] || { echo "none"; return; }
  xwininfo -id "$id" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

for ((run = 1; run <= 30; run++)); do
  stay=$((run % 2)) into=$((run / 2 % 2)) law=$((run / 4 % 2)) week=$((run / 8 % 2))
  write_ini "[Form]" "Left=100" "Top=120" "[Setting]" "StayOnTop=$stay" "IntoDisplay=$into" \
    "CurrentLaw=$law" "StartOfWeek=$week"
  cp "$LIFE_INI" "$E2E_DIR/stored.ini"
  park
  "$E2E_WINE" "$E2E_DIR/velmo.exe" </dev/null >/dev/null 2>&1 &
  E2E_PID=$!
  read_window --until visible --wait 20000
  [ "$WIN_VISIBLE" == 1 ] || fail "start $run: the calendar window was not shown"
  # Where Wine and the screen disagree, the header is never seen painted where Wine has it.
  drv painted --wait 10000 >/dev/null || echo "start $run: not seen painted" >&2
  read_window
  screen=$(screen_place)
  expect_eq "start $run: the window's place as Wine and the screen know it" "$WIN_X $WIN_Y" "$screen"
  expect_eq "start $run: the window's place" "100 120" "$WIN_X $WIN_Y"
  expect_eq "start $run: topmost with StayOnTop=$stay" "$stay" "$WIN_TOPMOST"
  # Where the user sees the "X" button.
  read -r x y <<<"$screen"
  click $((x + E2E_CLOSE_X)) $((y + E2E_BUTTON_Y))
  wait_exit
  expect_eq "start $run: exit code after a click on X" 0 "$E2E_EXIT"
  cmp -s "$E2E_DIR/stored.ini" "$LIFE_INI" ||
    fail "start $run: the settings file changed: $(tr -d '\r' <"$LIFE_INI" | tr '\n' ' ')"
done
echo "30 of 30 starts at 100,120, where Wine and the screen agree; each ended with a click on X"
