#!/usr/bin/env bash
# Peak resident memory of lumivo-batch on four tiny GIFs that each announce
# 16384 x 16384 pixels (1 GiB to decode whole), on four jobs: one file
# alone, then all four without a budget smaller than the machine's half and
# with --memory 2G and 1G. Reduced as they decode, they need little: four
# should cost about what one does.
#
#   bash bench/budget_bench.sh
#
# LUMIVO_BUILD names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source "$root/bench/build_batch.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Screen and image 16384 x 16384, no colour table, one LZW block that ends
# at once: the canvas is the whole cost.
for i in 1 2 3 4; do
  printf 'GIF89a\x00\x40\x00\x40\x00\x00\x00,\x00\x00\x00\x00\x00\x40\x00\x40\x00\x08\x02\x00\x01\x00;' >"$work/riese$i.gif"
done

printf '%-10s %14s %9s\n' budget "peak RSS (MB)" seconds
for budget in "one file" default 2G 1G; do
  memory=()
  files=("$work"/riese*.gif)
  case $budget in
    "one file") files=("$work/riese1.gif") ;;
    default) ;;
    *) memory=(--memory "$budget") ;;
  esac
  rm -rf "$work/out"
  /usr/bin/time -f '%M %e' -o "$work/time" "$batch" --jobs 4 "${memory[@]}" --defaults --fit 100 --quiet \
    --dest "$work/out" "${files[@]}" >/dev/null 2>&1 || true
  read -r kilobytes seconds <"$work/time"
  printf '%-10s %14.1f %9.2f\n' "$budget" "$(awk "BEGIN { print $kilobytes / 1024 }")" "$seconds"
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
