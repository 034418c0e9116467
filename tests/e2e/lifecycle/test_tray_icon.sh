# The notification icon, clicked for real in Wine's tray with xdotool. It shows "Velmo" as
# its tip. A right click opens the window's own menu at the cursor, with
# "カレンダーを表示(&N)" enabled only while the window is hidden. A left click brings the
# window back in front of another program's window and makes it the foreground window,
# whether it was hidden or only covered. A double click acts once, through its first
# press; the icon's other mouse messages, the double clicks among them, do nothing. A window
# that the window manager minimised (show desktop, a minimise request) counts as hidden, and
# a left click on the icon restores it where it stood.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

# FLAGS<TAB>CAPTION of each item of a menu that the driver listed.
items_of() { awk -F'\t' 'NR > 1 {print $2 "\t" $4}' <<<"$1"; }
# The flags of "カレンダーを表示(&N)" and "カレンダーを隠す(&N)".
show_hide() { awk -F'\t' '$4 ~ /^カレンダーを(表示|隠す)/ {printf "%s ", $2}' <<<"$1"; }

hide() {
  click $(at $E2E_HIDE_X $E2E_BUTTON_Y)
  read_window --until hidden --wait 5000
  expect_eq "visible after the _ button" 0 "$WIN_VISIBLE"
}

# Another program's window over the calendar's place, and the active one.
cover() {
  # Started as Wine itself, not through a function, so that its PID is the program's.
  "$E2E_WINE" "$LIFE_DRIVER" cover $((WIN_X - 30)) $((WIN_Y - 30)) $((WIN_W + 60)) \
    $((WIN_H + 60)) </dev/null &
  LIFE_COVER_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(life order VelmoCover)" == VelmoCover ] && return 0
    sleep 0.1
  done
  fail "the covering window did not appear"
}

# The window is shown, painted over the cover, and the foreground window.
expect_in_front() { # expect_in_front WHY
  local seen
  read_window --until visible --wait 5000
  expect_eq "visible $1" 1 "$WIN_VISIBLE"
  seen=$(drv painted --wait 5000) || fail "not painted on the screen $1: $seen"
  expect_eq "order of the windows $1" "TVelmoForm VelmoCover" "$(life order TVelmoForm VelmoCover)"
  seen=$(life foreground --wait 5000) || fail "foreground $1: $seen"
}

start_calendar
tray_hover
seen=$(life tip Velmo --wait 5000) || fail "no tip 'Velmo' over the icon: $seen"
park

# The same menu as the window's, opened at the cursor.
window_menu=$(menu_at $(cell_point 3 3))
dismiss_menu
menu=$(tray_menu)
expect_eq "place of the icon's menu" "menu $((TRAY_X + 1)) $TRAY_Y" "$(head -n1 <<<"$menu" | cut -d' ' -f1-3)"
expect_eq "the icon's menu" "$(items_of "$window_menu")" "$(items_of "$menu")"
expect_eq "show and hide while visible" "grey - " "$(show_hide "$menu")"
dismiss_menu

hide
menu=$(tray_menu)
expect_eq "show and hide while hidden" "- grey " "$(show_hide "$menu")"
read_window
expect_eq "visible while the icon's menu is open" 0 "$WIN_VISIBLE"
dismiss_menu

# Moves, releases, double clicks and the middle button, each as the icon's message. The
# driver sends each and waits for the calendar's answer, which a menu would hold up.
for message in 512 514 515 517 518 519 520 521; do
  life tray-message $message || fail "the calendar did not answer the icon's message $message"
  read_window
  expect_eq "visible after the icon's message $message" 0 "$WIN_VISIBLE"
done
drv menu --wait 300 >/dev/null && fail "the icon's mouse messages other than a press opened the menu"

cover
tray_click 1
expect_in_front "after a left click on the icon while hidden"

# Covered again, by a click on the covering window beside the calendar.
xdotool mousemove $((WIN_X - 15)) $((WIN_Y - 15)) click 1
park
for ((i = 0; i < 50; i++)); do
  [ "$(life order TVelmoForm VelmoCover)" == "VelmoCover TVelmoForm" ] && break
  sleep 0.1
done
expect_eq "order after a click on the cover" "VelmoCover TVelmoForm" "$(life order TVelmoForm VelmoCover)"
tray_click 1
expect_in_front "after a left click on the icon while covered"
kill "$LIFE_COVER_PID"
wait "$LIFE_COVER_PID" 2>/dev/null || true
LIFE_COVER_PID=

hide
tray_click 1 2
read_window --until visible --wait 5000
expect_eq "visible after a double click on the icon" 1 "$WIN_VISIBLE"
drv menu --wait 500 >/dev/null && fail "a double click on the icon opened the menu"
sleep 0.5
read_window
expect_eq "still visible after a double click on the icon" 1 "$WIN_VISIBLE"

read_window
x=$WIN_X y=$WIN_Y
xdotool windowminimize --sync "$(xdotool search --onlyvisible --name '^Velmo$' | head -n1)"
drv window --until iconic --wait 5000 >/dev/null ||
  fail "the window manager minimised the window, and the calendar did not learn of it"
menu=$(tray_menu)
expect_eq "show and hide while minimised" "- grey " "$(show_hide "$menu")"
dismiss_menu
tray_click 1
read_window --until restored --wait 5000
expect_eq "place after a left click on the icon while minimised" "$x $y" "$WIN_X $WIN_Y"
seen=$(drv painted --wait 5000) || fail "not painted after a left click on the icon while minimised: $seen"
