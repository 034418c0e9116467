# Dragging by the header moves the window; pressing on the year label does not. With
# "画面の外に出ない(&I)" off the window stays where it is dropped, even partly off the
# screen; turning the option on brings it inside at once, and while it is on a window
# dropped past the left or the bottom edge comes back with that edge on the screen's edge.
source "$(dirname "$0")/e2e.sh"

start_velmo
# From the centre; the screen is 1024 x 768, and the window's size follows the DPI.
x=$WIN_X y=$WIN_Y right=$((1024 - WIN_W)) bottom=$((768 - WIN_H))
drag $E2E_HEADER_X $E2E_HEADER_Y 100 50
expect_at $((x + 100)) $((y + 50)) "after a drag by the header"
drag $E2E_MONTH_X $E2E_MONTH_Y -50 -30
x=$((x + 50)) y=$((y + 20))
expect_at $x $y "after a drag by the month"
today
drag $E2E_YEAR_X $E2E_YEAR_Y 60 60
# The release on the year label steps the year; the window has not moved.
expect_month $((TODAY_Y + 1)) "$TODAY_M" "after a press, move and release on the year label:"
read_window
expect_eq "place after a drag on the year label" "$x $y" "$WIN_X $WIN_Y"

# Option off: dropped partly beyond the left edge, it stays.
drag $E2E_HEADER_X $E2E_HEADER_Y $((-x - 80)) 0
expect_at -80 $y "with keep-on-screen off, after a drag past the left edge"
menu_at $(cell_point 3 3) >/dev/null
choose "画面の外に出ない(&I)"
expect_at 0 $y "after turning keep-on-screen on"

# Each drag also moves along the other edge, so that the new place shows the drag is over.
drag $E2E_HEADER_X $E2E_HEADER_Y -100 20
expect_at 0 $((y + 20)) "with keep-on-screen on, after a drag past the left edge"
drag $E2E_HEADER_X $E2E_HEADER_Y 200 400
expect_at 200 $bottom "with keep-on-screen on, after a drag past the bottom edge"

# Turning the option off moves nothing; a drop beyond the edge then stays.
menu_at $(cell_point 3 3) >/dev/null
choose "画面の外に出ない(&I)"
sleep 0.3
read_window
expect_eq "place after turning keep-on-screen off" "200 $bottom" "$WIN_X $WIN_Y"
drag $E2E_HEADER_X $E2E_HEADER_Y 0 100
expect_at 200 $((bottom + 100)) "with keep-on-screen off again, after a drag past the bottom edge"
