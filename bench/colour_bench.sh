#!/usr/bin/env bash
# What colour management costs a batch: the batch benchmark's twelve-
# megapixel photographs to 50 % as JPEG on all cores, by lumivo-batch with
# and without --srgb, once as they are (no profile: no transform may run)
# and once carrying the Adobe RGB profile of icc-profiles-free (converted
# through lcms2 with --srgb). Targets: untagged photographs cost the same
# with --srgb; Adobe RGB ones with --srgb at most 1.10 x without.
#
#   bash bench/colour_bench.sh [--runs N] [--count N]
#
# LUMIVO_BUILD names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=3
count=24
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift ;;
    --count) count=$2; shift ;;
    *) echo "usage: bash bench/colour_bench.sh [--runs N] [--count N]" >&2; exit 2 ;;
  esac
  shift
done
profile=/usr/share/color/icc/compatibleWithAdobeRGB1998.icc
[ -f "$profile" ] || { echo "$profile is missing: apt-get install icc-profiles-free" >&2; exit 1; }
command -v exiftool >/dev/null || { echo "exiftool is missing: apt-get install libimage-exiftool-perl" >&2; exit 1; }

source "$root/bench/build_batch.sh"
source "$root/bench/batch_photos.sh"

# The same photographs tagged Adobe RGB (pixels untouched: only the time counts).
tagged=$root/bench/cache/colour
mkdir -p "$tagged"
adobe=()
for file in "${files[@]}"; do
  copy=$tagged/$(basename "$file")
  if [ ! -f "$copy" ] || [ "$copy" -ot "$file" ]; then
    exiftool -q -q -o "$copy.tmp" "-icc_profile<=$profile" "$file" && mv "$copy.tmp" "$copy"
  fi
  adobe+=("$copy")
done
cat "${adobe[@]}" >/dev/null

best() {  # best SECONDS-VARIABLE ARGS...: the best of $runs runs
  local name=$1 fastest=""
  shift
  for ((run = 0; run < runs; ++run)); do
    rm -rf "$work/out"
    local start end taken
    start=$(date +%s.%N)
    "$batch" --defaults --size 50% --quality 80 --quiet --dest "$work/out" "$@" >/dev/null
    end=$(date +%s.%N)
    taken=$(calc "$end - $start")
    if [ -z "$fastest" ] || holds "$taken < $fastest"; then fastest=$taken; fi
  done
  printf -v "$name" '%s' "$fastest"
}

best plain "${files[@]}"
best plain_srgb --srgb "${files[@]}"
best adobe_kept "${adobe[@]}"
best adobe_srgb --srgb "${adobe[@]}"

echo "$count photographs of 12 MP to 50 %, JPEG, all cores ($cores), best of $runs (seconds)"
printf '  %-40s %6.2f\n' "untagged" "$plain" "untagged, --srgb" "$plain_srgb" "Adobe RGB, profile kept" "$adobe_kept" \
  "Adobe RGB, --srgb (lcms2)" "$adobe_srgb"
check "untagged: --srgb / without (at most 1.02)" "$(calc "$plain_srgb / $plain")" "<=" 1.02
check "Adobe RGB: --srgb / without (at most 1.10)" "$(calc "$adobe_srgb / $adobe_kept")" "<=" 1.10
