# Runs that end without the close sequence. Windows ending the session (WM_ENDSESSION with
# TRUE, after WM_QUERYENDSESSION) writes the settings as a close would, and the system then
# ends the program; a session end that was called off writes nothing. A killed process
# leaves the file as it was, byte for byte.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

# Ends the calendar as the system does, without a word to it.
kill_calendar() {
  kill -9 "$E2E_PID"
  wait "$E2E_PID" 2>/dev/null || true
  E2E_PID=
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(drv count)" == 0 ] && return 0
    sleep 0.1
  done
  fail "the calendar's window outlived its killed process"
}

write_ini "; kept by hand" "[Form]" "Left=100" "Top=100" "[Setting]" "StayOnTop=0" "IntoDisplay=0"
start_calendar
drag_header 100 50
expect_at 200 150 "after a drag by the header"
menu_at $(cell_point 3 3) >/dev/null
choose "最前面に表示(&S)"
read_window --until topmost --wait 5000
cp "$LIFE_INI" "$E2E_DIR/before"

answer=$(life end-session --cancelled) || fail "the calendar did not take a called-off session end"
expect_eq "answer to WM_QUERYENDSESSION" "may end" "$answer"
cmp -s "$E2E_DIR/before" "$LIFE_INI" || fail "a called-off session end changed the file"

life end-session >/dev/null || fail "the calendar did not take WM_ENDSESSION"
expect_ini "the file after the session ended" \
  "; kept by hand" "[Form]" "Left=200" "Top=150" "[Setting]" "StayOnTop=1" "IntoDisplay=0"
kill_calendar

# The next run starts where the session left it; a kill after changes keeps none of them.
start_calendar
expect_eq "place and topmost after the session end" "200 150 1" "$WIN_X $WIN_Y $WIN_TOPMOST"
cp "$LIFE_INI" "$E2E_DIR/before"
drag_header -100 100
expect_at 100 250 "after a drag by the header"
menu_at $(cell_point 3 3) >/dev/null
choose "画面の外に出ない(&I)"
kill_calendar
cmp -s "$E2E_DIR/before" "$LIFE_INI" || fail "a killed run changed the file: $(cat -A "$LIFE_INI")"
