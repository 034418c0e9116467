# Dragging by the header moves the window; pressing on the year label does not. With
# "画面の外に出ない(&I)" off the window stays where it is dropped, even partly off the
# screen; turning the option on brings it inside at once, and while it is on a window
# dropped past the left or the bottom edge comes back with that edge on the screen's edge.
source "$(dirname "$0")/e2e.sh"

start_velmo
drag $E2E_HEADER_X $E2E_HEADER_Y 100 50
expect_at 504 326 "after a drag by the header"
drag $E2E_MONTH_X $E2E_MONTH_Y -50 -30
expect_at 454 296 "after a drag by the month"
today
drag $E2E_YEAR_X $E2E_YEAR_Y 60 60
# The release on the year label steps the year; the window has not moved.
expect_month $((TODAY_Y + 1)) "$TODAY_M" "after a press, move and release on the year label:"
read_window
expect_eq "place after a drag on the year label" "454 296" "$WIN_X $WIN_Y"

# Option off: dropped partly beyond the left edge, it stays.
drag $E2E_HEADER_X $E2E_HEADER_Y -534 0
expect_at -80 296 "with keep-on-screen off, after a drag past the left edge"
menu_at $(cell_point 3 3) >/dev/null
choose "画面の外に出ない(&I)"
expect_at 0 296 "after turning keep-on-screen on"

# Each drag also moves along the other edge, so that the new place shows the drag is over.
drag $E2E_HEADER_X $E2E_HEADER_Y -100 20
expect_at 0 316 "with keep-on-screen on, after a drag past the left edge"
drag $E2E_HEADER_X $E2E_HEADER_Y 200 400
expect_at 200 553 "with keep-on-screen on, after a drag past the bottom edge"

# Turning the option off moves nothing; a drop beyond the edge then stays.
menu_at $(cell_point 3 3) >/dev/null
choose "画面の外に出ない(&I)"
sleep 0.3
read_window
expect_eq "place after turning keep-on-screen off" "200 553" "$WIN_X $WIN_Y"
drag $E2E_HEADER_X $E2E_HEADER_Y 0 100
expect_at 200 653 "with keep-on-screen off again, after a drag past the bottom edge"
