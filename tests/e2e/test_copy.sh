# Ctrl+C on a clicked day puts that day on the clipboard as text in the user's short date
# format; another program reads it back.
source "$(dirname "$0")/e2e.sh"

# The user's short date format for this test, put back at its end.
intl='HKCU\Control Panel\International'
old_format=$("$E2E_WINE" reg query "$intl" /v sShortDate </dev/null 2>/dev/null |
  tr -d '\r' | awk '$1 == "sShortDate" {print $3}')
restore_format() {
  if [ -n "$old_format" ]; then
    "$E2E_WINE" reg add "$intl" /v sShortDate /d "$old_format" /f </dev/null >/dev/null 2>&1
  else
    "$E2E_WINE" reg delete "$intl" /v sShortDate /f </dev/null >/dev/null 2>&1
  fi
}
trap 'restore_format; e2e_cleanup' EXIT
"$E2E_WINE" reg add "$intl" /v sShortDate /d yyyy/MM/dd /f </dev/null >/dev/null 2>&1 ||
  fail "could not set the short date format"

start_velmo
today
# A day other than today, in the shown month.
day=$((TODAY_D == 15 ? 16 : 15))
click $(cell_point $(day_cell "$TODAY_Y" "$TODAY_M" "$day"))
expected=$(printf '%04d/%02d/%02d' "$TODAY_Y" "$TODAY_M" "$day")
drv keys ctrl+67 || fail "could not type Ctrl+C"
seen=$(drv clipboard --wait 5000 --text "$expected") ||
  fail "the clipboard after Ctrl+C: expected '$expected', another program reads '$seen'"
