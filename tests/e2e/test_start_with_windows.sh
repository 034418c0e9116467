# "Windows の起動時に開く" in the menu writes the user's Run value named Velmo with the exe's
# full path in quotes, and a second choice removes it, as `reg query` reads the registry.
source "$(dirname "$0")/e2e.sh"

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
caption="&Windows の起動時に開く"
forget() { "$E2E_WINE" reg delete "$run_key" /v Velmo /f </dev/null >/dev/null 2>&1 || true; }
run_value() {
  "$E2E_WINE" reg query "$run_key" /v Velmo </dev/null 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *Velmo *REG_SZ *//p'
}
flags_of() { awk -F'\t' -v c="$caption" '$4 == c {print $2}' <<<"$1"; }
trap 'forget; e2e_cleanup' EXIT
forget

start_velmo
exe=$(winepath -w "$E2E_DIR/velmo.exe" 2>/dev/null)
menu=$(menu_at $(cell_point 3 3))
expect_eq "the option with no entry" - "$(flags_of "$menu")"
choose "$caption"
expect_eq "the Run value after ticking" "\"$exe\"" "$(run_value)"
menu=$(menu_at $(cell_point 3 3))
expect_eq "the option with the entry" checked "$(flags_of "$menu")"
choose "$caption"
expect_eq "the Run value after unticking" "" "$(run_value)"
menu=$(menu_at $(cell_point 3 3))
expect_eq "the option after unticking" - "$(flags_of "$menu")"
close_menu() { drv keys escape; drv menu-gone --wait 5000 || fail "Escape did not close the menu"; }
close_menu
