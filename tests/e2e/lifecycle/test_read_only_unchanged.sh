# A read-only velmo.ini that the user did not change closes without an error box and with
# exit code 0, whatever form its keys have: the previous version's file without
# StartOfWeek, a file with only [Holidays] (the window at the middle of the screen), and
# numbers written otherwise than the calendar writes them. The file stays byte for byte.
source "$(dirname "$0")/../e2e.sh"
source "$(dirname "$0")/lifecycle.sh"

trap 'status=$?; set +e; chmod 644 "$LIFE_INI" 2>/dev/null; (exit $status); life_cleanup' EXIT

rows=(
  '[Form]\r\nLeft=150\r\nTop=170\r\n[Setting]\r\nStayOnTop=0\r\nIntoDisplay=0\r\nCurrentLaw=0\r\n'
  '[Holidays]\r\n12/29-1/3=年末年始休暇\r\n'
  '[Form]\r\nLeft=0150\r\nTop=$AA\r\n[Setting]\r\nStayOnTop= 0\r\n'
)
for row in "${rows[@]}"; do
  printf "$row" >"$LIFE_INI"
  chmod 444 "$LIFE_INI"
  cp "$LIFE_INI" "$E2E_DIR/before"
  start_calendar
  menu_at $(cell_point 3 3) >/dev/null
  choose "終了(&X)"
  box=$(life msgbox --wait 1500) && fail "an error box for an unchanged read-only file: $box ($row)"
  wait_exit
  expect_eq "exit code with an unchanged read-only file ($row)" 0 "$E2E_EXIT"
  cmp -s "$E2E_DIR/before" "$LIFE_INI" || fail "the read-only file changed ($row)"
  chmod 644 "$LIFE_INI"
done
true
