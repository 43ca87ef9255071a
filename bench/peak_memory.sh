# Sourced by the memory scripts of bench/.

# RampPicture W H FOLDER [MAXVAL [ramp|photo]]: a W x H PPM on standard
# output, three ramps so that every row and column differs and a coder has
# work; FOLDER holds the channels meanwhile. "photo" adds grain of a
# sixteenth of the range to each channel, so that the picture compresses as
# a photograph does (a PNG of about half its pixel bytes) and not to a few MB.
RampPicture() {
  local width=$1 height=$2 folder=$3 maxval=${4:-255} content=${5:-ramp} channel direction seed=0
  for channel in r:lr g:tb b:diagonal; do
    direction=${channel#*:}
    channel=${channel%:*}
    seed=$((seed + 1))
    if [ "$content" = photo ]; then
      pgmramp -"$direction" -maxval "$maxval" "$width" "$height" >"$folder/ramp.pgm"
      pgmnoise -maxval "$maxval" -randomseed "$seed" "$width" "$height" | pamfunc -multiplier 0.0625 >"$folder/grain.pgm"
      pamarith -add "$folder/ramp.pgm" "$folder/grain.pgm" >"$folder/$channel.pgm"
      rm -f "$folder/ramp.pgm" "$folder/grain.pgm"
    else
      pgmramp -"$direction" -maxval "$maxval" "$width" "$height" >"$folder/$channel.pgm"
    fi
  done
  rgb3toppm "$folder/r.pgm" "$folder/g.pgm" "$folder/b.pgm"
  rm -f "$folder"/[rgb].pgm
}

# MeasurePeakMemory PICTURE prints the peak resident memory and time of
# $batch (one job) reducing the picture to 50 % at quality 80, nearest
# neighbour and smooth, beside `vips resize` (nearest and its default
# lanczos3) doing the same when vips is there.
MeasurePeakMemory() {
  local picture=$1 work mode kernel lumivo_kb lumivo_s vips_kb vips_s
  work=$(mktemp -d)
  command -v vips >/dev/null || echo "note: vips is missing (apt-get install libvips-tools), its columns stay empty" >&2
  printf '%-8s %12s %10s %7s %10s %8s\n' mode "lumivo (MB)" "vips (MB)" ratio "lumivo s" "vips s"
  for mode in nearest smooth; do
    local flags=()
    kernel=nearest
    [ "$mode" = smooth ] && flags=(--smooth) && kernel=lanczos3
    /usr/bin/time -f '%M %e' -o "$work/time" "$batch" --jobs 1 --defaults --size 50% --quality 80 --quiet \
      "${flags[@]}" --dest "$work/out-$mode" "$picture" >/dev/null
    read -r lumivo_kb lumivo_s <"$work/time"
    [ -n "$(find "$work/out-$mode" -name '*.jpg')" ] || echo "note: lumivo wrote no output" >&2
    if command -v vips >/dev/null; then
      /usr/bin/time -f '%M %e' -o "$work/time" vips resize "$picture" "$work/vips-$mode.jpg[Q=80]" 0.5 --kernel "$kernel"
      read -r vips_kb vips_s <"$work/time"
      rm -f "$work/vips-$mode.jpg"
      printf '%-8s %12.1f %10.1f %7.2f %10.2f %8.2f\n' "$mode" "$(awk "BEGIN { print $lumivo_kb / 1024 }")" \
        "$(awk "BEGIN { print $vips_kb / 1024 }")" "$(awk "BEGIN { print $lumivo_kb / $vips_kb }")" "$lumivo_s" "$vips_s"
    else
      printf '%-8s %12.1f %10s %7s %10.2f %8s\n' "$mode" "$(awk "BEGIN { print $lumivo_kb / 1024 }")" - - "$lumivo_s" -
    fi
  done
  rm -rf "$work"
  echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
}
