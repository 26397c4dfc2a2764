#!/usr/bin/env bash
# wine_names.sh QLBYISO_EXE: qlbyiso.exe under Wine on folders made from the
# Linux side, with what Windows programs cannot make there: names that
# Windows opens as devices (each run bounded in time, since a device opened
# would wait for data or read as something else), links back to a folder
# the scan has reached, a link to the image's folder, and a link to a file.
# tools/test gives the Wine session (WINEPREFIX).
set -uo pipefail
qlbyiso=$1
[ -n "${WINEPREFIX:-}" ] || { echo "WINEPREFIX is not set: run this through tools/test's Wine session" >&2; exit 1; }
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
work=$(mktemp -d /tmp/qlbyiso-wine-names.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

# A fresh CD folder at $work/cd.
new_cd() {
  rm -rf "$work/cd" "$work/out" "$work/cd.iso"
  mkdir -p "$work/cd/_QLBY"
  printf '[Autorun]\r\nOpen= "_QLBY\\qlby.exe welcome"\r\n' >"$work/cd/Autorun.inf"
  printf 'none\r\n' >"$work/cd/_QLBY/qlby.ini"
}

# qlbyiso.exe FOLDER IMAGE; its exit code in $code, what it said in err.txt.
run() {
  code=0
  timeout 60 wine "$qlbyiso" "$(winpath "$1")" "$(winpath "$2")" </dev/null >"$work/out.txt" 2>"$work/err.txt" || code=$?
}

# refused WHAT MESSAGE [IMAGE]: exit code 1, the message, no image.
refused() {
  local what=$1 message=$2 image=${3:-$work/cd.iso}
  run "$work/cd" "$image"
  [ "$code" -ne 124 ] || { fail "$what: qlbyiso.exe did not end within 60 s"; return; }
  [ "$code" -eq 1 ] || fail "$what: exit code $code, not 1"
  grep -qF -- "qlbyiso: $message; no image was written" "$work/err.txt" ||
    fail "$what: said $(cat "$work/err.txt"), not $message"
  [ ! -e "$image" ] || fail "$what: an image was written"
}

# Names Windows opens as devices: blanks before the dot, the console's $
# names, superscript digits, mixed case; as a file and as a folder.
for name in 'COM1 .log' 'nul .txt' 'CONIN$' 'conout$.txt' 'CoNoUt$ .x' 'lpt¹.txt' 'Com² .log' 'COM³' \
  'LPT9' 'aux .doc'; do
  new_cd
  printf 'data' >"$work/cd/_QLBY/$name"
  refused "file $name" "$(winpath "$work/cd/_QLBY/$name"): Windows keeps the name for a device"
  new_cd
  mkdir "$work/cd/$name"
  printf 'data' >"$work/cd/$name/inside.txt"
  refused "folder $name" "$(winpath "$work/cd/$name"): Windows keeps the name for a device"
done

# Folders told apart by the system's identity of each, not by their paths.
new_cd
ln -s .. "$work/cd/_QLBY/back"
refused "link back to the top" "$(winpath "$work/cd/_QLBY/back"): the folder holds itself through a link"
new_cd
mkdir "$work/cd/a" "$work/cd/b"
printf 'a' >"$work/cd/a/x.txt"
ln -s ../a "$work/cd/b/again"
refused "folder reached twice" \
  "$(winpath "$work/cd/b/again"): the folder is reached a second time through a link; it is in the image as $(winpath "$work/cd/a") already"
new_cd
mkdir "$work/out"
ln -s ../out "$work/cd/out"
refused "link to the image's folder" \
  "$(winpath "$work/out/cd.iso"): the image cannot lie inside the folder it is made of" "$work/out/cd.iso"

# A link to a file: its target's size and bytes.
new_cd
head -c 100000 /dev/urandom >"$work/data.bin"
ln -s ../data.bin "$work/cd/linked.bin"
run "$work/cd" "$work/cd.iso"
if [ "$code" -ne 0 ]; then
  fail "file link: exit code $code: $(cat "$work/err.txt")"
else
  isoinfo -J -i "$work/cd.iso" -x /linked.bin >"$work/extracted.bin"
  cmp -s "$work/data.bin" "$work/extracted.bin" || fail "file link: the image holds other bytes than its target"
fi

[ $failed -eq 0 ] && echo "all cases passed"
exit $failed
