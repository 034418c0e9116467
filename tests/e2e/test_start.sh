# At start: the borderless 215 x 215 window at the centre of the screen, the grid in its
# place, the header on today's year and two-digit month over this month's days, today grey;
# and no input method set up for the calendar's windows, which take no text.
source "$(dirname "$0")/e2e.sh"

start_velmo
size=$(px 215)
expect_eq "window at the centre of 1024 x 768" "$(((1024 - size) / 2)) $(((768 - size) / 2)) $size $size" \
  "$WIN_X $WIN_Y $WIN_W $WIN_H"
expect_eq "visible" 1 "$WIN_VISIBLE"
expect_eq "not topmost before the option is on" 0 "$WIN_TOPMOST"
expect_eq "input method windows on the calendar's thread" 0 "$(drv ime-windows)"
# The grid's edges at 96 dpi: 2, 36, 213 and 213 in the window.
expect_eq "grid at (2, 36), 211 x 177 at 96 dpi" \
  "$(at 2 36) $(($(px 213) - $(px 2))) $(($(px 213) - $(px 36)))" "$(drv grid)"

today
expect_month "$TODAY_Y" "$TODAY_M" "at start:"
read -r col row <<<"$(day_cell "$TODAY_Y" "$TODAY_M" "$TODAY_D")"
cell=$(drv cells | sed -n "$((row + 1))p" | cut -d' ' -f$((col + 1)))
# The cell's commonest ink is the text's black, or at 144 dpi for the thin strokes of some
# digits ("1", "18") a dark grey of its smoothed edges: it must read black, dark and
# without colour.
reads_black() {
  local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
  ((r <= 0x50 && g <= 0x50 && b <= 0x50 && (r > g ? r - g : g - r) <= 8 && (g > b ? g - b : b - g) <= 8))
}
expect_eq "today's cell: grey" 808080 "${cell%/*}"
reads_black "${cell#*/}" || fail "today's cell: its text ${cell#*/} does not read black ($cell)"
