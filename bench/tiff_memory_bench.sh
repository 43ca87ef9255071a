#!/usr/bin/env bash
# Peak resident memory of lumivo-batch converting one large strip TIFF (RGB,
# 12000 x 9000 by default, LZW with the horizontal predictor, 8 rows a strip)
# reduced to 50 %: nearest neighbour, which keeps only the rows and columns
# the output picks, and smooth, which loads the whole picture.
#
#   bash bench/tiff_memory_bench.sh [--size WxH] [--compression SCHEME] [--batch PATH]
#
# --size WxH            the picture's size (default 12000x9000)
# --compression SCHEME  tiffcp's -c argument (default lzw:2; none, zip, packbits)
# --batch PATH          measure this lumivo-batch (another build, for a before
#                       and after) in place of building one in $LUMIVO_BUILD
#                       (default build/)
# The picture is made once by netpbm and tiffcp in bench/cache/tiff-memory/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

size=12000x9000
compression=lzw:2
batch=
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift ;;
    --compression) compression=$2; shift ;;
    --batch) batch=$2; shift ;;
    *) echo "usage: bash bench/tiff_memory_bench.sh [--size WxH] [--compression SCHEME] [--batch PATH]" >&2; exit 2 ;;
  esac
  shift
done
[ -n "$batch" ] || source "$root/bench/build_batch.sh"
source "$root/bench/peak_memory.sh"

width=${size%x*}
height=${size#*x}
cache=$root/bench/cache/tiff-memory
picture=$cache/rgb-$size-${compression/:/-}.tif
if [ ! -f "$picture" ]; then
  mkdir -p "$cache"
  RampPicture "$width" "$height" "$cache" | pnmtotiff -truecolor >"$cache/plain.tif" 2>/dev/null
  tiffcp -c "$compression" -r 8 "$cache/plain.tif" "$picture.part"
  rm -f "$cache/plain.tif"
  mv "$picture.part" "$picture"
fi

MeasurePeakMemory "$picture"
