# The README's own days off as a user copies them: its example block, header and all, pasted
# under the section that "休日の設定を開く(&E)" adds, gives a second [Holidays] that counts; a
# line typed in full-width mode is read; and the joined name the README shows for New Year's
# Day is what the default rules name it.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

README=$(dirname "$0")/../../../README.md
today
read -r face _ <<<"$(drv syscolor face windowtext | xargs)"

# The block that follows the README's words on own days off, fences left out.
block=$(awk '/^Your own days off/ {on = 1} on && /^```/ {if (inside) exit; inside = 1; next}
             inside' "$README")
[[ "$block" == "[Holidays]"$'\n'*"5/1=創立記念日"* ]] || fail "no example block in the README: $block"
joined=$(grep -o '[^ (（]*・年末年始休暇' "$README" | head -1)
[ -n "$joined" ] || fail "no joined name in the README"

# A day of this month away from today, in full-width digits and separators.
day=25
[ "$TODAY_D" == 25 ] && day=24
wide() { sed 'y/0123456789/０１２３４５６７８９/' <<<"$1"; }
typed="$(wide "$TODAY_M")／$(wide "$day")＝クリスマス休暇"

# What the menu item leaves in a file without the section, with the typed line under it,
# then the pasted block, as Notepad saves them.
{
  printf '[Holidays]\r\n; 12/29-1/3=年末年始休暇\r\n%s\r\n' "$typed"
  sed 's/$/\r/' <<<"$block"
} >"$LIFE_INI"

# The days' names as a screen reader hears them, once the month holds TEXT; asked again once
# when the driver printed nothing, as read_window does.
read_names() { # read_names TEXT
  local out
  out=$(drv names --wait 10000 --until "$1") && { echo "$out"; return 0; }
  drv names --wait 10000 --until "$1"
}

start_calendar
names=$(read_names クリスマス休暇) || fail "the line '$typed' did not show: $names"
[[ "$(sed -n "${day}p" <<<"$names")" == *" クリスマス休暇" ]] ||
  fail "the name of the ${day}th: $(sed -n "${day}p" <<<"$names")"
expect_ink "the typed day" "$TODAY_Y" "$TODAY_M" "$day" ff0000

# The example's days of the next January and May, whatever this month is.
Y=$((TODAY_Y + 1))
goto_month "$TODAY_Y" "$TODAY_M" "$Y" 1
names=$(read_names 年末年始休暇) || fail "no 年末年始休暇 in January: $names"
want=$(date -d "$Y-01-01" +%w)
weekdays=(日曜日 月曜日 火曜日 水曜日 木曜日 金曜日 土曜日)
expect_eq "New Year's Day as the README joins it" "${Y}年1月1日 ${weekdays[$want]} $joined" \
  "$(sed -n 1p <<<"$names")"
[[ "$(sed -n 3p <<<"$names")" == *" 年末年始休暇" ]] || fail "the 3rd: $(sed -n 3p <<<"$names")"
[[ "$(sed -n 4p <<<"$names")" != *休暇* ]] || fail "the 4th: $(sed -n 4p <<<"$names")"
[ "$Y" != 2027 ] || [[ "$(sed -n 8p <<<"$names")" == *" 休日" ]] ||
  fail "the 8th, a day without a name: $(sed -n 8p <<<"$names")"
expect_ink "the 3rd of January" "$Y" 1 3 ff0000

goto_month "$Y" 1 "$Y" 5
names=$(read_names 創立記念日) || fail "no 創立記念日 in May: $names"
[[ "$(sed -n 1p <<<"$names")" == *" 創立記念日" ]] || fail "the 1st of May: $(sed -n 1p <<<"$names")"
expect_ink "the 1st of May" "$Y" 5 1 ff0000

click $(at $E2E_CLOSE_X $E2E_BUTTON_Y)
wait_exit
expect_eq "exit code after the X button" 0 "$E2E_EXIT"
