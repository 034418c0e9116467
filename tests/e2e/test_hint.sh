# Hints: resting on 20 July (a holiday from 1996) shows "海の日" near the cursor; moving on to
# a weekday takes it away at once, and resting on a weekday, an empty cell or the day names
# shows none. The cursor mostly enters the grid through the day names: their refused hint
# must not keep the holiday under them silent, nor must an empty cell's. A fast hand jumps
# from the header into the grid, or from the grid onto a button, in one move: the hint there
# comes all the same. The header's buttons show their actions' hints.
source "$(dirname "$0")/e2e.sh"

# Rests the cursor at a screen point: a move there, and a small move inside.
rest() { xdotool mousemove "$1" "$2" sleep 0.05 mousemove $(($1 + 1)) $(($2 + 1)); }

expect_hint() { # expect_hint TEXT WHERE
  local hint
  hint=$(drv hint --wait 5000 --text "$1") || fail "no hint $1 $2: $hint"
}

expect_no_hint() { # expect_no_hint WHERE
  drv hint --wait 1500 >/dev/null && fail "a hint appeared $1"
  return 0
}

start_velmo
today
year=$((TODAY_Y < 1996 ? 1996 : TODAY_Y))
goto_month "$TODAY_Y" "$TODAY_M" "$year" 7

read -r hcol hrow <<<"$(day_cell "$year" 7 20)"
read -r hx hy <<<"$(cell_point $hcol $hrow)"
# 22 to 24 July: a weekday, Monday to Friday, beside no holiday.
for day in 22 23 24; do
  [ "$(date -d "$year-07-$day" +%u)" -le 5 ] && break
done
read -r wx wy <<<"$(cell_point $(day_cell "$year" 7 $day))"
# The last cell of a July is always empty: 31 days end before it.
read -r ex ey <<<"$(cell_point 6 6)"

# In through the day name above the holiday, then down onto it.
rest $(cell_point $hcol 0)
expect_no_hint "over the day names"
rest $hx $hy
hint=$(drv hint --wait 5000 --text "海の日") ||
  fail "no hint 海の日 over 20 July $year after resting on the day names: $hint"
read -r _ x y _ <<<"$hint"
((x >= hx - 8 && x <= hx + 40 && y >= hy - 40 && y <= hy + 40)) ||
  fail "the hint at $x,$y is not near the cursor at $hx,$hy"

# A shown hint goes by itself only after 2.5 s; leaving its cell takes it away at once.
rest $wx $wy
drv hint --wait 1000 --hidden >/dev/null || fail "the hint stayed when the cursor moved to $day July"
expect_no_hint "over $day July, a weekday"
rest $ex $ey
expect_no_hint "over an empty cell"
rest $hx $hy
expect_hint "海の日" "over 20 July $year after resting on an empty cell"

# One jump from the header's background into the grid, and one from a weekday onto "<".
xdotool mousemove $(at $E2E_HEADER_X $E2E_HEADER_Y)
drv hint --wait 1000 --hidden >/dev/null || fail "the hint stayed when the cursor moved to the header"
sleep 0.3
xdotool mousemove $hx $hy
expect_hint "海の日" "over 20 July $year after one jump from the header"
rest $wx $wy
drv hint --wait 1000 --hidden >/dev/null || fail "the hint stayed when the cursor moved to $day July"
expect_no_hint "over $day July, a weekday"
for pair in "$E2E_PREV_X 前の月へ" "$E2E_NEXT_X 次の月へ" "$E2E_HIDE_X 隠す" "$E2E_CLOSE_X 終了"; do
  read -r bx text <<<"$pair"
  xdotool mousemove $(at $bx $E2E_BUTTON_Y)
  expect_hint "$text" "over a button, reached in one jump"
done
