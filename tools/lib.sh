# Shared by tools/test and tools/run: installs what is missing, builds both trees, and
# keeps one Wine prefix and wineserver for the run.

VELMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VELMO_PACKAGES=(
  cmake g++ make googletest libbenchmark-dev clang-format
  g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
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

# native: the host compiler; win32: the shipped 32-bit exe; win64: the same as a 64-bit exe.
velmo_build() { # velmo_build native|win32|win64
  local tree=$VELMO_ROOT/build/$1 args=(-DCMAKE_BUILD_TYPE=Release)
  case $1 in
    win32) args+=(-DCMAKE_TOOLCHAIN_FILE="$VELMO_ROOT/cmake/mingw-i686.cmake") ;;
    win64) args+=(-DCMAKE_TOOLCHAIN_FILE="$VELMO_ROOT/cmake/mingw-x86_64.cmake") ;;
  esac
  [ -f "$tree/CMakeCache.txt" ] || cmake -S "$VELMO_ROOT" -B "$tree" "${args[@]}" >/dev/null
  cmake --build "$tree" -j "$(nproc)" -- --no-print-directory
}

# One prefix for the builds, and a persistent wineserver for the run: each Windows
# program then starts in about 0.1 s instead of nearly a second.
velmo_start_wine() {
  export WINEPREFIX=$VELMO_ROOT/build/wineprefix
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1 || true # already running is fine
  "$VELMO_ROOT/tools/wine-run" cmd /c exit
  if [ ! -f "$WINEPREFIX/.velmo-fonts" ]; then
    velmo_map_fonts
    touch "$WINEPREFIX/.velmo-fonts"
  fi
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
