# Settings files as editors save them. A velmo.ini in UTF-16 LE without a byte-order mark, and
# one in UTF-8 without one with Japanese text and LF line ends, are read (the window opens at
# the stored place) and after "終了(&X)" hold every line of the user's, byte for byte, in
# their own encoding, with only the calendar's keys changed or added. A kill -9 while the
# close writes a large file leaves the old file or the new one, whole.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

# utf16 FILE: the UTF-8 on stdin as UTF-16 LE without a byte-order mark.
utf16() { iconv -f UTF-8 -t UTF-16LE >"$1"; }

expect_file() { # expect_file WHAT EXPECTED_FILE
  cmp -s "$2" "$LIFE_INI" ||
    fail "$1: the file differs: $(od -c "$LIFE_INI" | head -20) expected $(od -c "$2" | head -20)"
}

# UTF-16 LE without a mark: read, and written back in UTF-16 LE without a mark.
printf '; my notes\r\n[Form]\r\nLeft=150\r\nTop=170\r\n\r\n[Mine]\r\nNote=kept 日本語\r\n' |
  utf16 "$LIFE_INI"
start_calendar
expect_eq "place from a UTF-16 file without a mark" "150 170" "$WIN_X $WIN_Y"
drag_header 20 10
expect_at 170 180 "after a drag by the header"
menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
wait_exit
expect_eq "exit code with a UTF-16 file" 0 "$E2E_EXIT"
# Only the place reads otherwise than the window: the options' section stays away.
printf '; my notes\r\n[Form]\r\nLeft=170\r\nTop=180\r\n\r\n[Mine]\r\nNote=kept 日本語\r\n' |
  utf16 "$E2E_DIR/expected"
expect_file "the UTF-16 file after close" "$E2E_DIR/expected"

# UTF-8 without a mark, Japanese, LF line ends, the keys spelt and spaced the user's way.
printf '; 私のメモ\n[Mine]\nNote=kept 日本語\n[form]\nleft = 150\ntop = 170\n[Setting]\nStayOnTop=1\n' \
  >"$LIFE_INI"
start_calendar
expect_eq "place and topmost from a UTF-8 file without a mark" "150 170 1" \
  "$WIN_X $WIN_Y $WIN_TOPMOST"
drag_header 20 10
expect_at 170 180 "after a drag by the header"
menu_at $(cell_point 3 3) >/dev/null
choose "終了(&X)"
wait_exit
expect_eq "exit code with a UTF-8 file" 0 "$E2E_EXIT"
printf '; 私のメモ\n[Mine]\nNote=kept 日本語\n[form]\nleft = 170\ntop = 180\n[Setting]\nStayOnTop=1\n' \
  >"$E2E_DIR/expected"
expect_file "the UTF-8 file after close" "$E2E_DIR/expected"

# A kill -9 at points through the close's write of a file of some 8 MB: each time the file
# is the old one or the new one, never a part of either. The window is moved by 10 pixels
# before each close, so the two differ. The write goes to velmo.ini.new first: the kills
# come when that file has appeared, and after that.
{
  printf '[Form]\r\nLeft=100\r\nTop=120\r\n[Mine]\r\n'
  for ((i = 0; i < 80000; i++)); do printf 'Line%06d=%0100d\r\n' "$i" 0; done
} >"$E2E_DIR/old"
sed '2s/^Left=100/Left=110/' "$E2E_DIR/old" >"$E2E_DIR/new"
olds=0 news=0 writing=0
for delay in 0 0 0.005 0.01 0.02 0.03 0.05 0.08 0.12 0.2; do
  cp "$E2E_DIR/old" "$LIFE_INI"
  rm -f "$LIFE_INI.new"
  start_calendar
  expect_eq "place from the large file" "100 120" "$WIN_X $WIN_Y"
  drag_header 10 0
  expect_at 110 120 "after a drag by the header"
  click $((WIN_X + E2E_CLOSE_X)) $((WIN_Y + E2E_BUTTON_Y))
  for ((i = 0; i < 20000; i++)); do
    [ -e "$LIFE_INI.new" ] && break
    kill -0 "$E2E_PID" 2>/dev/null || break
  done
  sleep "$delay"
  [ -e "$LIFE_INI.new" ] && writing=$((writing + 1))
  kill -9 "$E2E_PID" 2>/dev/null || true
  wait "$E2E_PID" 2>/dev/null || true
  E2E_PID=
  for ((i = 0; i < 50; i++)); do
    [ "$(drv count)" == 0 ] && break
    sleep 0.1
  done
  if cmp -s "$E2E_DIR/old" "$LIFE_INI"; then
    olds=$((olds + 1))
  elif cmp -s "$E2E_DIR/new" "$LIFE_INI"; then
    news=$((news + 1))
  else
    fail "a kill ${delay}s into the write left a file that is neither the old nor the new one ($(stat -c %s "$LIFE_INI") bytes)"
  fi
done
echo "10 kills during the close, $writing of them while velmo.ini.new was there: $olds left the old file, $news the new one"
((writing > 0)) || fail "no kill came while the new file was being written"

# The next close writes the file whole again, and no new file is left beside it.
cp "$E2E_DIR/old" "$LIFE_INI"
start_calendar
drag_header 10 0
expect_at 110 120 "after a drag by the header"
click $((WIN_X + E2E_CLOSE_X)) $((WIN_Y + E2E_BUTTON_Y))
wait_exit
expect_eq "exit code after the kills" 0 "$E2E_EXIT"
expect_file "the large file after a whole close" "$E2E_DIR/new"
[ -e "$LIFE_INI.new" ] && fail "a new file was left beside velmo.ini after a whole close"
true
