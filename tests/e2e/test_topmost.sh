# "最前面に表示(&S)" keeps the window above others (the topmost style) and a second choice
# takes that away; "_" hides the window, which then still closes normally.
source "$(dirname "$0")/e2e.sh"

start_velmo
expect_eq "topmost at start" 0 "$WIN_TOPMOST"
menu_at $(cell_point 3 3) >/dev/null
choose "最前面に表示(&S)"
read_window --until topmost --wait 5000
expect_eq "topmost after 最前面に表示(&S)" 1 "$WIN_TOPMOST"
menu_at $(cell_point 3 3) >/dev/null
choose "最前面に表示(&S)"
read_window --until normal --wait 5000
expect_eq "topmost after 最前面に表示(&S) again" 0 "$WIN_TOPMOST"

click $(at $E2E_HIDE_X $E2E_BUTTON_Y)
read_window --until hidden --wait 5000
expect_eq "visible after the _ button" 0 "$WIN_VISIBLE"
drv close
wait_exit
expect_eq "exit code when closed while hidden" 0 "$E2E_EXIT"
