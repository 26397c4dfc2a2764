#!/usr/bin/env bash
# disc_image_wine.sh QLBYISO_EXE QLBY_EXE EXPORT_EXE DISC_CHECK_EXE FIXTURES:
# CD folders of every kind, imaged by the editor's "Disc Image" under Wine
# (disc_image_export.exe drives it), read back by xorriso and isoinfo file by
# file, compared byte for byte with qlbyiso.exe's image of the same folder at
# the same clock, and the click CD's image played from the test prefix's
# CD-ROM drive (disc_check.exe). tools/test gives the Wine session; the test
# holds the desktop and the disc.
set -euo pipefail
qlbyiso=$1 qlby=$2 export_exe=$3 check=$4 fixtures=$5
for v in WINEPREFIX DISPLAY QLBY_CD_DIR QLBY_CD_DRIVE; do
  [ -n "${!v:-}" ] || { echo "$v is not set: run this through tools/test's Wine session" >&2; exit 1; }
done
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
clear_disc() {
  chmod -R u+w "$QLBY_CD_DIR" 2>/dev/null || true
  find "$QLBY_CD_DIR" -mindepth 1 -delete
}
work=$(mktemp -d /tmp/qlby-disc-image.XXXXXX)
trap 'clear_disc; chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }
# The same clock for both writers: the descriptors' time.
export SOURCE_DATE_EPOCH=1735689600

# A CD folder as Finish makes it, with the user's files: names with
# & ^ ! ( ) and é, one file in a subfolder, an empty folder.
make_cd() { # FOLDER KIND
  local cd=$1 kind=$2
  mkdir -p "$cd/_QLBY" "$cd/Bilder & Grüße (2024)" "$cd/Leer"
  printf '[Autorun]\r\nOpen= "_QLBY\\qlby.exe welcome"\r\nIcon= "_QLBY\\qlby.exe"\r\n' >"$cd/Autorun.inf"
  cp "$qlby" "$cd/_QLBY/qlby.exe"
  # The target in Windows-1252, as qlby.exe reads it: \xD6 is Ö.
  printf '%s\r\n3\r\n225\r\n380\r\n..\\\xD6ffne mich.cmd\r\n' "$kind" >"$cd/_QLBY/qlby.ini"
  [ "$kind" = none ] || cp "$fixtures/bg_600x450.jpg" "$cd/_QLBY/Welcome.jpg"
  [ "$kind" != click ] || cp "$fixtures/enter_150x40.jpg" "$cd/_QLBY/Enter.jpg"
  printf '@echo opened> "%%TEMP%%\\qlbyiso-disc-opened.txt"\r\n@exit\r\n' >"$cd/Öffne mich.cmd"
  head -c 300000 /dev/urandom >"$cd/Bilder & Grüße (2024)/Strand! ^ (café).jpg"
  printf 'hallo' >"$cd/Lies mich & dann ^das! (é).txt"
}

for kind in click time none; do
  cd_folder="$work/CD $kind & Co (é)!"
  make_cd "$cd_folder" "$kind"
  image="$work/editor-$kind.iso"
  QLBY_DISC_FOLDER=$(winpath "$cd_folder") QLBY_DISC_IMAGE=$(winpath "$image") \
    wine "$export_exe" </dev/null >"$work/export.txt" 2>&1 || { cat "$work/export.txt" >&2; fail "the editor's image of the $kind CD failed"; }
  [ -s "$image" ] || fail "no image of the $kind CD"
  # qlbyiso given the folder alone labels the image as the editor does.
  wine "$qlbyiso" "$(winpath "$cd_folder")" "$(winpath "$work/qlbyiso-$kind.iso")" </dev/null >"$work/out.txt" 2>&1 ||
    { cat "$work/out.txt" >&2; fail "qlbyiso.exe failed"; }
  cmp "$image" "$work/qlbyiso-$kind.iso" || fail "the editor's image of the $kind CD is not qlbyiso's"
  # Both at the clock given: the primary descriptor's creation date.
  [ "$(dd if="$image" bs=1 skip=$((16 * 2048 + 813)) count=14 2>/dev/null)" = 20250101000000 ] ||
    fail "the image's time is not SOURCE_DATE_EPOCH's"
  # xorriso: the Joliet tree extracted, every file byte for byte.
  out="$work/xorriso-$kind"
  xorriso -return_with SORRY 32 -read_fs norock -indev "$image" -osirrox on -extract / "$out" \
    >"$work/xorriso.txt" 2>&1 || { cat "$work/xorriso.txt" >&2; fail "xorriso cannot read the $kind image"; }
  chmod -R u+w "$out"
  diff -r "$cd_folder" "$out" || fail "xorriso reads other files from the $kind image"
  # isoinfo: AUTORUN.INF at the root of the ISO 9660 tree, and each file of
  # the Joliet tree read on its own.
  isoinfo -l -i "$image" | grep -q ' AUTORUN.INF;1 *$' || { isoinfo -l -i "$image" >&2; fail "no AUTORUN.INF at the root"; }
  isoinfo -d -i "$image" | grep -qx 'Volume id: CD_'"${kind^^}"'___CO__E__' ||
    { isoinfo -d -i "$image" >&2; fail "wrong label"; }
  count=0
  while IFS= read -r -d '' file; do
    rel=${file#"$cd_folder"}
    # isoinfo names Joliet files in a single-byte charset; these names are all Latin-1.
    isoinfo -J -j iso8859-1 -i "$image" -x "$(printf '%s' "$rel" | iconv -f UTF-8 -t ISO-8859-1)" |
      cmp - "$file" || fail "isoinfo reads $rel otherwise"
    count=$((count + 1))
  done < <(find "$cd_folder" -type f -print0)
  [ "$count" -ge 6 ] || fail "only $count files"
done

# The click CD played from the CD-ROM drive: the welcome screen shows.
clear_disc
xorriso -return_with SORRY 32 -read_fs norock -indev "$work/editor-click.iso" -osirrox on -extract / "$QLBY_CD_DIR" \
  >"$work/xorriso.txt" 2>&1 || { cat "$work/xorriso.txt" >&2; exit 1; }
ISO_DISC_SOURCE=$(winpath "$work/CD click & Co (é)!") wine "$check" </dev/null
