# One copy per logon: a second start while one runs ends at once with exit code 0 and shows
# nothing; once the first has ended, a start runs normally.
source "$(dirname "$0")/e2e.sh"

start_velmo
first=$E2E_PID
second=0
timeout 20 "$E2E_WINE" "$E2E_DIR/velmo.exe" </dev/null >/dev/null 2>&1 || second=$?
expect_eq "exit code of the second start" 0 "$second"
expect_eq "calendar windows while the first runs" 1 "$(drv count)"
kill -0 "$first" 2>/dev/null || fail "the first copy ended when the second started"
drv painted --wait 0 >/dev/null || fail "the first copy's window is no longer shown"

drv close
wait_exit
expect_eq "exit code of the first copy" 0 "$E2E_EXIT"
start_velmo
expect_eq "windows after a new start" 1 "$(drv count)"
