# Sourced by the memory scripts of bench/.

# RampPicture W H FOLDER: a W x H PPM on standard output, three ramps so
# that every row and column differs and a coder has work; FOLDER holds the
# channels meanwhile.
RampPicture() {
  local width=$1 height=$2 folder=$3
  pgmramp -lr "$width" "$height" >"$folder/r.pgm"
  pgmramp -tb "$width" "$height" >"$folder/g.pgm"
  pgmramp -diagonal "$width" "$height" >"$folder/b.pgm"
  rgb3toppm "$folder/r.pgm" "$folder/g.pgm" "$folder/b.pgm"
  rm -f "$folder"/[rgb].pgm
}

# MeasurePeakMemory PICTURE prints the peak resident memory and time of
# $batch reducing the picture to 50 %, nearest neighbour and smooth.
MeasurePeakMemory() {
  local picture=$1 work mode kilobytes seconds
  work=$(mktemp -d)
  printf '%-8s %14s %9s\n' mode "peak RSS (MB)" seconds
  for mode in nearest smooth; do
    local flags=()
    [ "$mode" = smooth ] && flags=(--smooth)
    /usr/bin/time -f '%M %e' -o "$work/time" "$batch" --jobs 1 --defaults --size 50% --quality 80 --quiet \
      "${flags[@]}" --dest "$work/out-$mode" "$picture" >/dev/null
    read -r kilobytes seconds <"$work/time"
    [ -n "$(find "$work/out-$mode" -name '*.jpg')" ] || echo "note: no output written" >&2
    printf '%-8s %14.1f %9.2f\n' "$mode" "$(awk "BEGIN { print $kilobytes / 1024 }")" "$seconds"
  done
  rm -rf "$work"
  echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
}
