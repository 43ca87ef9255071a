#!/usr/bin/env bash
# lumivo-batch with the metadata kept opens each source exactly once: the
# checks, the read of the bytes and the commit share that one open. Counted
# with strace on a JPEG, PNG, TIFF, HEIC and JPEG XL source, each with an
# EXIF block that must reach its output.
set -euo pipefail
batch=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in" "$work/out" "$work/config"
cd "$work/in"

convert -size 32x24 xc:orange photo.jpg
convert -size 32x24 xc:orange picture.png
convert -size 32x24 xc:orange scan.tif
exiftool -q -q -overwrite_original -EXIF:Make=Lumivo-Kamera photo.jpg picture.png scan.tif
heif-enc -q 50 -o phone.heic photo.jpg >/dev/null
cjxl -q 90 picture.png modern.jxl >/dev/null 2>&1
exiftool -q -q -overwrite_original -EXIF:Make=Lumivo-Kamera modern.jxl
sources=(photo.jpg picture.png scan.tif phone.heic modern.jxl)
for source in "${sources[@]}"; do
  [ "$(exiftool -q -q -s3 -EXIF:Make "$source")" = Lumivo-Kamera ] || { echo "no EXIF made in $source"; exit 1; }
done

# LeakSanitizer cannot work under a tracer; leaks are looked for elsewhere.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" LUMIVO_CONFIG_DIR="$work/config" strace -f -qq -s 4096 -e trace=open,openat -o "$work/trace" \
  "$batch" --defaults --quiet --language de --exif --jobs 2 --flat --number-on-collision \
  --dest "$work/out" "${sources[@]/#/$work/in/}" >/dev/null

failed=0
for source in "${sources[@]}"; do
  opens=$(grep -c -F "\"$work/in/$source\"" "$work/trace" || true)
  if [ "$opens" != 1 ]; then
    echo "$source opened $opens times:"
    grep -F "\"$work/in/$source\"" "$work/trace" || true
    failed=1
  fi
  output="$work/out/${source%.*}.jpg"
  if [ "$(exiftool -q -q -s3 -EXIF:Make "$output")" != Lumivo-Kamera ]; then
    echo "$output lacks the source's EXIF"
    failed=1
  fi
done
exit $failed
