# The shipped exes against their size budget. Prints each exe's size; for one over the
# budget it prints the largest parts its link brought in, from the linker's map beside it
# (velmo.map), and fails. Usage: bash size.sh BUDGET_BYTES EXE...
set -euo pipefail
budget=$1
shift
status=0
for exe in "$@"; do
  if [ ! -f "$exe" ]; then
    echo "FAIL: $exe is not built"
    status=1
    continue
  fi
  size=$(stat -c %s "$exe")
  echo "$exe: $size bytes (budget $budget)"
  ((size <= budget)) && continue
  status=1
  echo "FAIL: $exe is $((size - budget)) bytes over the budget; its largest parts:"
  parts=$(bash "$(dirname "$0")/map-parts.sh" "$(dirname "$exe")/velmo.map")
  head -n 15 <<<"$parts"
  echo "and by library:"
  awk '{ lib = $2; sub(/\(.*/, "", lib); sum[lib] += $1 }
       END { for (l in sum) printf "%8d  %s\n", sum[l], l }' <<<"$parts" | sort -rn | head -n 8
  # The shipped trees optimise across objects at link time: the program's own code comes
  # out of the link as one object.
  if grep -q 'ltrans[0-9]*\.ltrans\.o' <<<"$parts"; then
    echo "(an .ltrans.o part is the program's own code, one object after link-time optimisation;"
    echo " a tree built without it, such as build/win64, has the objects' parts in its velmo.map)"
  fi
done
exit $status
