# The keyboard as Windows' month calendar has it. A click on today changes no pixel; Right
# then marks the new current day, so the window's pixels change. Page Down, End, Right on
# the month's last day and Ctrl+Page Up land on the right days, read as a screen reader
# reads the current day; Shift+F10 then N hides the window, though "カレンダーを表示(&N)",
# greyed, shares the letter.
source "$(dirname "$0")/e2e.sh"

start_velmo
today

# The grid's pixels, as one checksum.
grid_pixels() {
  local gx gy gw gh
  read -r gx gy gw gh <<<"$(drv grid)"
  import -window root -crop "${gw}x${gh}+${gx}+${gy}" +repage rgb:- | md5sum
}

# The current day as a screen reader hears it starts with the date, e.g. "2026年12月16日".
expect_day() { # expect_day DATE WHAT
  local y m d heard
  read -r y m d <<<"$(date -d "$1" '+%Y %-m %-d')"
  heard=$(drv current-day --wait 5000 --starts "${y}年${m}月${d}日") ||
    fail "$2: expected the current day ${y}年${m}月${d}日, a screen reader hears '$heard'"
}

before=$(grid_pixels)
click $(cell_point $(day_cell "$TODAY_Y" "$TODAY_M" "$TODAY_D"))
sleep 0.3
expect_eq "the grid's pixels after a click on today" "$before" "$(grid_pixels)"
drv keys right
day="$TODAY_Y-$TODAY_M-$TODAY_D +1 day"
expect_day "$day" "Right after a click on today"
sleep 0.3
[ "$(grid_pixels)" != "$before" ] || fail "Right moved the current day and no pixel changed"

# Page Down: the same day of the next month, or that month's last day where it is shorter.
read -r y m d <<<"$(date -d "$day" '+%Y %-m %-d')"
read -r y m <<<"$(add_months $y $m 1)"
last=$(date -d "$y-$m-01 +1 month -1 day" +%-d)
drv keys 34 # Page Down
expect_day "$y-$m-$((d < last ? d : last))" "Page Down"
drv keys 35 # End
expect_day "$y-$m-$last" "End"
drv keys right
expect_day "$y-$m-$last +1 day" "Right on the month's last day"
expect_month $(date -d "$y-$m-$last +1 day" '+%Y %-m') "after Right on the month's last day:"
drv keys 17+33 # Ctrl+Page Up
read -r y m <<<"$(date -d "$y-$m-$last +1 day" '+%Y %-m')"
expect_day "$((y - 1))-$m-1" "Ctrl+Page Up"
expect_month $((y - 1)) "$m" "after Ctrl+Page Up:"

# The menu from the keyboard, then N: the window is hidden.
drv keys shift+f10
drv menu --wait 5000 >/dev/null || fail "no menu after Shift+F10"
drv keys 78 # N
drv menu-gone --wait 5000 || fail "the menu stayed open after N"
read_window --until hidden --wait 5000
expect_eq "the window shown after Shift+F10 then N" 0 "$WIN_VISIBLE"
