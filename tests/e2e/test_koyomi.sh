# The Japanese calendar's options as a user keeps them in velmo.ini: with the era year, the
# 六曜 and the week numbers on, the window is wider by the week column and taller by the
# 六曜's line in each row; a screen reader, out of process, reads the era year, each row's
# week number as its header and today with its era date, 六曜 and old date, as the native
# printout of the same tables gives them; and the window is kept as a screenshot.
source "$(dirname "$0")/e2e.sh"

koyomi_days=$VELMO_BUILD/native/holiday/koyomi_days
[ -x "$koyomi_days" ] || fail "no $koyomi_days: the native tree is built first (tools/test)"

printf '[Form]\r\nLeft=40\r\nTop=40\r\n[Setting]\r\nJapaneseEra=1\r\nRokuyo=1\r\nWeekNumbers=1\r\n' \
  >"$E2E_DIR/velmo.ini"
start_velmo
expect_eq "the window's width with the week column" "$(px 231)" "$WIN_W"
expect_eq "the window's height with the 六曜" "$(px 263)" "$WIN_H"

today
read -r _ rokuyo old_month leap old_day era_year iso_week <<<"$("$koyomi_days" "$TODAY_Y" "$TODAY_Y" |
  grep "^$(printf '%04d-%02d-%02d' "$TODAY_Y" "$TODAY_M" "$TODAY_D") ")"
[ -n "$rokuyo" ] || fail "koyomi_days printed nothing for today"

# The year label: the era year with the western year.
header=$(drv names --header 1 --wait 5000 --until "（${TODAY_Y}年）") ||
  fail "the header's names hold no era year for $TODAY_Y: $header"
grep -qx "${era_year}（${TODAY_Y}年）" <<<"$header" ||
  fail "the year label reads '$(head -n1 <<<"$header")', expected '${era_year}（${TODAY_Y}年）'"

# Each row of days has its week number as its header, before its days; today's row the
# week the printout gives.
names=$(drv names --wait 5000 --until 今日) || fail "no name holds 今日: $names"
week=$((10#${iso_week##*-W}))
grep -qx "第${week}週" <<<"$names" || fail "no row header reads 第${week}週: $names"
first_line=$(head -n1 <<<"$names")
[[ "$first_line" =~ ^第[0-9]+週$ ]] || fail "the first row does not start with its header: $first_line"
rows=$(grep -c '^第[0-9]*週$' <<<"$names")
((rows >= 4 && rows <= 6)) || fail "$rows row headers in a month"

# Today: date, weekday, era date, any day off, 六曜 with the old date, 今日.
weekdays=(日曜日 月曜日 火曜日 水曜日 木曜日 金曜日 土曜日)
weekday=${weekdays[$(date -d "$TODAY_Y-$TODAY_M-$TODAY_D" +%w)]}
leap_mark=
[ "$leap" = 1 ] && leap_mark=閏
era_date="${era_year}${TODAY_M}月${TODAY_D}日"
old_date="${rokuyo}（旧${leap_mark}${old_month}月${old_day}日）"
seen=$(grep ' 今日$' <<<"$names")
[[ "$seen" == "${TODAY_Y}年${TODAY_M}月${TODAY_D}日 ${weekday} ${era_date} "* &&
  "$seen" == *" ${old_date} 今日" ]] ||
  fail "today reads '$seen', expected '${TODAY_Y}年${TODAY_M}月${TODAY_D}日 ${weekday} ${era_date} … ${old_date} 今日'"

# The screenshot, as the window stands: the size of the window, and not blank.
shot=$VELMO_BUILD/e2e-koyomi-dpi$E2E_DPI.png
import -window "$(xdotool search --onlyvisible --name '^Velmo$' | head -n1)" "$shot" ||
  fail "no screenshot"
expect_eq "the screenshot's size" "$(px 231)x$(px 263)" "$(identify -format '%wx%h' "$shot")"
colours=$(convert "$shot" -format '%k' info:)
((colours > 8)) || fail "the screenshot holds only $colours colours"
echo "screenshot: $shot"
