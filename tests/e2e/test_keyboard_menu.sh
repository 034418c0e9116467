# The popup menu from the keyboard: with the grid holding the focus, Shift+F10 and the menu
# key open it with its top-left corner at the current cell's lower left, and it follows the
# current cell as the arrow keys move it.
source "$(dirname "$0")/e2e.sh"

# The menu opens downwards from the cell: the window goes near the top of the screen, so
# that the menu fits below any cell.
start_velmo
drag_header 0 $((40 - WIN_Y))
read_window
today

expect_menu_below() { # expect_menu_below COL ROW KEYS
  local menu gx gy _
  read -r gx gy _ <<<"$(drv grid)"
  drv keys "$3"
  menu=$(drv menu --wait 5000) || fail "no menu after $3"
  expect_eq "menu place after $3 on the cell ($1, $2)" \
    "menu $((gx + $1 * E2E_CELL_W)) $((gy + ($2 + 1) * E2E_CELL_H))" \
    "$(head -n1 <<<"$menu" | cut -d' ' -f1-3)"
  drv keys escape
  drv menu-gone --wait 5000 || fail "Escape did not close the menu opened by $3"
}

# A click on today's cell gives the grid the focus and leaves the day as it is.
read -r col row <<<"$(day_cell "$TODAY_Y" "$TODAY_M" "$TODAY_D")"
click $(cell_point "$col" "$row")
expect_menu_below "$col" "$row" shift+f10
expect_menu_below "$col" "$row" apps

# One day on (or back, on the month's last day), by the arrow key.
days=$(date -d "$TODAY_Y-$TODAY_M-01 +1 month -1 day" +%d)
if ((TODAY_D < 10#$days)); then key=right day=$((TODAY_D + 1)); else key=left day=$((TODAY_D - 1)); fi
read -r col2 row2 <<<"$(day_cell "$TODAY_Y" "$TODAY_M" "$day")"
if ((row2 != row)); then
  # Across a week's end the arrow stops at the row's edge: go there by the cell instead.
  click $(cell_point "$col2" "$row2")
else
  drv keys "$key"
fi
expect_menu_below "$col2" "$row2" shift+f10
