# The popup menu: opened on the grid by the right button's release at the release point, and
# on the header's background and the month by the right button's press at once; not on the
# year label or the buttons. Its items in order, with "カレンダーを表示(&N)" greyed while the
# window is visible, and the options ticked while they are on, those of what the calendar
# shows in a submenu of their own.
source "$(dirname "$0")/e2e.sh"

expected_items() { # the items while the window is visible: FLAGS<TAB>CAPTION
  printf '%s\t%s\n' - "今日の日付に移動(&T)" - "日付をコピー(&C)" sep "" - "次の月へ進む" \
    - "前の月へ戻る" - "次の年へ進む" - "前の年へ戻る" sep "" grey "カレンダーを表示(&N)" \
    - "カレンダーを隠す(&N)" sep "" "${1:--}" "最前面に表示(&S)" "${2:--}" "画面の外に出ない(&I)" \
    - "表示(&D)" - "休日の設定を開く(&E)" - "&Windows の起動時に開く" \
    - "日付と時刻の調整(&A)..." sep "" \
    - "バージョン情報(&V)..." sep "" - "終了(&X)"
}

view_items() { # the submenu of what the calendar shows: FLAGS<TAB>CAPTION
  printf '%s\t%s\n' "${1:--}" "現行の祝日法で表示(&L)" "${2:--}" "月曜日から始める(&W)" \
    - "和暦で表示(&J)" - "六曜を表示(&K)" - "週番号を表示(&S)"
}

# Opens the submenu of what the calendar shows with its letter, from the open menu.
open_view() {
  local menu
  drv keys 68 || fail "could not type D into the menu"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    menu=$(drv menu --wait 5000) && grep -q "月曜日から始める" <<<"$menu" && break
    sleep 0.2
  done
  grep -q "月曜日から始める" <<<"$menu" || fail "D opened no submenu: $menu"
  echo "$menu"
}

# The items of an open menu as FLAGS<TAB>CAPTION, in order.
items_of() { awk -F'\t' 'NR > 1 {print $2 "\t" $4}' <<<"$1"; }

close_menu() {
  drv keys escape
  drv menu-gone --wait 5000 || fail "Escape did not close the menu"
}

start_velmo
today

# On the grid: nothing on the press, the menu on the release, at the release point; in the
# first row of days, so that the menu fits below the point at every DPI.
read -r x y <<<"$(cell_point 2 1)"
xdotool mousemove $x $y mousedown 3
drv menu --wait 700 >/dev/null && fail "the menu opened on the grid at the right button's press"
xdotool mouseup 3
menu=$(drv menu --wait 5000) || fail "no menu after a right release on the grid"
expect_eq "menu place after a release on the grid" "menu $x $y" "$(head -n1 <<<"$menu" | cut -d' ' -f1-3)"
expect_eq "the menu's items" "$(expected_items)" "$(items_of "$menu")"
close_menu

# On the header's background and on the month: open while the button is still down.
for place in "$E2E_HEADER_X $E2E_HEADER_Y" "$E2E_MONTH_X $E2E_MONTH_Y"; do
  read -r x y <<<"$(at $place)"
  xdotool mousemove $x $y mousedown 3
  menu=$(drv menu --wait 5000) || fail "no menu at the right press at $place in the window"
  expect_eq "menu place after a press at $place" "menu $x $y" "$(head -n1 <<<"$menu" | cut -d' ' -f1-3)"
  close_menu
  xdotool mouseup 3
done

# No menu on the buttons, nor on the year label (whose right click goes a year back).
for place in "$E2E_PREV_X $E2E_BUTTON_Y" "$E2E_NEXT_X $E2E_BUTTON_Y" "$E2E_HIDE_X $E2E_BUTTON_Y" \
  "$E2E_CLOSE_X $E2E_BUTTON_Y" "$E2E_YEAR_X $E2E_YEAR_Y"; do
  click $(at $place) 3
  drv menu --wait 700 >/dev/null && fail "a right click at $place in the window opened the menu"
done
expect_month $((TODAY_Y - 1)) "$TODAY_M" "after right clicks on the buttons and the year:"
read_window
expect_eq "still shown after right clicks on the buttons" 1 "$WIN_VISIBLE"

# The options' ticks follow their state.
for caption in "最前面に表示(&S)" "画面の外に出ない(&I)"; do
  menu_at $(cell_point 3 3) >/dev/null
  choose "$caption"
done
menu_at $(cell_point 3 3) >/dev/null
expect_eq "the submenu with its options off" "$(view_items)" "$(items_of "$(open_view)")"
choose "現行の祝日法で表示(&L)"
menu=$(menu_at $(cell_point 3 3))
expect_eq "the items with both options on" "$(expected_items checked checked)" \
  "$(items_of "$menu")"
expect_eq "the submenu with today's law on" "$(view_items checked)" "$(items_of "$(open_view)")"
drv keys escape
choose "最前面に表示(&S)"
menu=$(menu_at $(cell_point 3 3))
expect_eq "the items with stay-on-top off" "$(expected_items - checked)" "$(items_of "$menu")"
close_menu
