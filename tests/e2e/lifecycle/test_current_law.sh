# Holidays of today's law, chosen from the menu. With the option off 23 December 2026 is
# red, as the original rules have it; once "現行の祝日法で表示(&L)" is ticked it is an
# ordinary Wednesday, and 11 August 2026 is red with the hint "山の日". "終了(&X)" keeps
# the choice in the settings file, and the next run comes back with it on.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

LAW="現行の祝日法で表示(&L)"

# The tick of the option in a menu that the driver listed: 1 or 0.
law_tick() {
  awk -F'\t' -v c="$LAW" '$4 == c {print ($2 ~ /checked/) ? 1 : 0; found = 1}
                          END {if (!found) print "missing"}' <<<"$1"
}

# The popup menu opened at a screen point, and in it the submenu of what the calendar shows
# (its letter D), where the option lives; prints the submenu's items.
view_menu() { # view_menu X Y
  local menu
  menu_at "$1" "$2" >/dev/null
  drv keys 68 || fail "could not type D into the menu"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    menu=$(drv menu --wait 5000) && grep -q "$LAW" <<<"$menu" && break
    sleep 0.2
  done
  echo "$menu"
}

# Escape closes the submenu, and a second one the menu.
dismiss_view_menu() {
  drv keys escape
  dismiss_menu
}

# Rests the cursor at a screen point: a move there, and a small move inside.
rest() { xdotool mousemove "$1" "$2" sleep 0.05 mousemove $(($1 + 1)) $(($2 + 1)); }

# The current day keeps colours of its own: a click on the first day of the month puts it
# there, away from the days looked at, and the month steps keep it on the first.
pick_first_day() {
  click $(cell_point $(day_cell "$TODAY_Y" "$TODAY_M" 1))
}

today
read -r face text <<<"$(drv syscolor face windowtext | xargs)"

start_calendar
pick_first_day
expect_eq "the option with no settings file" 0 "$(law_tick "$(view_menu $(cell_point 3 3))")"
dismiss_view_menu
goto_month "$TODAY_Y" "$TODAY_M" 2026 12
expect_ink "with the original rules" 2026 12 23 ff0000

view_menu $(cell_point 3 3) >/dev/null
choose "$LAW"
expect_eq "the option after choosing it" 1 "$(law_tick "$(view_menu $(cell_point 3 3))")"
dismiss_view_menu
expect_ink "under today's law" 2026 12 23 "$text"
expect_month 2026 12 "after choosing the option:"

goto_month 2026 12 2026 8
expect_ink "under today's law" 2026 8 11 ff0000
rest $(cell_point $(day_cell 2026 8 11))
hint=$(drv hint --wait 5000 --text "山の日") || fail "no hint 山の日 over 11 August 2026: $hint"
park

menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
wait_exit
expect_eq "exit code" 0 "$E2E_EXIT"
expect_ini "the file after the option was chosen" \
  "[Form]" "Left=404" "Top=276" "[Setting]" "StayOnTop=0" "IntoDisplay=0" "CurrentLaw=1" \
  "StartOfWeek=0" "JapaneseEra=0" "Rokuyo=0" "WeekNumbers=0"

start_calendar
pick_first_day
expect_eq "the option after a restart" 1 "$(law_tick "$(view_menu $(cell_point 3 3))")"
dismiss_view_menu
goto_month "$TODAY_Y" "$TODAY_M" 2026 12
expect_ink "under today's law after a restart" 2026 12 23 "$text"
