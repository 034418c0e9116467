# A settings file that cannot be written (a folder named velmo.ini): the calendar starts
# with the defaults; at "終了(&X)" the error box captioned "Velmo" says which file it could
# not write and why, in the system's words; the icon is already gone from the tray while
# the box is up (it goes before the write), and once the box is answered the program ends
# with exit code 1. The same box and exit code for a read-only file, a read-only folder and
# a file another program holds locked, each with its reason, when the close has a key to
# write; the file is left byte for byte as it was, and no new file beside it. (A blocked
# file that already reads as the window is no error: test_read_only_unchanged.sh.)
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

# The system's words for an error code (5: access denied, 32: a sharing violation).
system_message() { # system_message CODE
  life system-message "$1" | tr -d '\r'
}

mkdir "$LIFE_INI"
start_calendar
expect_eq "place and topmost with an unreadable file" "404 276 0" "$WIN_X $WIN_Y $WIN_TOPMOST"
tray_icon
menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
box=$(life msgbox --wait 5000) || fail "no error box captioned Velmo after 終了(&X)"
expect_eq "the error box's icon" "box red" "$(head -n1 <<<"$box")"
expect_eq "the error box's text" "$(ini_windows_path) に書き込めません" "$(sed -n 2p <<<"$box")"
expect_eq "the error box's reason" "$(system_message 5)" "$(sed -n 3p <<<"$box")"
icon_gone=1
tray=$(life tray --until empty --wait 3000) || icon_gone=0
kill -0 "$E2E_PID" 2>/dev/null || fail "the calendar ended before its error box was answered"
life msgbox --answer >/dev/null
wait_exit
((icon_gone)) || fail "the icon was still in the tray while the error box was up: $tray"
expect_eq "exit code after a failed write" 1 "$E2E_EXIT"
expect_eq "windows left after a failed write" 0 "$(drv count)"
[ -d "$LIFE_INI" ] && [ -z "$(ls -A "$LIFE_INI")" ] || fail "the folder velmo.ini changed"
rmdir "$LIFE_INI"

# Each row: how the file is blocked after the calendar has read it, and how that is undone.
# The read-only file and folder are refused access; the file another program holds cannot
# even be read.
HOLD_PID=
block() {
  case $1 in
    file) chmod 444 "$LIFE_INI" ;;
    folder) chattr +i "$E2E_DIR" || fail "this file system cannot make a folder read-only" ;;
    locked)
      "$E2E_WINE" "$LIFE_DRIVER" hold "$(ini_windows_path)" 60 </dev/null >"$E2E_DIR/hold.out" 2>&1 &
      HOLD_PID=$!
      for ((i = 0; i < 100; i++)); do
        grep -q held "$E2E_DIR/hold.out" 2>/dev/null && return 0
        sleep 0.1
      done
      fail "the file could not be locked" ;;
  esac
}
unblock() {
  chmod 644 "$LIFE_INI"
  chattr -i "$E2E_DIR" 2>/dev/null || true
  if [ -n "$HOLD_PID" ]; then kill "$HOLD_PID" 2>/dev/null; wait "$HOLD_PID" 2>/dev/null || true; fi
  HOLD_PID=
}
# The script's status goes on to the harness's cleanup.
trap 'status=$?; set +e; unblock 2>/dev/null; (exit $status); life_cleanup' EXIT

declare -A REASON=([file]=5 [folder]=5 [locked]=32)
for how in file folder locked; do
  printf '; mine\r\n[Form]\r\nLeft=150\r\nTop=170\r\n' >"$LIFE_INI"
  start_calendar
  expect_eq "place from the file before it is blocked ($how)" "150 170" "$WIN_X $WIN_Y"
  # The place edited by hand meanwhile: the close has the window's own to write back.
  printf '; mine\r\n[Form]\r\nLeft=151\r\nTop=170\r\n' >"$LIFE_INI"
  cp "$LIFE_INI" "$E2E_DIR/before"
  block "$how"
  menu_at $(cell_point 3 3) >/dev/null
  choose "終了(&X)"
  box=$(life msgbox --wait 5000) || fail "no error box with a blocked file ($how)"
  expect_eq "the error box's text ($how)" "$(ini_windows_path) に書き込めません" "$(sed -n 2p <<<"$box")"
  expect_eq "the error box's reason ($how)" "$(system_message ${REASON[$how]})" "$(sed -n 3p <<<"$box")"
  life msgbox --answer >/dev/null
  wait_exit
  expect_eq "exit code with a blocked file ($how)" 1 "$E2E_EXIT"
  unblock
  cmp -s "$E2E_DIR/before" "$LIFE_INI" || fail "the blocked file changed ($how)"
  [ -e "$LIFE_INI.new" ] && fail "a new file was left beside the blocked one ($how)"
done
true
