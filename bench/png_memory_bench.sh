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

width=${size%x*}
height=${size#*x}
cache=$root/bench/cache/png-memory
picture=$cache/rgb-$size.png
if [ ! -f "$picture" ]; then
  mkdir -p "$cache"
  # Three ramps, so that every row and column differs and deflate has work.
  pgmramp -lr "$width" "$height" >"$cache/r.pgm"
  pgmramp -tb "$width" "$height" >"$cache/g.pgm"
  pgmramp -diagonal "$width" "$height" >"$cache/b.pgm"
  rgb3toppm "$cache/r.pgm" "$cache/g.pgm" "$cache/b.pgm" | pnmtopng >"$picture.part"
  rm -f "$cache"/[rgb].pgm
  mv "$picture.part" "$picture"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-8s %14s %9s\n' mode "peak RSS (MB)" seconds
for mode in nearest smooth; do
  flags=()
  [ "$mode" = smooth ] && flags=(--smooth)
  rm -rf "$work/out"
  /usr/bin/time -f '%M %e' -o "$work/time" "$batch" --jobs 1 --defaults --size 50% --quality 80 --quiet \
    "${flags[@]}" --dest "$work/out" "$picture" >/dev/null
  read -r kilobytes seconds <"$work/time"
  [ -n "$(find "$work/out" -name '*.jpg')" ] || echo "note: no output written" >&2
  printf '%-8s %14.1f %9.2f\n' "$mode" "$(awk "BEGIN { print $kilobytes / 1024 }")" "$seconds"
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
