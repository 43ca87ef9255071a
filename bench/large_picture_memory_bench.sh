#!/usr/bin/env bash
# Peak resident memory and time of lumivo-batch (one job) converting one
# large picture (RGB, 12000 x 9000 = 108 megapixels by default) reduced to
# 50 % at quality 80, nearest neighbour and smooth, beside `vips resize` on
# the same file (--kernel nearest, and its default lanczos3 for smooth), for
# each format asked: a 16-bit and an 8-bit PNG, a strip TIFF (LZW with the
# horizontal predictor, 8 rows a strip, or --compression) and a JPEG.
# No route of ours should hold the whole picture: the readers hand over
# their rows one at a time, and the JPEG is decoded at its output size; so
# the peak should stay near the file's bytes (read whole) plus the output.
# "ratio" is lumivo's peak / vips' peak: below 1 we hold less than vips.
# vips runs on every core, so its seconds are wall-clock on all cores
# against ours on one job.
#
#   bash bench/large_picture_memory_bench.sh [--format png16|png|tiff|jpeg|all]
#                                            [--content ramp|photo] [--size WxH]
#                                            [--compression SCHEME] [--batch PATH]
#
# --format FORMAT       which picture (default all)
# --content CONTENT     smooth ramps, which compress to a few MB, or ramps
#                       with grain, which compress as a photograph does and
#                       so show the cost of the file's bytes (default photo)
# --size WxH            the picture's size (default 12000x9000)
# --compression SCHEME  the TIFF's tiffcp -c argument (default lzw:2; none, zip, packbits)
# --batch PATH          measure this lumivo-batch (another build, for a before
#                       and after) in place of building one in $LUMIVO_BUILD
#                       (default build/)
# The pictures are made once by netpbm, tiffcp and cjpeg in
# bench/cache/large-memory/. vips comes from libvips-tools (scripts/install-deps.sh
# does not install it; bash bench/batch_bench.sh --install does).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

format=all
content=photo
size=12000x9000
compression=lzw:2
batch=
usage="usage: bash bench/large_picture_memory_bench.sh [--format png16|png|tiff|jpeg|all] [--content ramp|photo] [--size WxH] [--compression SCHEME] [--batch PATH]"
while [ $# -gt 0 ]; do
  case $1 in
    --format) format=$2; shift ;;
    --content) content=$2; shift ;;
    --size) size=$2; shift ;;
    --compression) compression=$2; shift ;;
    --batch) batch=$2; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
case $format in png16|png|tiff|jpeg|all) ;; *) echo "$usage" >&2; exit 2 ;; esac
case $content in ramp|photo) ;; *) echo "$usage" >&2; exit 2 ;; esac
[ -n "$batch" ] || source "$root/bench/build_batch.sh"
source "$root/bench/peak_memory.sh"

width=${size%x*}
height=${size#*x}
cache=$root/bench/cache/large-memory
mkdir -p "$cache"

# Picture FILE MAXVAL COMMAND: makes FILE once, from the picture of
# $content with MAXVAL on the command's standard input.
Picture() {
  local file=$1 maxval=$2 command=$3
  if [ ! -f "$file" ]; then
    echo "making $(basename "$file")" >&2
    RampPicture "$width" "$height" "$cache" "$maxval" "$content" | bash -c "$command" >"$file.part"
    mv "$file.part" "$file"
  fi
  echo "$file"
}

name=$content-rgb-$size
for kind in png16 png tiff jpeg; do
  [ "$format" = all ] || [ "$format" = "$kind" ] || continue
  case $kind in
    png16) picture=$(Picture "$cache/$content-rgb16-$size.png" 65535 "pnmtopng") ;;
    png) picture=$(Picture "$cache/$name.png" 255 "pnmtopng") ;;
    jpeg) picture=$(Picture "$cache/$name.jpg" 255 "cjpeg -quality 90") ;;
    tiff) picture=$(Picture "$cache/$name-${compression/:/-}.tif" 255 \
      "pnmtotiff -truecolor 2>/dev/null >'$cache/plain.tif' && tiffcp -c $compression -r 8 '$cache/plain.tif' /dev/stdout; rm -f '$cache/plain.tif'") ;;
  esac
  echo "== $kind: $(basename "$picture") ($(du -m "$picture" | cut -f1) MB)"
  MeasurePeakMemory "$picture"
done
