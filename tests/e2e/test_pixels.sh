# The screen at 96 dpi: the header and the line under it in their places, the day names in
# their colours, today's cell grey, and in a November (holidays on the 3rd and the 23rd,
# and the day after either when it is a Sunday) every day in its colour: holidays red,
# Sundays maroon, Saturdays navy, other days in the window text colour.
source "$(dirname "$0")/e2e.sh"

start_velmo
today
read -r face highlight shadow text <<<"$(drv syscolor face highlight shadow windowtext | xargs)"

pixels=$(drv pixel $(at 55 30) $(at 160 20) $(at 1 1) $(at 213 213) $(at 100 32) $(at 100 33) \
  $(at 3 37) | xargs)
expect_eq "header, raised rim, lowered line under the header, grid" \
  "$face $face $highlight $shadow $shadow $highlight $face" "$pixels"

cell() { sed -n "$(($2 + 1))p" <<<"$cells" | cut -d' ' -f$(($1 + 1)); }

cells=$(drv cells)
for col in 0 1 2 3 4 5 6; do
  case $col in 0) ink=800000 ;; 6) ink=000080 ;; *) ink=$text ;; esac
  expect_eq "day name in column $col" "$face/$ink" "$(cell $col 0)"
done
expect_eq "today's cell" "808080/000000" "$(cell $(day_cell "$TODAY_Y" "$TODAY_M" "$TODAY_D"))"

goto_month "$TODAY_Y" "$TODAY_M" "$TODAY_Y" 11
cells=$(drv cells)
holidays=" 3 23 "
for day in 3 23; do
  [ "$(date -d "$TODAY_Y-11-$day" +%w)" == 0 ] && holidays+="$((day + 1)) "
done
for ((day = 1; day <= 30; day++)); do
  # The current cell is drawn in its own colour; it is today's day, or the month's end
  # where a shorter month on the way cut the day.
  ((day == TODAY_D || (TODAY_D > 28 && day >= 28))) && continue
  read -r col row <<<"$(day_cell "$TODAY_Y" 11 $day)"
  if [[ $holidays == *" $day "* ]]; then
    ink=ff0000
  else
    case $col in 0) ink=800000 ;; 6) ink=000080 ;; *) ink=$text ;; esac
  fi
  expect_eq "$day November $TODAY_Y" "$face/$ink" "$(cell $col $row)"
done
