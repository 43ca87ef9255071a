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
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }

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

# The four batches take turns, run after run, so that a machine whose speed
# drifts (a shared one) weighs on each alike. Each keeps its best wall time
# and its least processor time (user and system).
declare -A wall processor
once() {  # once NAME ARGS...
  local name=$1 elapsed user system
  shift
  rm -rf "$work/out"
  /usr/bin/time -o "$work/time" -f "%e %U %S" "$batch" --defaults --size 50% --quality 80 --quiet --dest "$work/out" \
    "$@" >/dev/null
  read -r elapsed user system <"$work/time"
  local cpu
  cpu=$(calc "$user + $system")
  if [ -z "${wall[$name]:-}" ] || holds "$elapsed < ${wall[$name]}"; then wall[$name]=$elapsed; fi
  if [ -z "${processor[$name]:-}" ] || holds "$cpu < ${processor[$name]}"; then processor[$name]=$cpu; fi
}
for ((run = 0; run < runs; ++run)); do
  once plain "${files[@]}"
  once plain_srgb --srgb "${files[@]}"
  once adobe_kept "${adobe[@]}"
  once adobe_srgb --srgb "${adobe[@]}"
done

echo "$count photographs of 12 MP to 50 %, JPEG, all cores ($cores), best of $runs taken in turns"
printf '  %-40s %6s %10s\n' "" "wall s" "processor s"
for entry in "plain:untagged" "plain_srgb:untagged, --srgb" "adobe_kept:Adobe RGB, profile kept" \
  "adobe_srgb:Adobe RGB, --srgb (lcms2)"; do
  printf '  %-40s %6.2f %10.2f\n' "${entry#*:}" "${wall[${entry%%:*}]}" "${processor[${entry%%:*}]}"
done
echo "processor time: untagged $(calc "${processor[plain_srgb]} / ${processor[plain]}")," \
  "Adobe RGB $(calc "${processor[adobe_srgb]} / ${processor[adobe_kept]}") (--srgb / without)"
plain=${wall[plain]} plain_srgb=${wall[plain_srgb]} adobe_kept=${wall[adobe_kept]} adobe_srgb=${wall[adobe_srgb]}
check "untagged: --srgb / without (at most 1.02)" "$(calc "$plain_srgb / $plain")" "<=" 1.02
check "Adobe RGB: --srgb / without (at most 1.10)" "$(calc "$adobe_srgb / $adobe_kept")" "<=" 1.10
