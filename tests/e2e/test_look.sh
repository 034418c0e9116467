# The app mode the user chose, as the prefix's registry says it: dark (AppsUseLightTheme 0)
# makes a dark window, light (1) the window of old, pixel for pixel at the places the pixel
# test checks; a holiday reads red in both. A change of the mode while the calendar runs
# takes effect at once, when the system announces it.
source "$(dirname "$0")/e2e.sh"

PERSONALIZE='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
app_mode() { # app_mode 0|1|none
  if [ "$1" == none ]; then
    "$E2E_WINE" reg delete "$PERSONALIZE" /v AppsUseLightTheme /f </dev/null >/dev/null 2>&1 || true
  else
    "$E2E_WINE" reg add "$PERSONALIZE" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f \
      </dev/null >/dev/null 2>&1
  fi
}
# The other tests share the prefix: they find it as it was.
trap 'status=$?; app_mode none; (exit $status); e2e_cleanup' EXIT

cell() { sed -n "$(($2 + 1))p" <<<"$cells" | cut -d' ' -f$(($1 + 1)); }
# Whether an rrggbb colour reads red: red well above both green and blue.
reads_red() {
  local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
  ((r - (g > b ? g : b) >= 0x60))
}
# Waits up to 5 s for the window's mean brightness to be at most (le) or at least (ge) PERCENT.
expect_brightness() { # expect_brightness le|ge PERCENT WHY
  local seen i
  for ((i = 0; i < 50; i++)); do
    seen=$(drv brightness) || fail "$3: no window to measure"
    if [ "$1" == le ]; then ((seen <= $2)); else ((seen >= $2)); fi && return 0
    sleep 0.1
  done
  fail "$3: the window's mean brightness is $seen%, expected $1 $2%"
}

today
# A holiday that is not the current day: 3 or 23 November of next year.
HOLIDAY_Y=$((TODAY_Y + 1)) HOLIDAY_D=3
((TODAY_D == 3)) && HOLIDAY_D=23
expect_holiday() { # expect_holiday BACKGROUND INK WHY
  goto_month "$TODAY_Y" "$TODAY_M" "$HOLIDAY_Y" 11
  cells=$(drv cells)
  local seen
  seen=$(cell $(day_cell "$HOLIDAY_Y" 11 "$HOLIDAY_D"))
  expect_eq "$3: $HOLIDAY_D November $HOLIDAY_Y" "$1/$2" "$seen"
  reads_red "${seen#*/}" || fail "$3: the holiday's ink ${seen#*/} does not read red"
}

# Dark.
app_mode 0
E2E_FACE=202020 start_velmo
expect_brightness le 35 "dark"
cells=$(drv cells)
expect_eq "dark: Sunday's name" "202020/ff8a8a" "$(cell 0 0)"
expect_eq "dark: Saturday's name" "202020/8cb4ff" "$(cell 6 0)"
expect_eq "dark: Wednesday's name" "202020/e8e8e8" "$(cell 3 0)"
expect_eq "dark: today" "404040/ffffff" "$(cell $(day_cell "$TODAY_Y" "$TODAY_M" "$TODAY_D"))"
expect_holiday 202020 ff8a8a "dark"
# The menus ask the system for its dark look where it has one; where not, they open as ever.
menu_at $(at $E2E_HEADER_X $E2E_HEADER_Y) >/dev/null
drv keys escape
drv menu-gone --wait 5000 >/dev/null || fail "dark: the menu stayed open after Escape"
drv close >/dev/null
wait_exit

# Light: as the pixel test sees it.
app_mode 1
start_velmo
expect_brightness ge 60 "light"
read -r face highlight shadow text <<<"$(drv syscolor face highlight shadow windowtext | xargs)"
pixels=$(drv pixel $(at 55 30) $(at 160 20) $(at 1 1) $(at 213 213) $(at 100 32) $(at 100 33) \
  $(at 3 37) | xargs)
expect_eq "light: header, raised rim, lowered line under the header, grid" \
  "$face $face $highlight $shadow $shadow $highlight $face" "$pixels"
cells=$(drv cells)
expect_eq "light: Sunday's name" "$face/800000" "$(cell 0 0)"
expect_eq "light: Saturday's name" "$face/000080" "$(cell 6 0)"
expect_eq "light: today" "808080/000000" "$(cell $(day_cell "$TODAY_Y" "$TODAY_M" "$TODAY_D"))"
expect_holiday "$face" ff0000 "light"

# Dark while running, once the system says so; and light again.
app_mode 0
drv settingchange ImmersiveColorSet >/dev/null || fail "the setting change was not taken"
expect_brightness le 35 "switched to dark"
app_mode 1
drv settingchange ImmersiveColorSet >/dev/null || fail "the setting change was not taken"
expect_brightness ge 60 "switched back to light"
