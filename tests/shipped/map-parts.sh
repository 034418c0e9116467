# What each object file brings into a linked exe, largest first: the sizes of its input
# sections summed from a GNU linker map (-Wl,-Map), sections dropped by the link left out,
# and nothing counted that takes no room in the file (.bss, COMMON).
# Usage: bash map-parts.sh FILE.map
set -euo pipefail
awk '
  function hex(text,   i, n) {
    n = 0
    text = tolower(substr(text, 3))
    for (i = 1; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return n
  }
  /^Linker script and memory map/ { on = 1; next }
  !on { next }
  # An input section: " .name 0xADDRESS 0xSIZE file", or its name alone on one line and the
  # rest on the next when the name is long.
  /^ [^ *]/ && NF == 1 { name = $1; next }
  {
    if ($0 ~ /^ [^ *]/ && NF >= 4 && $2 ~ /^0x/ && $3 ~ /^0x/) { sec = $1; size = $3; $1 = $2 = $3 = "" }
    else if (name != "" && $0 ~ /^ +0x/ && NF >= 3 && $2 ~ /^0x/) { sec = name; size = $2; $1 = $2 = "" }
    else { name = ""; next }
    name = ""
    if (sec ~ /^\.(bss|debug)/ || sec == "COMMON") next
    sub(/^ +/, "")
    bytes = hex(size)
    if (bytes > 0) part[$0] += bytes
  }
  END { for (p in part) printf "%8d  %s\n", part[p], p }
' "$1" | sort -rn
