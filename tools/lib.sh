# Shared by the tools: set-up of what the project needs, builds, and a Wine
# session (prefix, virtual X display, Wine virtual desktop). Sourced, not run.

QLBY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QLBY_BUILD=${QLBY_BUILD:-$QLBY_ROOT/build}
QLBY_DESKTOP_SIZE=${QLBY_DESKTOP_SIZE:-1024x768}

say() { printf '== %s\n' "$*" >&2; }

# Debian packages: the compilers, Wine with its 32-bit half, the virtual
# display, GoogleTest's sources and clang for the fuzz target. Wine's X
# client libraries are only recommended, so they are named here: without
# libxi6:i386 a 32-bit program's ClipCursor is undone at once. xorriso and
# genisoimage (isoinfo) read qlbyiso's images in its tests. The Win32-thread
# compiler builds the shipped qlby.exe, which then needs no threads library.
QLBY_PACKAGES=(cmake make g++ g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-posix
  wine wine32:i386 wine64 fonts-wine xvfb xauth googletest clang
  libxi6 libxfixes3 libxcursor1 libxrandr2 libxrender1 libxinerama1 libxcomposite1
  libxi6:i386 libxfixes3:i386 libxcursor1:i386 libxrandr2:i386 libxrender1:i386
  libxinerama1:i386 libxcomposite1:i386
  xorriso genisoimage)

# qlby_install PACKAGE...: installs those not installed yet.
qlby_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

qlby_setup() { qlby_install "${QLBY_PACKAGES[@]}"; }

# qlby_build KIND...: native, asan (native with AddressSanitizer and
# UndefinedBehaviorSanitizer), fuzz (clang, the libFuzzer targets), i686,
# x86_64 (a build tree each under build/).
qlby_build() {
  local kind
  for kind in "$@"; do
    local dir=$QLBY_BUILD/$kind args=()
    case $kind in
      native) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
      asan) args=(-DCMAKE_BUILD_TYPE=Debug -DQLBY_SANITIZE=ON) ;;
      fuzz) args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DQLBY_FUZZ=ON -DQLBY_BUILD_TESTS=OFF) ;;
      i686|x86_64) args=(-DCMAKE_TOOLCHAIN_FILE=$QLBY_ROOT/cmake/toolchain-$kind.cmake) ;;
      *) echo "unknown build: $kind" >&2; return 2 ;;
    esac
    mkdir -p "$QLBY_BUILD"
    if [ ! -f "$dir/CMakeCache.txt" ]; then
      say "configuring $kind"
      cmake -S "$QLBY_ROOT" -B "$dir" "${args[@]}" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
    fi
    say "building $kind"
    local built
    { cmake --build "$dir" -j "$(nproc)" 2>&1; echo "$?" >"$dir.status"; } |
      { grep -vE '^\[ *[0-9]+%\]|^-- |Scanning dependencies' || true; }
    built=$(cat "$dir.status")
    [ "$built" -eq 0 ] || return 1
  done
}

# Starts a virtual X display unless one is given, and a Wine prefix with a
# virtual desktop for every process, no crash dialog, no Mono or Gecko
# prompts. QLBY_WINEPREFIX names the prefix (made when missing).
qlby_wine_session() {
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LC_ALL=C.UTF-8
  export WINEPREFIX=${QLBY_WINEPREFIX:?}
  if [ -z "${QLBY_USE_DISPLAY:-}" ]; then
    # Xvfb picks a free display itself and names it, so sessions started
    # side by side never share one.
    local numberFile
    numberFile=$(mktemp /tmp/qlby-display.XXXXXX)
    Xvfb -displayfd 3 -screen 0 "${QLBY_DESKTOP_SIZE}x24" -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    QLBY_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do [ -s "$numberFile" ] && break; sleep 0.1; done
    export DISPLAY=":$(tr -dc 0-9 <"$numberFile")"
    rm -f "$numberFile"
    [ "$DISPLAY" != ":" ] || { echo "Xvfb did not start" >&2; return 1; }
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    say "making a Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$QLBY_DESKTOP_SIZE" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # A CD-ROM drive for playing finished CD folders: QLBY_CD_DIR is its disc.
    if [ -n "${QLBY_CD_DIR:-}" ]; then
      mkdir -p "$QLBY_CD_DIR"
      ln -sfn "$QLBY_CD_DIR" "$WINEPREFIX/dosdevices/q:"
      wine reg add 'HKLM\Software\Wine\Drives' /v 'q:' /d cdrom /f /reg:64 >/dev/null 2>&1
    fi
    # A hard-disk drive R: whose root the tests may write to: QLBY_SCRATCH_DIR.
    if [ -n "${QLBY_SCRATCH_DIR:-}" ]; then
      mkdir -p "$QLBY_SCRATCH_DIR"
      ln -sfn "$QLBY_SCRATCH_DIR" "$WINEPREFIX/dosdevices/r:"
    fi
    wineserver -w
  fi
  # Keep one Wine server for the whole session: each program starts faster.
  wineserver -p
  # Start Wine's own services and the virtual desktop now, with no pipe of
  # ours open: they outlive the program that starts them, and a test runner
  # reading that program's output would wait for them.
  wine cmd /c exit </dev/null >/dev/null 2>&1
  wine rundll32 user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

qlby_wine_session_end() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${QLBY_XVFB_PID:-}" ] && kill "$QLBY_XVFB_PID" 2>/dev/null || true
}

# The libFuzzer targets (tests/fuzz), each with its seed corpus in
# tests/fuzz/corpus/TARGET and maybe a dictionary tests/fuzz/TARGET.dict.
QLBY_FUZZ_TARGETS=(settings_reader_fuzz cd_folder_fuzz jpeg_size_fuzz command_line_fuzz iso_names_fuzz)

# qlby_fuzz TARGET SECONDS DIR: runs one target of the fuzz build for that
# long, on a copy of its seed corpus in DIR/corpus (what it adds stays
# there, never in the repository); a failing input goes to DIR/crash-*.
# The log is DIR/fuzz.log. Fails when the target found a fault.
qlby_fuzz() {
  local target=$1 seconds=$2 dir=$3
  mkdir -p "$dir/corpus"
  cp "$QLBY_ROOT/tests/fuzz/corpus/$target"/* "$dir/corpus/"
  local dict=()
  [ ! -f "$QLBY_ROOT/tests/fuzz/$target.dict" ] || dict=(-dict="$QLBY_ROOT/tests/fuzz/$target.dict")
  "$QLBY_BUILD/fuzz/bin/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$dir/" "$dir/corpus" >"$dir/fuzz.log" 2>&1
}
