# The settings file across runs. With no file the window opens at the centre with both
# options off, and "終了(&X)" writes both sections with every key. A window dragged away
# with both options turned on opens there again, topmost, with both ticks set. A user's own
# sections, keys and comments stay where they are, and the calendar's keys change in place;
# a key that is missing and would read as the window is left out.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

[ -e "$LIFE_INI" ] && fail "a settings file before the first run"
start_calendar
expect_eq "place with no settings file" "404 276" "$WIN_X $WIN_Y"
expect_eq "topmost with no settings file" 0 "$WIN_TOPMOST"
expect_eq "ticks with no settings file" "0 0" "$(ticks "$(menu_at $(cell_point 3 3))")"
choose "終了(&X)"
wait_exit
expect_eq "exit code after the first run" 0 "$E2E_EXIT"
expect_ini "the file after the first run" \
  "[Form]" "Left=404" "Top=276" "[Setting]" "StayOnTop=0" "IntoDisplay=0" "CurrentLaw=0" \
  "StartOfWeek=0" "JapaneseEra=0" "Rokuyo=0" "WeekNumbers=0"

# Moves and options are kept at close, not when they happen.
start_calendar
drag_header -300 -200
expect_at 104 76 "after a drag by the header"
for caption in "最前面に表示(&S)" "画面の外に出ない(&I)"; do
  menu_at $(cell_point 3 3) >/dev/null
  choose "$caption"
done
read_window --until topmost --wait 5000
expect_eq "place with both options on" "104 76" "$WIN_X $WIN_Y"
expect_ini "the file while the calendar runs" \
  "[Form]" "Left=404" "Top=276" "[Setting]" "StayOnTop=0" "IntoDisplay=0" "CurrentLaw=0" \
  "StartOfWeek=0" "JapaneseEra=0" "Rokuyo=0" "WeekNumbers=0"
menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
wait_exit
expect_eq "exit code after a move" 0 "$E2E_EXIT"
expect_ini "the file after a move with both options on" \
  "[Form]" "Left=104" "Top=76" "[Setting]" "StayOnTop=1" "IntoDisplay=1" "CurrentLaw=0" \
  "StartOfWeek=0" "JapaneseEra=0" "Rokuyo=0" "WeekNumbers=0"

start_calendar
expect_eq "place after a restart" "104 76" "$WIN_X $WIN_Y"
expect_eq "topmost after a restart" 1 "$WIN_TOPMOST"
expect_eq "ticks after a restart" "1 1" "$(ticks "$(menu_at $(cell_point 3 3))")"
choose "終了(&X)"
wait_exit

# The user's lines, with the calendar's keys out of its own order and one of them missing.
write_ini "; Velmo, kept by hand" "[Holidays]" "Extra=2026-05-06" "; the firm's own days" \
  "[Form]" "Top=76" "Note=mine" "Left=104" "[Setting]" "Colour=blue" "StayOnTop=1"
start_calendar
expect_eq "place from the user's file" "104 76 1" "$WIN_X $WIN_Y $WIN_TOPMOST"
drag_header 100 50
expect_at 204 126 "after a drag by the header"
menu_at $(cell_point 3 3) >/dev/null
choose "最前面に表示(&S)"
read_window --until normal --wait 5000
menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
wait_exit
expect_eq "exit code with the user's file" 0 "$E2E_EXIT"
expect_ini "the user's file after the calendar wrote it" \
  "; Velmo, kept by hand" "[Holidays]" "Extra=2026-05-06" "; the firm's own days" \
  "[Form]" "Top=126" "Note=mine" "Left=204" "[Setting]" "Colour=blue" "StayOnTop=0"
