# Hints: resting on 20 July (a holiday from 1996) shows "海の日" near the cursor; moving on to
# a weekday takes it away at once, and resting on a weekday or on the day names shows none.
# The header's buttons show their actions' hints.
source "$(dirname "$0")/e2e.sh"

# Rests the cursor at a screen point: a move there, and a small move inside.
rest() { xdotool mousemove "$1" "$2" sleep 0.05 mousemove $(($1 + 1)) $(($2 + 1)); }

start_velmo
today
year=$((TODAY_Y < 1996 ? 1996 : TODAY_Y))
goto_month "$TODAY_Y" "$TODAY_M" "$year" 7

read -r hx hy <<<"$(cell_point $(day_cell "$year" 7 20))"
# 22 to 24 July: a weekday, Monday to Friday, beside no holiday.
for day in 22 23 24; do
  [ "$(date -d "$year-07-$day" +%u)" -le 5 ] && break
done
read -r wx wy <<<"$(cell_point $(day_cell "$year" 7 $day))"

rest $hx $hy
hint=$(drv hint --wait 5000 --text "海の日") || fail "no hint 海の日 over 20 July $year: $hint"
read -r _ x y _ <<<"$hint"
((x >= hx - 8 && x <= hx + 40 && y >= hy - 40 && y <= hy + 40)) ||
  fail "the hint at $x,$y is not near the cursor at $hx,$hy"

# A shown hint goes by itself only after 2.5 s; leaving its cell takes it away at once.
rest $wx $wy
drv hint --wait 1000 --hidden >/dev/null || fail "the hint stayed when the cursor moved to $day July"
drv hint --wait 1500 >/dev/null && fail "a hint appeared over $day July, a weekday"

read -r nx ny <<<"$(cell_point 3 0)"
rest $nx $ny
drv hint --wait 1500 >/dev/null && fail "a hint appeared over the day names"

for pair in "$E2E_PREV_X 前の月へ" "$E2E_NEXT_X 次の月へ" "$E2E_HIDE_X 隠す" "$E2E_CLOSE_X 終了"; do
  read -r bx text <<<"$pair"
  rest $(at $bx $E2E_BUTTON_Y)
  hint=$(drv hint --wait 5000 --text "$text") || fail "no hint $text over a button: $hint"
done
