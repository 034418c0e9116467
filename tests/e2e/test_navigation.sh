# Moving the month: ">" and "<", the year label (left click a year on, right click a year
# back, middle click nothing), the menu's four steps and "今日の日付に移動(&T)", and the ends
# of the year range, where "次の月へ進む" in December 2035 and "前の月へ戻る" in January
# 1970 change nothing. Each step is checked on the screen: the header's year and month and
# the cells that hold the month's days.
source "$(dirname "$0")/e2e.sh"

start_velmo
today
y=$TODAY_Y m=$TODAY_M

step() { # step EXPECTED_YEAR EXPECTED_MONTH WHAT
  expect_month "$1" "$2" "after $3:"
  y=$1 m=$2
}

click $(at $E2E_NEXT_X $E2E_BUTTON_Y)
step $(add_months $y $m 1) '">"'
click $(at $E2E_PREV_X $E2E_BUTTON_Y)
click $(at $E2E_PREV_X $E2E_BUTTON_Y)
step $(add_months $y $m -2) '"<" twice'

click $(at $E2E_YEAR_X $E2E_YEAR_Y) 1
step $((y + 1)) $m "a left click on the year"
click $(at $E2E_YEAR_X $E2E_YEAR_Y) 3
drv menu --wait 700 >/dev/null && fail "a right click on the year label opened the menu"
click $(at $E2E_YEAR_X $E2E_YEAR_Y) 3
step $((y - 2)) $m "two right clicks on the year"
# A middle click does nothing; the ">" after it shows where the month stood.
click $(at $E2E_YEAR_X $E2E_YEAR_Y) 2
click $(at $E2E_NEXT_X $E2E_BUTTON_Y)
step $(add_months $y $m 1) 'a middle click on the year, then ">"'

for pair in "次の月へ進む 1" "前の月へ戻る -1" "次の年へ進む 12" "前の年へ戻る -12"; do
  read -r caption months <<<"$pair"
  menu_at $(cell_point 3 3) >/dev/null
  choose "$caption"
  step $(add_months $y $m $months) "\"$caption\""
done

goto_month $y $m $((y + 3)) $(((m % 12) + 1))
menu_at $(cell_point 3 3) >/dev/null
choose "今日の日付に移動(&T)"
step "$TODAY_Y" "$TODAY_M" '"今日の日付に移動(&T)"'

# The upper end: one click past 2035 on the year label is ignored too.
goto_month $y $m 2036 12 2035 12
y=2035 m=12
menu_at $(cell_point 3 3) >/dev/null
choose "次の月へ進む"
expect_month 2035 12 'after "次の月へ進む" in December 2035:'
click $(at $E2E_PREV_X $E2E_BUTTON_Y)
step 2035 11 '"次の月へ進む" in December 2035, then "<"'

# The lower end, likewise.
goto_month 2035 11 1969 1 1970 1
y=1970 m=1
menu_at $(cell_point 3 3) >/dev/null
choose "前の月へ戻る"
expect_month 1970 1 'after "前の月へ戻る" in January 1970:'
click $(at $E2E_NEXT_X $E2E_BUTTON_Y)
step 1970 2 '"前の月へ戻る" in January 1970, then ">"'
