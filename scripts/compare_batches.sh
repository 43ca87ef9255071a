#!/usr/bin/env bash
# Converts every picture under tests/data (and any further folders given)
# with two lumivo-batch programs over a table of settings (sizes in both
# filters, a colouring, a text and a picture watermark, the turn of a photo)
# and reports every output whose bytes differ. For a change that must not
# change a single output: build the old program, then
#
#   bash scripts/compare_batches.sh OLD_BATCH NEW_BATCH [FOLDER]...
#
# Exits 1 when an output differs or only one of the two made it.
set -uo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: bash scripts/compare_batches.sh OLD_BATCH NEW_BATCH [FOLDER]..." >&2; exit 2; }
old=$1 new=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"
# A photo stored sideways: the turn must be the same on both sides.
if command -v exiftool >/dev/null && [ -f tests/data/jpeg/plain.jpg ]; then
  cp tests/data/jpeg/plain.jpg "$work/in/turned.jpg"
  exiftool -q -overwrite_original -Orientation=6 -n "$work/in/turned.jpg" || true
fi
folders=(tests/data "$work/in" "$@")
settings=(
  "--size original"
  "--size 50% --no-smooth" "--size 50% --smooth" "--size 33% --no-smooth" "--size 33% --smooth"
  "--size 150% --no-smooth" "--size 150% --smooth" "--size 7x5 --smooth" "--fit 40 --smooth" "--fit 40 --no-smooth"
  "--size 50% --sepia 60" "--size 50% --smooth --tint 3366CC:40:white"
  "--size 50% --text Lumivo --position br" "--size 50% --smooth --picture logo --position c --transparency 30"
  "--text Lumivo --position tl --sepia 30" "--size 50% --picture logo --position bl --margin 3,-2"
)
status=0 compared=0 differing=0
for i in "${!settings[@]}"; do
  for side in old new; do
    program=$old; [ $side = new ] && program=$new
    # shellcheck disable=SC2086
    "$program" --defaults --language de -j 2 --quality 85 --exif ${settings[$i]} --keep-structure \
      -o "$work/$side-$i" "${folders[@]}" >/dev/null 2>&1
  done
  while IFS= read -r -d '' out; do
    rel=${out#"$work/old-$i/"}
    compared=$((compared + 1))
    if ! cmp -s "$out" "$work/new-$i/$rel"; then
      echo "differs: [${settings[$i]}] $rel"
      differing=$((differing + 1)) status=1
    fi
  done < <(find "$work/old-$i" -type f -print0)
  extra=$(cd "$work/new-$i" 2>/dev/null && find . -type f | while read -r f; do [ -e "$work/old-$i/$f" ] || echo "$f"; done)
  [ -z "$extra" ] || { echo "only the new program made: [${settings[$i]}] $extra"; status=1; }
done
echo "$compared outputs compared, $differing differ"
exit $status
