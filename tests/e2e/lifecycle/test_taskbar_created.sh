# A re-created taskbar ("TaskbarCreated" to every top-level window): the calendar adds its
# icon again, so that a hidden calendar stays within reach after the shell restarts. The
# driver takes the icon out of the tray first, as a restarting shell loses it. The same
# message while the icon is still there leaves one working icon, which "終了(&X)" still
# takes away before the settings are written (a folder named velmo.ini holds that moment:
# the write fails and its error box stays up).
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

start_calendar
tray_icon
click $(at $E2E_HIDE_X $E2E_BUTTON_Y)
read_window --until hidden --wait 5000

life tray-delete || fail "the driver could not take the icon out of the tray"
tray=$(life tray --until empty --wait 5000) || fail "the icon stayed after it was deleted: $tray"
life taskbar-created || fail "the calendar did not take TaskbarCreated"
tray=$(life tray --until icon --wait 5000) || fail "no icon after TaskbarCreated: $tray"
tray_click 1
read_window --until visible --wait 5000
expect_eq "visible after a left click on the icon added again" 1 "$WIN_VISIBLE"

life taskbar-created || fail "the calendar did not take TaskbarCreated with its icon present"
tray=$(life tray --until icon --wait 0) || fail "no icon after TaskbarCreated with the icon present: $tray"
expect_eq "calendar windows after TaskbarCreated" 1 "$(drv count)"

mkdir "$LIFE_INI"
menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
life msgbox --wait 5000 >/dev/null || fail "no error box after 終了(&X) with a folder for velmo.ini"
icon_gone=1
tray=$(life tray --until empty --wait 3000) || icon_gone=0
life msgbox --answer >/dev/null
wait_exit
((icon_gone)) || fail "after TaskbarCreated with the icon present, the icon was still in the" \
  "tray at 終了(&X) while the error box was up: $tray"
expect_eq "exit code after a failed write" 1 "$E2E_EXIT"
