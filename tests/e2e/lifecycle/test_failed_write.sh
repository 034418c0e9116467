# A settings file that cannot be written (a folder named velmo.ini): the calendar starts
# with the defaults; at "終了(&X)" the error box captioned "Velmo" says which file it could
# not write, the icon is already gone from the tray while the box is up (it goes before the
# write), and once the box is answered the program ends with exit code 1.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

mkdir "$LIFE_INI"
start_calendar
expect_eq "place and topmost with an unreadable file" "404 276 0" "$WIN_X $WIN_Y $WIN_TOPMOST"
tray_icon
menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
box=$(life msgbox --wait 5000) || fail "no error box captioned Velmo after 終了(&X)"
expect_eq "the error box's icon" "box red" "$(head -n1 <<<"$box")"
expect_eq "the error box's text" "$(ini_windows_path) に書き込めません" "$(sed -n 2p <<<"$box")"
icon_gone=1
tray=$(life tray --until empty --wait 3000) || icon_gone=0
kill -0 "$E2E_PID" 2>/dev/null || fail "the calendar ended before its error box was answered"
life msgbox --answer >/dev/null
wait_exit
((icon_gone)) || fail "the icon was still in the tray while the error box was up: $tray"
expect_eq "exit code after a failed write" 1 "$E2E_EXIT"
expect_eq "windows left after a failed write" 0 "$(drv count)"
[ -d "$LIFE_INI" ] && [ -z "$(ls -A "$LIFE_INI")" ] || fail "the folder velmo.ini changed"
