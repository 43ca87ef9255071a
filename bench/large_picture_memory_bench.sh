#!/usr/bin/env bash
# Peak resident memory of lumivo-batch converting one large picture (RGB,
# 12000 x 9000 = 108 megapixels by default) reduced to 50 %, nearest
# neighbour and smooth, for each format asked: PNG, a strip TIFF (LZW with
# the horizontal predictor, 8 rows a strip, or --compression) and a JPEG.
# No route should hold the whole picture: the readers hand over their rows
# one at a time, and the JPEG is decoded at its output size.
#
#   bash bench/large_picture_memory_bench.sh [--format png|tiff|jpeg|all] [--size WxH]
#                                            [--compression SCHEME] [--batch PATH]
#
# --format FORMAT       which picture (default all)
# --size WxH            the picture's size (default 12000x9000)
# --compression SCHEME  the TIFF's tiffcp -c argument (default lzw:2; none, zip, packbits)
# --batch PATH          measure this lumivo-batch (another build, for a before
#                       and after) in place of building one in $LUMIVO_BUILD
#                       (default build/)
# The pictures are made once by netpbm, tiffcp and cjpeg in bench/cache/large-memory/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

format=all
size=12000x9000
compression=lzw:2
batch=
usage="usage: bash bench/large_picture_memory_bench.sh [--format png|tiff|jpeg|all] [--size WxH] [--compression SCHEME] [--batch PATH]"
while [ $# -gt 0 ]; do
  case $1 in
    --format) format=$2; shift ;;
    --size) size=$2; shift ;;
    --compression) compression=$2; shift ;;
    --batch) batch=$2; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
case $format in png|tiff|jpeg|all) ;; *) echo "$usage" >&2; exit 2 ;; esac
[ -n "$batch" ] || source "$root/bench/build_batch.sh"
source "$root/bench/peak_memory.sh"

width=${size%x*}
height=${size#*x}
cache=$root/bench/cache/large-memory
mkdir -p "$cache"

# Picture FILE COMMAND: makes FILE once, from the ramp picture on the
# command's standard input.
Picture() {
  local file=$1 command=$2
  if [ ! -f "$file" ]; then
    RampPicture "$width" "$height" "$cache" | bash -c "$command" >"$file.part"
    mv "$file.part" "$file"
  fi
  echo "$file"
}

for kind in png tiff jpeg; do
  [ "$format" = all ] || [ "$format" = "$kind" ] || continue
  case $kind in
    png) picture=$(Picture "$cache/rgb-$size.png" "pnmtopng") ;;
    jpeg) picture=$(Picture "$cache/rgb-$size.jpg" "cjpeg -quality 90") ;;
    tiff) picture=$(Picture "$cache/rgb-$size-${compression/:/-}.tif" \
      "pnmtotiff -truecolor 2>/dev/null >'$cache/plain.tif' && tiffcp -c $compression -r 8 '$cache/plain.tif' /dev/stdout; rm -f '$cache/plain.tif'") ;;
  esac
  echo "== $kind: $(basename "$picture") ($(du -m "$picture" | cut -f1) MB)"
  MeasurePeakMemory "$picture"
done
