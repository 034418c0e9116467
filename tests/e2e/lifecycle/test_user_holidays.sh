# The user's own days off from [Holidays] of velmo.ini, saved as Notepad saves it (UTF-8
# without a byte-order mark, CRLF): this month's 5th and a range over the 7th and 8th are red
# and named for a screen reader, beside two unreadable lines that harm nothing; a line added
# while the calendar runs shows within 10 s; after the X button the section is byte for byte
# as the user left it, around the place the drag gave the window.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

today
Y=$TODAY_Y M=$TODAY_M
read -r face _ <<<"$(drv syscolor face windowtext | xargs)"

# A day of this month in that ink; today's cell keeps colours of its own, so it is not asked.
day_ink() { # day_ink WHAT DAY INK
  [ "$2" == "$TODAY_D" ] || expect_ink "$1" "$Y" "$M" "$2" "$3"
}

# What a screen reader hears for a day of this month, from names read once.
name_of() { # name_of NAMES DAY
  sed -n "${2}p" <<<"$1"
}

# Leaves the current cell on day 1 or 2, away from the days looked at and from today.
pick_quiet_day() {
  local day=1
  [ "$TODAY_D" == 1 ] && day=2
  click $(cell_point $(day_cell "$Y" "$M" "$day"))
}

weekday() { # weekday DAY: the Japanese weekday of this month's day
  local names=(日曜日 月曜日 火曜日 水曜日 木曜日 金曜日 土曜日)
  echo "${names[$(date -d "$Y-$M-$1" +%w)]}"
}

# The user's section sits between two others; the program adds its own keys around it.
printf '[Setting]\r\nStayOnTop=0\r\n[Holidays]\r\n; 会社の休み\r\n%s/5=創立記念日\r\n%s/%s/7 - %s/%s/8=夏季休暇\r\n99/99=読めない\r\n2026/2/30=\r\n[Other]\r\nKey=1\r\n' \
  "$M" "$Y" "$M" "$Y" "$M" >"$LIFE_INI"
section() { sed -n '/^\[Holidays\]/,/^\[Other\]/p' "$1"; }
section "$LIFE_INI" >"$E2E_DIR/section.before"

start_calendar
pick_quiet_day
names=$(drv names --wait 10000 --until 夏季休暇) || fail "no day named 夏季休暇: $names"
# A national holiday on the day comes first, so the user's name is the end of the name.
for day in 5 7 8; do
  want=創立記念日
  [ "$day" != 5 ] && want=夏季休暇
  name=$(name_of "$names" "$day")
  [[ "$name" == "${Y}年${M}月${day}日 $(weekday "$day") "*"$want"* ]] ||
    fail "the name of the ${day}th: $name"
  day_ink "the user's day" "$day" ff0000
done
[[ "$(name_of "$names" 6)" != *夏季休暇* ]] || fail "the 6th is named: $(name_of "$names" 6)"

# A line added while the calendar runs, as an editor saves it: the whole file again.
printf '[Setting]\r\nStayOnTop=0\r\n[Holidays]\r\n; 会社の休み\r\n%s/5=創立記念日\r\n%s/%s/7 - %s/%s/8=夏季休暇\r\n99/99=読めない\r\n2026/2/30=\r\n%s/%s/20=追加の休み\r\n[Other]\r\nKey=1\r\n' \
  "$M" "$Y" "$M" "$Y" "$M" "$Y" "$M" >"$LIFE_INI"
section "$LIFE_INI" >"$E2E_DIR/section.before"
names=$(drv names --wait 10000 --until 追加の休み) || fail "the added line did not show in 10 s: $names"
[[ "$(name_of "$names" 20)" == *追加の休み ]] || fail "the name of the 20th: $(name_of "$names" 20)"
day_ink "the added day" 20 ff0000

# A moved window gives the close something to write around the section.
read_window
x=$WIN_X y=$WIN_Y
drag_header 40 30
expect_at $((x + 40)) $((y + 30)) "after the drag"
click $(at $E2E_CLOSE_X $E2E_BUTTON_Y)
wait_exit
expect_eq "exit code after the X button" 0 "$E2E_EXIT"
section "$LIFE_INI" >"$E2E_DIR/section.after"
cmp -s "$E2E_DIR/section.before" "$E2E_DIR/section.after" ||
  fail "the section changed: $(od -c "$E2E_DIR/section.after" | head -20)"
grep -q '^Left=' "$LIFE_INI" || fail "the settings were not written at close"
