#!/usr/bin/env bash
# Does --memory hold? Peak resident memory of lumivo-batch at -j 2 under a
# budget (default 256M), printed beside the budget, for:
#   - large pictures of every format, one at a time and as one folder, at
#     their own size and reduced to 50 %;
#   - bombs: a small 16-bit PNG of 9000 x 6750, a HEIC whose grid lists
#     65 280 tiles (four of them at once), a 16383² WebP as the watermark picture.
# A run may refuse a picture as too large for the budget; it must never take
# more than the budget plus the program's fixed part (about 60 MB).
#
#   bash bench/budget_holds_bench.sh [--memory SIZE] [--batch PATH]
#
# The pictures are made once in bench/cache/budget/ (several minutes: the
# AV1 and HEVC encoders are slow on large pictures).
# LUMIVO_BUILD names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

memory=256M
batch=
while [ $# -gt 0 ]; do
  case $1 in
    --memory) memory=$2; shift ;;
    --batch) batch=$2; shift ;;
    *) echo "usage: bash bench/budget_holds_bench.sh [--memory SIZE] [--batch PATH]" >&2; exit 2 ;;
  esac
  shift
done
[ -n "$batch" ] || source "$root/bench/build_batch.sh"
source "$root/bench/peak_memory.sh"

cache=$root/bench/cache/budget
mkdir -p "$cache/folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Made FILE COMMAND: runs COMMAND (which writes FILE) unless FILE is there.
Made() {
  [ -f "$1" ] && return 0
  echo "making $(basename "$1")" >&2
  bash -c "$2"
}

large=$cache/ramp-9000x6750.ppm
Made "$large" "source '$root/bench/peak_memory.sh'; RampPicture 9000 6750 '$cache' >'$large'"
medium=$cache/ramp-6000x4000.ppm
Made "$medium" "pamscale -xsize 6000 -ysize 4000 '$large' >'$medium'"

folder=$cache/folder
Made "$folder/png8.png" "pnmtopng '$large' >'$folder/png8.png'"
Made "$folder/png8-adam7.png" "pnmtopng -interlace '$large' >'$folder/png8-adam7.png'"
Made "$folder/png16.png" "pamdepth 65535 '$large' | pnmtopng >'$folder/png16.png'"
Made "$folder/tiff-lzw.tif" "pnmtotiff -truecolor -lzw -rowsperstrip 8 '$large' >'$folder/tiff-lzw.tif' 2>/dev/null"
Made "$folder/jpeg.jpg" "cjpeg -quality 90 '$large' >'$folder/jpeg.jpg'"
Made "$folder/jpeg-progressive.jpg" "cjpeg -quality 90 -progressive '$large' >'$folder/jpeg-progressive.jpg'"
Made "$folder/grey.gif" "ppmtopgm '$large' | pgmtoppm white | ppmquant 256 2>/dev/null | ppmtogif >'$folder/grey.gif' 2>/dev/null"
Made "$folder/webp.webp" "cwebp -quiet -q 80 -m 0 '$folder/png8.png' -o '$folder/webp.webp'"
Made "$folder/jxl.jxl" "cjxl --quiet -e 1 -d 1 '$folder/png8.png' '$folder/jxl.jxl' 2>/dev/null"
Made "$folder/heic.heic" "pnmtopng '$medium' >'$work/m.png' && heif-enc -q 50 -o '$folder/heic.heic' '$work/m.png' >/dev/null"
Made "$folder/avif.avif" "pnmtopng '$medium' >'$work/m.png' && avifenc -s 10 -j 2 '$work/m.png' '$folder/avif.avif' >/dev/null"

bombs=$cache/bombs
mkdir -p "$bombs"
cp "$folder/png16.png" "$bombs/png16-9000x6750.png"
for i in 1 2 3 4; do
  Made "$bombs/grid$i.heic" "python3 '$root/bench/heif_grid_bomb.py' 65280 >'$bombs/grid$i.heic'"
done
Made "$cache/watermark-16383.webp" \
  "pgmramp -diagonal 16383 16383 | pgmtoppm white >'$work/w.ppm' && cwebp -quiet -lossless -z 0 '$work/w.ppm' -o '$cache/watermark-16383.webp'"
small=$cache/small.png
Made "$small" "pamscale -xsize 400 -ysize 300 '$large' | pnmtopng >'$small'"

budget_mb=$(numfmt --from=iec "$memory" | awk '{ print $1 / 1048576 }')
printf 'budget %s (%d MB) at -j 2; the fixed part is about 60 MB\n\n' "$memory" "$budget_mb"
printf '%-34s %6s %10s %8s %s\n' case size "peak (MB)" "over" "converted/failed"

# Measure LABEL SIZE [ARGS...]: one run of lumivo-batch.
Measure() {
  local label=$1 size=$2
  shift 2
  rm -rf "$work/out" "$work/report.json"
  local sizing=()
  [ "$size" = 100% ] || sizing=(--size "$size")
  /usr/bin/time -f '%M' -o "$work/time" "$batch" --jobs 2 --memory "$memory" --defaults "${sizing[@]}" \
    --quality 80 --quiet --report "$work/report.json" --dest "$work/out" "$@" >/dev/null 2>"$work/errors" || true
  local kilobytes converted failed
  kilobytes=$(tail -1 "$work/time")
  converted=$(grep -c '"ok":true' "$work/report.json" 2>/dev/null || true)
  failed=$(grep -c '"ok":false' "$work/report.json" 2>/dev/null || true)
  awk -v l="$label" -v s="$size" -v k="$kilobytes" -v b="$budget_mb" -v c="$converted" -v f="$failed" \
    'BEGIN { m = k / 1024; printf "%-34s %6s %10.1f %8s %s/%s\n", l, s, m, (m > b + 60 ? "OVER" : ""), c, f }'
}

for size in 100% 50%; do
  for picture in "$folder"/*; do
    Measure "$(basename "$picture")" "$size" "$picture"
  done
  Measure "folder of all $(ls "$folder" | wc -l)" "$size" "$folder"
done
Measure "png16 9000x6750 ($(du -k "$bombs/png16-9000x6750.png" | cut -f1) KB)" 100% "$bombs/png16-9000x6750.png"
Measure "heic grid of 65280 tiles" 100% "$bombs/grid1.heic"
Measure "four heic grids of 65280 tiles" 100% "$bombs"/grid*.heic
Measure "watermark picture 16383² webp" 100% --picture "$cache/watermark-16383.webp" "$small"
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
