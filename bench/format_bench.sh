#!/usr/bin/env bash
# The output formats against vips: the batch benchmark's twelve-megapixel
# photographs to 50 % (nearest neighbour) as WebP (quality 80, effort 4),
# AVIF (quality 50, effort 3 = AV1 speed 6), JPEG XL (quality 90 =
# distance 1, effort 7) and PNG (zlib level 6), by lumivo-batch on all cores
# and on one job, and by `vips resize --kernel nearest` with the matching
# saver, one process per photograph, as many at once as there are cores
# (vips threads within one picture only). Wall time, peak resident memory
# and the outputs' bytes of each. One job is held against the in-process
# floor: libjpeg-turbo's half-scale decode plus the format library's own
# encode of the same pixels with the same library threads
# (bench/format_floor_bench.cpp), which also times our encoder classes alone
# so that a miss shows whether the encoder's glue or the run costs it.
#
#   bash bench/format_bench.sh [--runs N] [--count N] [--formats "webp avif jxl png"]
#
# --runs N     best of N runs of each (default 1)
# --count N    photographs (default 24)
# --formats    the formats to measure, in this order (default all four)
# Needs vips (apt-get install libvips-tools) and /usr/bin/time. The vips
# peak is the largest one process reached times the processes at once: all
# photographs are alike, so the processes running side by side peak alike.
# LUMIVO_BUILD names the build folder (default build/). The photographs are
# those of bench/batch_bench.sh (bench/batch_photos.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=1
count=24
formats="webp avif jxl png"
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift ;;
    --count) count=$2; shift ;;
    --formats) formats=$2; shift ;;
    *) echo "usage: bash bench/format_bench.sh [--runs N] [--count N] [--formats \"webp avif jxl png\"]" >&2; exit 2 ;;
  esac
  shift
done
command -v vips >/dev/null || { echo "vips is missing: apt-get install libvips-tools" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }

source "$root/bench/build_batch.sh"
cmake --build "$build" --target lumivo_format_floor_bench >/dev/null

source "$root/bench/batch_photos.sh"

# The format's number in the settings file, lumivo quality, effort, vips'
# saver options. Our PNG encoder picks each row's filter as libspng's all
# filters choice does; vips' pngsave filters no row unless told to (about
# twice as fast and a sixth larger on these photographs).
declare -A number=([webp]=1 [avif]=2 [jxl]=3 [png]=4)
declare -A quality=([webp]=80 [avif]=50 [jxl]=90 [png]=80)
declare -A effort=([webp]=4 [avif]=3 [jxl]=7 [png]=6)
declare -A saver=([webp]="[Q=80,effort=4]" [avif]="[Q=50,compression=av1,effort=3]" [jxl]="[distance=1,effort=7]"
                  [png]="[compression=6,filter=all]")

# lumivo-batch takes the format by option once it has one, else from a
# settings file that names nothing else; the options given beside it
# (folders, numbering, EXIF, filter) then settle what such a file leaves
# to older defaults.
format_options() {  # format_options FORMAT: the options that choose it
  if "$batch" --help 2>/dev/null | grep -q -- '--format'; then
    echo "--defaults --format $1 --effort ${effort[$1]}"
  else
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<CONFIG>\n  <BildQuality ComboBox_Ausgabeformat="%s" SpinEdit_Aufwand="%s"/>\n</CONFIG>\n' \
      "${number[$1]}" "${effort[$1]}" >"$work/$1.xml"
    echo "--settings $work/$1.xml"
  fi
}

# timed NAME EXTENSION COMMAND...: the best wall time over the runs, the
# least processor time (user and system, every process it waited for; on a
# shared machine the steadier figure) and the peak resident memory (kB) of
# the command, each run into an empty $out; then the bytes it wrote. Notes
# when it did not write one file per photograph.
declare -A seconds processor peak bytes
timed() {
  local name=$1 extension=$2
  shift 2
  local best="" least="" most=0
  for ((run = 0; run < runs; ++run)); do
    rm -rf "$work/out" "$work/vips-peaks"
    mkdir -p "$work/out"
    out=$work/out
    /usr/bin/time -f '%e %M %U %S' -o "$work/time" "$@" >/dev/null 2>"$work/errors" || { cat "$work/errors" >&2; exit 1; }
    local taken kb user system
    read -r taken kb user system <"$work/time"
    [ -f "$work/vips-peaks" ] && kb=$(($(sort -n "$work/vips-peaks" | tail -1) * cores))
    if [ -z "$best" ] || holds "$taken < $best"; then best=$taken; fi
    [ "$kb" -gt "$most" ] && most=$kb
    if [ -z "$least" ] || holds "$user + $system < $least"; then least=$(calc "$user + $system"); fi
  done
  local written
  written=$(find "$work/out" -name "*.$extension" | wc -l)
  [ "$written" -eq "$count" ] || echo "note: $name wrote $written of $count files" >&2
  seconds[$name]=$best
  processor[$name]=$least
  peak[$name]=$most
  bytes[$name]=$(find "$work/out" -name "*.$extension" -printf '%s\n' | awk '{ sum += $1 } END { print sum + 0 }')
}

# One vips process per photograph, $cores at once, each noting its peak
# (kB) in $work/vips-peaks: vips_all EXTENSION SAVER FILE...
cat >"$work/vips_all.sh" <<'SCRIPT'
extension=$1 options=$2
shift 2
printf '%s\n' "$@" | xargs -P "$(nproc)" -I{} bash -c \
  '/usr/bin/time -a -o "$0/vips-peaks" -f %M vips resize "$1" "$0/out/$(basename "$1" .jpg).$2$3" 0.5 --kernel nearest' \
  "$WORK" {} "$extension" "$options"
SCRIPT

declare -A floor
for format in $formats; do
  extension=$format
  read -r -a chosen <<<"$(format_options "$format")"
  common=("${chosen[@]}" --flat --number-on-collision --no-exif --no-smooth --quiet --size 50% --quality "${quality[$format]}")
  timed "$format lumivo" "$extension" "$batch" "${common[@]}" --dest "$work/out" "${files[@]}"
  timed "$format lumivo -j1" "$extension" "$batch" --jobs 1 "${common[@]}" --dest "$work/out" "${files[@]}"
  timed "$format vips" "$extension" env WORK="$work" bash "$work/vips_all.sh" "$extension" "${saver[$format]}" "${files[@]}"
  floor[$format]=$("$build/bench/lumivo_format_floor_bench" "$format" "${quality[$format]}" "${effort[$format]}" "$runs" \
    "${files[@]}")
done
load_after=$(cut -d' ' -f1 /proc/loadavg)

echo
echo "$count photographs of 4000 x 3000 to 50 % (nearest neighbour), best of $runs, $cores cores"
echo "load average: $load_before before, $load_after after"
echo
echo "all cores: lumivo-batch against vips resize, $cores processes at once"
printf '%-6s %9s %9s %7s %11s %11s %7s %11s %11s %7s\n' format "lumivo s" "vips s" ratio "lumivo MB" "vips MB" ratio \
  "lumivo kB" "vips kB" ratio
for format in $formats; do
  ours="$format lumivo" theirs="$format vips"
  printf '%-6s %9.2f %9.2f %7.2f %11.1f %11.1f %7.2f %11.0f %11.0f %7.3f\n' "$format" "${seconds[$ours]}" \
    "${seconds[$theirs]}" "$(calc "${seconds[$ours]} / ${seconds[$theirs]}")" "$(calc "${peak[$ours]} / 1024")" \
    "$(calc "${peak[$theirs]} / 1024")" "$(calc "${peak[$ours]} / ${peak[$theirs]}")" "$(calc "${bytes[$ours]} / 1024")" \
    "$(calc "${bytes[$theirs]} / 1024")" "$(calc "${bytes[$ours]} / ${bytes[$theirs]}")"
done
printf '%-6s %9s %9s %7s   (processor seconds, user and system)\n' format "lumivo" "vips" ratio
for format in $formats; do
  ours="$format lumivo" theirs="$format vips"
  printf '%-6s %9.2f %9.2f %7.2f\n' "$format" "${processor[$ours]}" "${processor[$theirs]}" \
    "$(calc "${processor[$ours]} / ${processor[$theirs]}")"
done
echo
echo "one job: lumivo-batch --jobs 1 against the in-process floor (seconds; library threads on all cores in both)"
printf '%-6s %8s %8s %6s %8s %8s %8s %8s %8s %8s %6s %7s\n' format lumivo floor ratio decode "lib enc" "our enc" \
  "beside" "cpu" "cpu flr" ratio MB
for format in $formats; do
  read -r decode library encoder total _ _ _ floor_cpu _ <<<"${floor[$format]}"
  one="$format lumivo -j1"
  printf '%-6s %8.2f %8.2f %6.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %6.2f %7.1f\n' "$format" "${seconds[$one]}" "$total" \
    "$(calc "${seconds[$one]} / $total")" "$decode" "$library" "$encoder" "$(calc "${seconds[$one]} - $decode - $encoder")" \
    "${processor[$one]}" "$floor_cpu" "$(calc "${processor[$one]} / $floor_cpu")" "$(calc "${peak[$one]} / 1024")"
done
echo "(beside: one job less the decode and our encoder: reading, picking the pixels, writing and syncing;"
echo " cpu: processor seconds of one job and of the floor, user and system, every thread)"
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
for format in $formats; do
  read -r _ _ _ total _ <<<"${floor[$format]}"
  check "$format: all cores / vips wall time (target: at most 0.8)" \
    "$(calc "${seconds["$format lumivo"]} / ${seconds["$format vips"]}")" "<=" 0.8
  check "$format: all cores / vips peak memory (target: at most 1.0)" \
    "$(calc "${peak["$format lumivo"]} / ${peak["$format vips"]}")" "<=" 1.0
  check "$format: one job / in-process floor (target: at most 1.15)" \
    "$(calc "${seconds["$format lumivo -j1"]} / $total")" "<=" 1.15
done
