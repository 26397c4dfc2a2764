#!/usr/bin/env bash
# wine_cdrom.sh QLBYISO_EXE QLBY_EXE DISC_CHECK_EXE FIXTURES: a CD folder
# imaged by qlbyiso.exe under Wine, given the folder alone as Explorer gives
# a folder dropped on it, the image's files extracted by xorriso
# onto the disc of the test prefix's CD-ROM drive, and disc_check.exe run
# against the drive. tools/test gives the Wine session (WINEPREFIX, DISPLAY,
# QLBY_CD_DIR, QLBY_CD_DRIVE); the test holds the desktop, and with it the
# disc, for itself.
set -euo pipefail
qlbyiso=$1 qlby=$2 check=$3 fixtures=$4
for v in WINEPREFIX DISPLAY QLBY_CD_DIR QLBY_CD_DRIVE; do
  [ -n "${!v:-}" ] || { echo "$v is not set: run this through tools/test's Wine session" >&2; exit 1; }
done
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
# The disc is left empty and writable for the tests that come after.
clear_disc() {
  chmod -R u+w "$QLBY_CD_DIR" 2>/dev/null || true
  find "$QLBY_CD_DIR" -mindepth 1 -delete
}
work=$(mktemp -d /tmp/qlbyiso-wine.XXXXXX)
trap 'clear_disc; chmod -R u+w "$work"; rm -rf "$work"' EXIT

# A CD folder as Finish makes it, with names that only Joliet carries: beyond
# U+FFFF, of 64 and of 103 UTF-16 units, and 8.3 ones that would be devices.
cd_folder="$work/Ferien in Köln"
mkdir -p "$cd_folder/_QLBY" "$cd_folder/Bilder & Grüße" "$cd_folder/Leer"
printf '[Autorun]\r\nOpen= "_QLBY\\qlby.exe welcome"\r\nIcon= "_QLBY\\qlby.exe"\r\n' >"$cd_folder/Autorun.inf"
cp "$qlby" "$cd_folder/_QLBY/qlby.exe"
# The target is written as qlby.exe reads it, in Windows-1252: \xD6 is Ö.
printf 'click\r\n3\r\n225\r\n380\r\n..\\\xD6ffne mich.cmd\r\n' >"$cd_folder/_QLBY/qlby.ini"
cp "$fixtures/bg_600x450.jpg" "$cd_folder/_QLBY/Welcome.jpg"
cp "$fixtures/enter_150x40.jpg" "$cd_folder/_QLBY/Enter.jpg"
printf '@echo opened> "%%TEMP%%\\qlbyiso-disc-opened.txt"\r\n@exit\r\n' >"$cd_folder/Öffne mich.cmd"
for i in 1 2 3; do head -c $((i * 70000)) /dev/urandom >"$cd_folder/Bilder & Grüße/Strand am Meer, Tag $i.jpg"; done
: >"$cd_folder/Bilder & Grüße/leer.txt"
long103=$(printf 'L%.0s' $(seq 93))' 103 units'
printf 'u' >"$cd_folder/Bilder & Grüße/Urlaub 😀 am Strand.jpg"
printf '64' >"$cd_folder/A file name of exactly sixty-four characters, up to the end.text"
printf '103' >"$cd_folder/$long103"
printf 'con' >"$cd_folder/cön.txt"

image="$cd_folder.iso"
wine "$qlbyiso" "$(winpath "$cd_folder")" </dev/null >"$work/out.txt" 2>"$work/err.txt" || {
  echo "qlbyiso.exe failed:" >&2; cat "$work/err.txt" >&2; exit 1; }
grep -qF "$(winpath "$image"): 14 files in 3 folders, " "$work/out.txt" ||
  { echo "unexpected summary:" >&2; cat "$work/out.txt" >&2; exit 1; }
# One warning, for the name beyond 64 units.
warning="qlbyiso: warning: $(winpath "$cd_folder/$long103"): the name is 103 characters long, more than Joliet's 64; readers older than Windows NT may cut it"
[ "$(cat "$work/err.txt")" = "$warning" ] || { echo "qlbyiso.exe said:" >&2; cat "$work/err.txt" >&2; exit 1; }
isoinfo -d -i "$image" | grep -qx 'Volume id: FERIEN_IN_KOLN' || { echo "wrong label" >&2; isoinfo -d -i "$image" >&2; exit 1; }
isoinfo -l -i "$image" | grep -q ' CON_1.TXT;1 *$' || { echo "no CON_1.TXT:" >&2; isoinfo -l -i "$image" >&2; exit 1; }

clear_disc
# libisofs notes the names it reads as UTF-16; the disc check compares them.
xorriso -return_with SORRY 32 -read_fs norock -indev "$image" -osirrox on -extract / "$QLBY_CD_DIR" \
  >"$work/xorriso.txt" 2>&1 || { cat "$work/xorriso.txt" >&2; exit 1; }

ISO_DISC_SOURCE=$(winpath "$cd_folder") wine "$check" </dev/null
