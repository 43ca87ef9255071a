#!/usr/bin/env bash
# Peak resident memory of lumivo-batch converting one large PNG (RGB,
# 12000 x 9000 by default) reduced to 50 %: nearest neighbour, which keeps
# only the rows and columns the output picks, and smooth, which folds each
# row into its filter as it comes. Neither holds the whole picture.
#
#   bash bench/png_memory_bench.sh [--size WxH] [--batch PATH]
#
# --size WxH    the picture's size (default 12000x9000)
# --batch PATH  measure this lumivo-batch (another build, for a before and
#               after) in place of building one in $LUMIVO_BUILD (default build/)
# The picture is made once by netpbm in bench/cache/png-memory/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

size=12000x9000
batch=
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift ;;
    --batch) batch=$2; shift ;;
    *) echo "usage: bash bench/png_memory_bench.sh [--size WxH] [--batch PATH]" >&2; exit 2 ;;
  esac
  shift
done
[ -n "$batch" ] || source "$root/bench/build_batch.sh"
source "$root/bench/peak_memory.sh"

width=${size%x*}
height=${size#*x}
cache=$root/bench/cache/png-memory
picture=$cache/rgb-$size.png
if [ ! -f "$picture" ]; then
  mkdir -p "$cache"
  RampPicture "$width" "$height" "$cache" | pnmtopng >"$picture.part"
  mv "$picture.part" "$picture"
fi

MeasurePeakMemory "$picture"
