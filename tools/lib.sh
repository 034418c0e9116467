# Shared by tools/test and tools/run: installs what is missing, builds both trees, and
# keeps one Wine prefix and wineserver for the run.

VELMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The build trees and the Wine prefix live here; a second checkout of the build can be kept
# apart with VELMO_BUILD=/some/folder.
VELMO_BUILD=${VELMO_BUILD:-$VELMO_ROOT/build}
VELMO_PACKAGES=(
  cmake g++ make googletest libbenchmark-dev clang-format clang libclang-rt-14-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 mingw-w64-i686-dev binutils-mingw-w64-i686
  g++-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-win32 mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  wine wine64 wine32:i386
  xvfb xauth openbox xdotool x11-utils imagemagick fonts-ipafont-gothic fonts-liberation
)

velmo_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

velmo_install_packages() {
  local missing=() pkg
  for pkg in "${VELMO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "velmo: installing ${missing[*]}"
  # Wine's 32-bit half comes from the i386 architecture.
  dpkg --print-foreign-architectures | grep -qx i386 || velmo_as_root dpkg --add-architecture i386
  velmo_as_root apt-get update -qq
  velmo_as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# native: the host compiler; win64ship and win32: the shipped 64-bit and 32-bit exes (built
# for size, Windows thread model, no tests); win32posix: the same 32-bit build with its tests
# (posix thread model); win64: the same 64-bit build with its tests, whose end-to-end scripts
# run the exe of win64ship and whose size check weighs both shipped exes; fuzz: the fuzz
# targets (clang, libFuzzer and the sanitizers).
velmo_build() { # velmo_build native|win64ship|win32|win32posix|win64|fuzz
  local tree=$VELMO_BUILD/$1 args=(-DCMAKE_BUILD_TYPE=Release) toolchain= compiler=
  case $1 in
    win64ship) toolchain=mingw-x86_64.cmake compiler=x86_64-w64-mingw32-g++-win32 ;;
    win32) toolchain=mingw-i686.cmake compiler=i686-w64-mingw32-g++-win32 ;;
    win32posix) toolchain=mingw-i686-posix.cmake compiler=i686-w64-mingw32-g++-posix ;;
    win64)
      toolchain=mingw-x86_64-posix.cmake compiler=x86_64-w64-mingw32-g++-posix
      args+=(-DVELMO_SHIPPED_EXES="$VELMO_BUILD/win64ship/app/velmo.exe;$VELMO_BUILD/win32/app/velmo.exe")
      ;;
    fuzz) compiler=clang++
          args+=(-DVELMO_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  esac
  [ -z "$toolchain" ] || args+=(-DCMAKE_TOOLCHAIN_FILE="$VELMO_ROOT/cmake/$toolchain")
  # A tree made with another compiler or toolchain file (an older checkout's) starts afresh:
  # CMake never changes a tree's compiler, nor the flags it has cached, by itself.
  if [ -n "$compiler" ] && [ -f "$tree/CMakeCache.txt" ] &&
     { ! grep -qs "set(CMAKE_CXX_COMPILER \"[^\"]*/$compiler\")" \
         "$tree"/CMakeFiles/*/CMakeCXXCompiler.cmake ||
       { [ -n "$toolchain" ] &&
         ! grep -qs "^CMAKE_TOOLCHAIN_FILE:.*=$VELMO_ROOT/cmake/$toolchain\$" "$tree/CMakeCache.txt"; }; }; then
    rm -rf "$tree"
  fi
  [ -f "$tree/CMakeCache.txt" ] || cmake -S "$VELMO_ROOT" -B "$tree" "${args[@]}" >/dev/null
  cmake --build "$tree" -j "$(nproc)" -- --no-print-directory
}

# One prefix for the builds, and a persistent wineserver for the run: each Windows
# program then starts in about 0.1 s instead of nearly a second.
velmo_start_wine() {
  export WINEPREFIX=$VELMO_BUILD/wineprefix
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1 || true # already running is fine
  "$VELMO_ROOT/tools/wine-run" cmd /c exit
  if [ ! -f "$WINEPREFIX/.velmo-fonts" ]; then
    velmo_map_fonts
    touch "$WINEPREFIX/.velmo-fonts"
  fi
  velmo_hide_keyboard_cues
}

# Windows hides keyboard cues until a key is used (SPI_GETKEYBOARDCUES off, bit 0x20 of the
# first byte of UserPreferencesMask); a new Wine prefix shows them always, which would mark
# the focused day for the mouse too. The prefix is set as Windows ships, once.
velmo_hide_keyboard_cues() {
  local key='HKCU\Control Panel\Desktop' mask
  [ -f "$WINEPREFIX/.velmo-cues" ] && return 0
  mask=$("$VELMO_ROOT/tools/wine-run" reg query "$key" /v UserPreferencesMask </dev/null 2>/dev/null |
    awk '/UserPreferencesMask/ {print $3}' | tr -d '\r')
  [[ $mask =~ ^[0-9A-Fa-f]{4,}$ ]] || mask=9E1E078012000000
  printf -v mask '%02X%s' $((16#${mask:0:2} & ~0x20)) "${mask:2}"
  "$VELMO_ROOT/tools/wine-run" reg add "$key" /v UserPreferencesMask /t REG_BINARY /d "$mask" /f \
    </dev/null >/dev/null 2>&1
  touch "$WINEPREFIX/.velmo-cues"
}

# A prefix of its own for a DPI other than 96, so that the tests at 96 dpi stay as they are.
# Made once, with the fonts mapped and LogPixels set; its wineserver then starts afresh,
# since the DPI is read when it starts. Exports WINEPREFIX.
velmo_dpi_prefix() { # velmo_dpi_prefix DPI
  export WINEPREFIX=$VELMO_BUILD/wineprefix-dpi$1
  [ -f "$WINEPREFIX/.velmo-dpi" ] && { velmo_hide_keyboard_cues; return 0; }
  mkdir -p "$WINEPREFIX"
  "$VELMO_ROOT/tools/wine-run" cmd /c exit
  velmo_map_fonts
  velmo_hide_keyboard_cues
  "$VELMO_ROOT/tools/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  touch "$WINEPREFIX/.velmo-dpi"
}

# Wine's 32-bit half is a 32-bit Linux program: some kernels (built without IA32
# emulation) cannot start it at all.
velmo_wine32_works() {
  [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1
}

velmo_stop_wine() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
}

# The Japanese Windows font names, mapped onto the IPA fonts in the current prefix. Without
# this, Wine falls back by character set and "ＭＳ Ｐゴシック" comes out in a fixed-pitch
# face. The names reach Wine as UTF-8 arguments, hence the UTF-8 locale.
velmo_map_fonts() {
  local pair
  for pair in 'ＭＳ Ｐゴシック=IPAPGothic' 'ＭＳ ゴシック=IPAGothic' 'MS PGothic=IPAPGothic' \
              'MS Gothic=IPAGothic' 'MS UI Gothic=IPAPGothic'; do
    LC_ALL=C.UTF-8 "$VELMO_ROOT/tools/wine-run" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
      /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f </dev/null >/dev/null 2>&1
  done
}

# A screen of our own, so that what the tests see does not depend on the user's: Xvfb on a
# free display number (it picks one itself and tells us through -displayfd) with openbox,
# since without a window manager a topmost window does not stay above later ones and every
# hide stalls. Exports DISPLAY; velmo_stop_display ends both by their PIDs.
velmo_start_display() {
  local number_file tries
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" </dev/null >/dev/null 2>&1 &
  VELMO_XVFB_PID=$!
  # The number is written once the server takes connections.
  for ((tries = 0; tries < 200; tries++)); do
    [ -s "$number_file" ] && break
    kill -0 "$VELMO_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$number_file" ]; then
    rm -f "$number_file"
    echo "velmo: Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=:$(head -n1 "$number_file")
  export DISPLAY
  rm -f "$number_file"
  openbox </dev/null >/dev/null 2>&1 &
  VELMO_OPENBOX_PID=$!
  # openbox announces itself on the root window once it manages windows.
  for ((tries = 0; tries < 200; tries++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "velmo: openbox did not start on $DISPLAY" >&2
  return 1
}

velmo_stop_display() {
  local pid
  for pid in ${VELMO_OPENBOX_PID:-} ${VELMO_XVFB_PID:-}; do
    if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  done
  VELMO_OPENBOX_PID='' VELMO_XVFB_PID=''
}
