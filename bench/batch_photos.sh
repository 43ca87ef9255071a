# Sourced by the batch scripts of bench/ after build_batch.sh, with $count
# set: makes the photographs of 4000 x 3000 once (kept in bench/cache/batch/),
# lists them in $files and reads them into the page cache, so that every
# tool reads from memory. Sets $work (removed at exit), $cores and
# $load_before, the arithmetic helpers calc and holds, and check, which
# prints a target's line with its verdict.
photos=$root/bench/cache/batch
"$build/bench/lumivo_make_photos" "$photos" "$count" 4000 3000
files=()
for ((i = 1; i <= count; ++i)); do files+=("$(printf '%s/photo-%02d.jpg' "$photos" "$i")"); done
cat "${files[@]}" >/dev/null

load_before=$(cut -d' ' -f1 /proc/loadavg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)

calc() { awk "BEGIN { print $1 }"; }
holds() { awk "BEGIN { exit !($1) }"; }
check() {  # check TEXT VALUE OP LIMIT
  local verdict=missed
  holds "$2 $3 $4" && verdict=met
  printf '%-62s %6.2f  %s\n' "$1" "$2" "$verdict"
}
