# Values of the settings file as the calendar reads them, and what it writes back at
# "終了(&X)", chosen from the icon's menu since some of these windows stand beyond the
# screen. A number that does not read gives that key's default alone; "$10" and "0x10"
# are 16; any non-zero number is on and a word is off; a negative place keeps its sign;
# keep-on-screen corrects a place beyond the screen only when it is on, and a place where
# no monitor shows the header comes fully onto the screen whatever the option says.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

# Each row: Left, Top, StayOnTop, IntoDisplay as stored | the window's X Y TOPMOST | the
# ticks of the two options | Left, Top, StayOnTop, IntoDisplay as the file holds them after
# the close, which writes a key only where the file reads otherwise than the window.
# Wine's window manager pulls a window that stands partly off the screen fully onto it,
# so the places beyond the screen here lie wholly beyond it. No window may cover the tray
# in the top left corner.
cases=(
  "abc 100 1 0      | 404 100 1     | 1 0 | abc 100 1 0"
  "\$10 400 2 no    | 16 400 1      | 1 0 | \$10 400 2 no"
  "0x10 300 - 0     | 16 300 0      | 0 0 | 0x10 300 - 0"
  "-300 500 0 0     | 0 500 0       | 0 0 | 0 500 0 0"
  "3000 2000 0 0    | 809 553 0     | 0 0 | 809 553 0 0"
  "2000 900 0 2     | 809 553 0     | 0 1 | 809 553 0 2"
  "-300 600 0 1     | 0 553 0       | 0 1 | 0 553 0 1"
)
for row in "${cases[@]}"; do
  IFS='|' read -r stored place options written <<<"$row"
  read -r left top stay into <<<"$stored"
  [ "$stay" == - ] && stay=   # an empty value
  write_ini "[Form]" "Left=$left" "Top=$top" "[Setting]" "StayOnTop=$stay" "IntoDisplay=$into"
  start_calendar
  expect_eq "place and topmost from '$stored'" "$(echo $place)" "$WIN_X $WIN_Y $WIN_TOPMOST"
  expect_eq "ticks from '$stored'" "$(echo $options)" "$(ticks "$(tray_menu)")"
  choose "終了(&X)"
  wait_exit
  expect_eq "exit code after '$stored'" 0 "$E2E_EXIT"
  read -r left top stay into <<<"$written"
  [ "$stay" == - ] && stay=
  expect_ini "the file written after '$stored'" \
    "[Form]" "Left=$left" "Top=$top" "[Setting]" "StayOnTop=$stay" "IntoDisplay=$into"
done
