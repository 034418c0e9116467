# Every way of closing ends the program with exit code 0 and takes its window away: the menu
# item "終了(&X)", the "X" button, and a close request from outside.
source "$(dirname "$0")/e2e.sh"

start_velmo
menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
wait_exit
expect_eq "exit code after 終了(&X)" 0 "$E2E_EXIT"
expect_eq "windows left after 終了(&X)" 0 "$(drv count)"

start_velmo
click $(at $E2E_CLOSE_X $E2E_BUTTON_Y)
wait_exit
expect_eq "exit code after the X button" 0 "$E2E_EXIT"

start_velmo
drv close
wait_exit
expect_eq "exit code after WM_CLOSE" 0 "$E2E_EXIT"
expect_eq "windows left after WM_CLOSE" 0 "$(drv count)"
