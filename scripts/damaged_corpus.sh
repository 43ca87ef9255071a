#!/usr/bin/env bash
# Damaged pictures, lumivo-batch beside each format's reference decoder.
# Makes small seed pictures of every format Lumivo reads that other tools
# write, derives deterministic mutants from each (cut, a few bytes flipped in
# the header or the data, the head of one file spliced onto the tail of
# another of the same kind, runs of zeros), decodes every mutant with
# lumivo-batch and with the reference, compares the pixels where both decode
# and prints a table per format. It fails (exit 1) when lumivo-batch crashed,
# hung, left anything half-written in its destination, or judged a file
# otherwise in one run over all mutants at --jobs 2 than alone.
#
#   bash scripts/damaged_corpus.sh [--mutants N] [--batch PATH] [--seed N]
#                                  [--only NAME,..] [--jobs N]
#
# --mutants N   mutants per seed picture (default 40; there are 31 seeds)
# --batch PATH  the lumivo-batch to test; nothing is built (default
#               $LUMIVO_BUILD/src/cli/lumivo-batch, else build/src/cli/lumivo-batch)
# --seed N      seed of the mutations (default 1): the same seed makes the same files
# --only LIST   only these seeds, by the names in the table (png-8bit,tiff-lzw,..)
# --jobs N      mutants decoded at once (default 2)
#
# Work files stay in bench/cache/damaged/: seeds/, mutants/<seed>/ (with
# manifest.tsv, the recipe of each mutant), results.tsv (every mutant) and
# triage.tsv (the mutants the two decoders judge differently, or decode to
# different pixels). A recipe reads cut@N (the first N bytes), flip@N^X (byte N
# xor X), splice@N (bytes from N on taken from the seed's twin <seed>.b.*) or
# zero@N+L (L bytes from N set to zero); a mutant depends only on --seed,
# --mutants, its seed file and its number, so --only SEED remakes it exactly.
# Pixels: Lumivo's JPEG (--quality 95) against the reference's pixels put
# through cjpeg at the same quality, so equal decodes give equal files; a
# match is 30 dB PSNR or more. A damaged picture that Lumivo passes as good
# shows as "L ok" beside a reference that refused or found damage, with its
# PSNR against the intact seed's picture in triage.tsv.
# The machine's cores are shared: run it as `nice -n 10 bash scripts/...`.
# The tools are those of scripts/install-deps.sh: imagemagick, netpbm,
# libtiff-tools, libjpeg-turbo-progs, webp, libavif-bin, libheif-examples,
# libjxl-tools and python3.
set -uo pipefail
self=$(readlink -f "$0")
cd "$(dirname "$self")/.."
root=$PWD
cache=$root/bench/cache/damaged
convert=/usr/bin/convert   # the real ImageMagick, not a wrapper earlier in PATH
compare=/usr/bin/compare
identify=/usr/bin/identify
# A reference decode counts as having found damage when it says one of these
# and did not say the same for the intact seed.
damage_words='premature|corrupt|truncat|read error|bad |invalid|unexpected|insufficient|incomplete|end of (file|data)|eof|crc|error|warning|damaged|not enough|short|missing|illegal|overflow|out of range|failed|unknown|unsupported|too (few|many|large|big)|exceed|mismatch|garbage|extraneous|not yet in table|empty|not supported'

# Each seed: name, family (the table's format), extension.
seeds_table() {
  cat <<'EOF'
png-8bit png png
png-16bit png png
png-palette png png
png-grey-alpha png png
png-interlaced png png
gif gif gif
jpeg-baseline jpeg jpg
jpeg-progressive jpeg jpg
tiff-none tiff tif
tiff-lzw tiff tif
tiff-deflate tiff tif
tiff-packbits tiff tif
tiff-jpeg tiff tif
tiff-tiled tiff tif
bmp bmp bmp
ppm pnm ppm
pgm pnm pgm
pbm pnm pbm
tga tga tga
tga-rle tga tga
pcx pcx pcx
sgi sgi sgi
sgi-rle sgi sgi
psd psd psd
psd-rle psd psd
webp-lossy webp webp
webp-lossless webp webp
avif avif avif
heic heic heic
jxl-lossy jxl jxl
jxl-lossless jxl jxl
EOF
}

# The reference decode of one file into $2/ref.ppm (8-bit RGB, transparency
# over white as Lumivo does); its messages go to $2/ref.err. Answers the
# decoder's exit status; djpeg's 2 means "decoded with warnings".
reference_decode() {
  local family=$1 dir=$2 file=$3 rc raw
  case $family in
    png) pngtopnm -mix -background white "$file" >"$dir/ref.pnm" 2>"$dir/ref.err"; rc=$?; raw=ref.pnm ;;
    gif) giftopnm "$file" >"$dir/ref.pnm" 2>"$dir/ref.err"; rc=$?; raw=ref.pnm ;;
    jpeg) djpeg -pnm -outfile "$dir/ref.pnm" "$file" 2>"$dir/ref.err"; rc=$?; raw=ref.pnm ;;
    pnm) pamtopnm <"$file" >"$dir/ref.pnm" 2>"$dir/ref.err"; rc=$?; raw=ref.pnm ;;
    # ImageMagick 6 writes a Targa's rows top first but marks them bottom
    # first, and reads its own files back the same way: netpbm keeps to the format.
    tga) tgatoppm "$file" >"$dir/ref.pnm" 2>"$dir/ref.err"; rc=$?; raw=ref.pnm ;;
    tiff) tiff2rgba "$file" "$dir/ref.tif" 2>"$dir/ref.err"; rc=$?; raw=ref.tif ;;
    webp) dwebp "$file" -pam -o "$dir/ref.pam" >/dev/null 2>"$dir/ref.err"; rc=$?; raw=ref.pam ;;
    avif) avifdec "$file" "$dir/ref.png" >/dev/null 2>"$dir/ref.err"; rc=$?; raw=ref.png ;;
    heic) heif-convert --quiet "$file" "$dir/ref.png" >/dev/null 2>"$dir/ref.err"; rc=$?; raw=ref.png ;;
    jxl) djxl "$file" "$dir/ref.png" >/dev/null 2>"$dir/ref.err"; rc=$?; raw=ref.png ;;
    *)
      # No library of its own: ImageMagick, first frame (a PSD's composite).
      "$convert" "$file[0]" -background white -flatten -alpha off -depth 8 \
        "ppm:$dir/ref.ppm" 2>"$dir/ref.err"
      return $?
      ;;
  esac
  if [ "$rc" = 0 ] || { [ "$family" = jpeg ] && [ "$rc" = 2 ]; }; then
    [ -s "$dir/$raw" ] && "$convert" "$dir/$raw" -background white -flatten -alpha off \
      -depth 8 "ppm:$dir/ref.ppm" 2>>"$dir/ref.err"
  fi
  rm -f "$dir/$raw"
  return "$rc"
}

# The reference's pixels as Lumivo's own output would be at --quality 95
# (libjpeg-turbo, 4:2:0): equal pixels give equal files, so noise that JPEG
# loses does not pass for a difference.
expected_jpeg() { cjpeg -quality 95 -outfile "$2" "$1"; }

# PSNR of two pictures of the same size: a number, "inf", or "size" when
# their sizes differ.
psnr() {
  local out value
  # compare searches a smaller picture inside a larger one instead of failing
  [ "$("$identify" -format '%wx%h' "$1" 2>/dev/null)" = "$("$identify" -format '%wx%h' "$2" 2>/dev/null)" ] \
    || { echo size; return; }
  out=$("$compare" -metric PSNR "$1" "$2" null: 2>&1)
  value=$(grep -oE '^(inf|[0-9]+(\.[0-9]+)?)' <<<"$out" | head -1)
  case $out in
    *differ*) echo size ;;
    *) echo "${value:-error}" ;;
  esac
}

json_field() { sed -n "s/.*\"$1\":\"\(\([^\"\\\\]\|\\\\.\)*\)\".*/\1/p" "$2" | head -1 | tr '\t' ' '; }

# Decodes one file both ways and prints one line of results.tsv:
# id seed family op recipe lumivo_rc lumivo kind reason reference_rc
# reference psnr_against_reference psnr_against_intact_seed leftovers
# reference_message lumivo_size output_warning
decode_one() {
  local batch=$1 seed=$2 family=$3 id=$4 op=$5 recipe=$6 file=$7
  local dir=$cache/work/$id
  rm -rf "$dir"; mkdir -p "$dir"
  timeout 60 "$batch" --defaults --quality 95 --language de --quiet --jobs 1 \
    --flat --number-on-collision --report "$dir/lumivo.json" --dest "$dir/out" \
    "$file" >/dev/null 2>"$dir/lumivo.err"
  local lrc=$? lumivo kind='' reason='' output=''
  if [ "$lrc" = 124 ]; then lumivo=hang
  elif [ "$lrc" != 0 ] && [ "$lrc" != 1 ]; then lumivo=crash
  elif [ ! -s "$dir/lumivo.json" ]; then lumivo=no-report
  elif grep -q '"ok":true' "$dir/lumivo.json"; then lumivo=ok
  else lumivo=refused
  fi
  if [ -s "$dir/lumivo.json" ]; then
    kind=$(json_field kind "$dir/lumivo.json")
    reason=$(json_field reason "$dir/lumivo.json")
    output=$(json_field output "$dir/lumivo.json")
  fi
  # What the destination holds beyond the one reported picture, and whether
  # that picture is a whole JPEG (djpeg fails on a cut one; it only warns
  # about, say, a header segment carried over from the source).
  local leftovers
  leftovers=$(find "$dir/out" -type f 2>/dev/null | while read -r f; do
    if [ "$lumivo" = ok ] && [ "$f" = "$output" ]; then
      djpeg -outfile /dev/null "$f" 2>/dev/null; [ $? = 1 ] && echo "broken-output:${f##*/}"
    else
      echo "${f##*/}"
    fi
  done | tr '\n' ' ')
  [ "$lumivo" = ok ] && [ ! -s "$output" ] && leftovers+="missing-output"

  reference_decode "$family" "$dir" "$file"
  local rrc=$? reference message='' size='' warning=''
  if [ "$lumivo" = ok ]; then
    size=$(sed -n 's/.*"width":\([0-9]*\),"height":\([0-9]*\).*/\1x\2/p' "$dir/lumivo.json")
    [ -s "$output" ] && warning=$(djpeg -outfile /dev/null "$output" 2>&1 | head -1 | tr '\t' ' ')
  fi
  if [ ! -s "$dir/ref.ppm" ] || { [ "$rrc" != 0 ] && ! { [ "$family" = jpeg ] && [ "$rrc" = 2 ]; }; }; then
    reference=refused
    rm -f "$dir/ref.ppm"
  else
    reference=ok
    [ "$rrc" != 0 ] && reference=damage
  fi
  local baseline=$cache/seeds/$seed.referr
  message=$(sed "s#$file#FILE#g; s#$dir/##g" "$dir/ref.err" | { if [ -f "$baseline" ]; then grep -vxF -f "$baseline"; else cat; fi; } \
    | grep -iE "$damage_words" | head -1 | tr '\t' ' ' | cut -c1-160)
  [ "$reference" = ok ] && [ -n "$message" ] && reference=damage
  [ "$reference" = refused ] && [ -z "$message" ] && message=$(grep -v '^$' "$dir/ref.err" | head -1 | tr '\t' ' ' | cut -c1-160)

  local to_reference=- to_seed=-
  if [ "$lumivo" = ok ] && [ -s "$output" ]; then
    [ -s "$dir/ref.ppm" ] && expected_jpeg "$dir/ref.ppm" "$dir/ref.jpg" && to_reference=$(psnr "$output" "$dir/ref.jpg")
    [ -s "$cache/seeds/$seed.ref.jpg" ] && to_seed=$(psnr "$output" "$cache/seeds/$seed.ref.jpg")
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' \
    "$id" "$seed" "$family" "$op" "$recipe" "$lrc" "$lumivo" "${kind:--}" "${reason:--}" \
    "$rrc" "$reference" "$to_reference" "$to_seed" "${leftovers:--}" "${message:--}" \
    "${size:--}" "${warning:--}"
  [ "$lumivo" = ok ] && [ -z "$leftovers" ] && rm -rf "$dir/out"
}

if [ "${1:-}" = --decode-one ]; then
  shift
  decode_one "$@"
  exit 0
fi

mutants=40
batch=
rng_seed=1
only=
jobs=2
usage="usage: bash scripts/damaged_corpus.sh [--mutants N] [--batch PATH] [--seed N] [--only NAME,..] [--jobs N]"
while [ $# -gt 0 ]; do
  case $1 in
    --mutants) mutants=$2; shift ;;
    --batch) batch=$2; shift ;;
    --seed) rng_seed=$2; shift ;;
    --only) only=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    -h|--help) echo "$usage"; exit 0 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$batch" ]; then
  batch=${LUMIVO_BUILD:-$root/build}/src/cli/lumivo-batch
fi
[ -x "$batch" ] || { echo "no lumivo-batch at $batch (build it, or name one with --batch)" >&2; exit 2; }
batch=$(readlink -f "$batch")
for tool in "$convert" "$compare" "$identify" python3 pngtopnm giftopnm pamtopnm pnmtopng djpeg cjpeg \
            tgatoppm pamtotga tiffcp tiff2rgba cwebp dwebp avifenc avifdec heif-enc heif-convert cjxl djxl timeout; do
  command -v "$tool" >/dev/null || { echo "missing $tool: see scripts/install-deps.sh" >&2; exit 2; }
done
export LUMIVO_CONFIG_DIR=$cache/config

# Seeds: two photo-like pictures per format (b is the splice donor), made
# once. A smooth fractal with flat shapes, so run-length formats have runs.
make_base() {
  "$convert" -seed "$1" -size 96x64 plasma:fractal -blur 0x2 \
    -fill "$2" -draw 'rectangle 8,40 40,58' -fill '#f0e8d0' -draw "circle $3" \
    -fill black -draw 'line 0,20 95,28' -depth 8 "$4"
}
make_seed() {
  local name=$1 ext=$2 base=$3 out=$4 dir=${4%/*}
  local tmp=$dir/tmp.$$
  case $name in
    png-8bit) "$convert" "$base" PNG24:"$out" ;;
    png-16bit) "$convert" "$base" -depth 16 PNG48:"$out" ;;
    png-palette) "$convert" "$base" -colors 64 PNG8:"$out" ;;
    png-grey-alpha)
      "$convert" "$base" -colorspace Gray \( -size 96x64 gradient:white-gray25 \) -alpha off \
        -compose CopyOpacity -composite -depth 8 -define png:color-type=4 "PNG:$out" ;;
    png-interlaced) "$convert" "$base" -interlace PNG PNG24:"$out" ;;
    gif) "$convert" "$base" -colors 128 "GIF:$out" ;;
    jpeg-baseline) cjpeg -quality 90 -outfile "$out" "$base" ;;
    jpeg-progressive) cjpeg -quality 90 -progressive -outfile "$out" "$base" ;;
    tiff-*)
      "$convert" "$base" -compress none "TIFF:$tmp.tif"
      case $name in
        tiff-none) tiffcp -c none -r 16 "$tmp.tif" "$out" ;;
        tiff-lzw) tiffcp -c lzw:2 -r 16 "$tmp.tif" "$out" ;;
        tiff-deflate) tiffcp -c zip -r 16 "$tmp.tif" "$out" ;;
        tiff-packbits) tiffcp -c packbits -r 16 "$tmp.tif" "$out" ;;
        tiff-jpeg) tiffcp -c jpeg:90 -r 16 "$tmp.tif" "$out" ;;
        tiff-tiled) tiffcp -c zip -t -w 32 -l 32 "$tmp.tif" "$out" ;;
      esac
      rm -f "$tmp.tif" ;;
    bmp) "$convert" "$base" "BMP3:$out" ;;
    ppm) "$convert" "$base" "PPM:$out" ;;
    pgm) "$convert" "$base" -colorspace Gray "PGM:$out" ;;
    pbm) "$convert" "$base" -colorspace Gray -threshold 50% "PBM:$out" ;;
    tga) pamtotga -rgb -norle "$base" >"$out" ;;
    tga-rle) pamtotga -rgb "$base" >"$out" ;;
    pcx) "$convert" "$base" "PCX:$out" ;;
    sgi) "$convert" "$base" -compress none "SGI:$out" ;;
    sgi-rle) "$convert" "$base" -compress RLE "SGI:$out" ;;
    psd) "$convert" "$base" -compress none "PSD:$out" ;;
    psd-rle) "$convert" "$base" -compress RLE "PSD:$out" ;;
    webp-lossy) cwebp -quiet -q 80 "$base" -o "$out" ;;
    webp-lossless) cwebp -quiet -lossless "$base" -o "$out" ;;
    avif) "$convert" "$base" "PNG24:$tmp.png" && avifenc -s 8 --min 10 --max 20 "$tmp.png" "$out" >/dev/null; rm -f "$tmp.png" ;;
    heic) "$convert" "$base" "PNG24:$tmp.png" && heif-enc -q 80 -o "$out" "$tmp.png" >/dev/null; rm -f "$tmp.png" ;;
    jxl-lossy) "$convert" "$base" "PNG24:$tmp.png" && cjxl "$tmp.png" "$out" -d 1 -e 3 >/dev/null 2>&1; rm -f "$tmp.png" ;;
    jxl-lossless) "$convert" "$base" "PNG24:$tmp.png" && cjxl "$tmp.png" "$out" -d 0 -e 3 >/dev/null 2>&1; rm -f "$tmp.png" ;;
  esac
}

mkdir -p "$cache/seeds" "$cache/config"
[ -s "$cache/seeds/base.a.ppm" ] || make_base 7 '#3060a0' '66,24 66,8' "$cache/seeds/base.a.ppm"
[ -s "$cache/seeds/base.b.ppm" ] || make_base 11 '#a04020' '30,20 30,6' "$cache/seeds/base.b.ppm"
selected=()
while read -r name family ext; do
  if [ -n "$only" ] && [[ ",$only," != *",$name,"* ]]; then continue; fi
  selected+=("$name $family $ext")
  for twin in a b; do
    out=$cache/seeds/$name.$twin.$ext
    [ -s "$out" ] || make_seed "$name" "$ext" "$cache/seeds/base.$twin.ppm" "$out"
    [ -s "$out" ] || { echo "could not make the seed $out" >&2; exit 2; }
  done
done < <(seeds_table)
[ ${#selected[@]} -gt 0 ] || { echo "no seed named in --only $only" >&2; exit 2; }

# Mutants: the same --seed and seed files give the same mutants.
rm -rf "$cache/mutants" "$cache/work" "$cache/batch-out"
mkdir -p "$cache/mutants" "$cache/work"
printf '%s\n' "${selected[@]}" > "$cache/selected"
python3 - "$cache" "$mutants" "$rng_seed" <<'PY'
import os, random, sys
cache, count, rng_seed = sys.argv[1], int(sys.argv[2]), sys.argv[3]
operations = ["cut", "flip-head", "flip-data", "splice", "zero"]
for line in open(f"{cache}/selected"):
    name, family, ext = line.split()
    a = open(f"{cache}/seeds/{name}.a.{ext}", "rb").read()
    b = open(f"{cache}/seeds/{name}.b.{ext}", "rb").read()
    folder = f"{cache}/mutants/{name}"
    os.makedirs(folder, exist_ok=True)
    head = min(len(a) // 2, 64)
    cuts = (count + 4) // 5
    with open(f"{folder}/manifest.tsv", "w") as manifest:
        for i in range(count):
            rng = random.Random(f"{rng_seed}:{name}:{i}")
            op = operations[i % 5]
            data = bytearray(a)
            if op == "cut":
                # Spread over the whole file: one cut in each slice of it.
                k = i // 5
                at = max(1, min(len(a) - 1, int(len(a) * (k + rng.random()) / cuts)))
                data = data[:at]
                recipe = f"cut@{at}"
            elif op in ("flip-head", "flip-data"):
                low, high = (0, head) if op == "flip-head" else (head, len(a))
                flips = []
                for offset in sorted(rng.sample(range(low, high), rng.randint(1, 3))):
                    mask = rng.randint(1, 255)
                    data[offset] ^= mask
                    flips.append(f"{offset}^0x{mask:02x}")
                recipe = "flip@" + "+".join(flips)
            elif op == "splice":
                at = rng.randint(16, min(len(a), len(b)) - 1)
                data = data[:at] + b[at:]
                recipe = f"splice@{at}"
            else:
                at = rng.randint(8, len(a) - 2)
                length = min(rng.choice([4, 16, 64, 256]), len(a) - at)
                data[at:at + length] = bytes(length)
                recipe = f"zero@{at}+{length}"
            mutant = f"{name}-{i:03d}"
            with open(f"{folder}/{mutant}.{ext}", "wb") as f:
                f.write(data)
            manifest.write(f"{mutant}\t{name}\t{family}\t{op}\t{recipe}\t{folder}/{mutant}.{ext}\n")
PY

started=$(date +%s)
# The intact seeds first: their reference pixels and messages are the
# baseline that each mutant is measured against.
for entry in "${selected[@]}"; do
  read -r name family ext <<<"$entry"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name-intact" "$name" "$family" intact - "$cache/seeds/$name.a.$ext"
done > "$cache/intact.tsv"
rm -f "$cache"/seeds/*.referr "$cache"/seeds/*.ref.jpg
tr '\n' '\0' <"$cache/intact.tsv" | xargs -0 -P "$jobs" -I{} bash -c \
  'IFS=$'"'"'\t'"'"' read -r id seed family op recipe file <<<"$1"; exec nice -n 10 bash "$0" --decode-one "$2" "$seed" "$family" "$id" "$op" "$recipe" "$file"' \
  "$self" {} "$batch" > "$cache/intact-results.tsv"
while IFS=$'\t' read -r id seed family op recipe file; do
  sed "s#$file#FILE#g; s#$cache/work/$id/##g" "$cache/work/$id/ref.err" > "$cache/seeds/$seed.referr"
  [ -s "$cache/work/$id/ref.jpg" ] && cp "$cache/work/$id/ref.jpg" "$cache/seeds/$seed.ref.jpg"
done < "$cache/intact.tsv"

cat "$cache"/mutants/*/manifest.tsv > "$cache/manifest.tsv"
total=$(wc -l <"$cache/manifest.tsv")
echo "decoding $total mutants of ${#selected[@]} seeds with $batch ..." >&2
tr '\n' '\0' <"$cache/manifest.tsv" | xargs -0 -P "$jobs" -I{} bash -c \
  'IFS=$'"'"'\t'"'"' read -r id seed family op recipe file <<<"$1"; exec nice -n 10 bash "$0" --decode-one "$2" "$seed" "$family" "$id" "$op" "$recipe" "$file"' \
  "$self" {} "$batch" > "$cache/mutant-results.tsv"
cat "$cache/intact-results.tsv" "$cache/mutant-results.tsv" > "$cache/results.tsv"
decoded=$(date +%s)

# All mutants in one run at --jobs 2: the same verdicts as alone, no crash.
mapfile -t every < <(cut -f6 "$cache/manifest.tsv")
timeout 1800 nice -n 10 "$batch" --defaults --quality 95 --language de --quiet --jobs 2 \
  --flat --number-on-collision --report "$cache/batch.json" --dest "$cache/batch-out" \
  "${every[@]}" >/dev/null 2>"$cache/batch.err"
batch_rc=$?
echo "one run over all mutants at --jobs 2: exit $batch_rc, $(($(date +%s) - decoded)) s" >&2

python3 - "$cache" "$batch_rc" "$((decoded - started))" <<'PY'
import collections, json, os, sys
cache, batch_rc, seconds = sys.argv[1], int(sys.argv[2]), sys.argv[3]
columns = ["id", "seed", "family", "op", "recipe", "lrc", "lumivo", "kind", "reason",
           "rrc", "reference", "to_reference", "to_seed", "leftovers", "message", "size", "warning"]
rows = [dict(zip(columns, line.rstrip("\n").split("\t")))
        for line in open(f"{cache}/results.tsv") if line.strip()]
intact = {r["seed"]: r for r in rows if r["op"] == "intact"}
mutants = [r for r in rows if r["op"] != "intact"]

def value(psnr):
    return float("inf") if psnr == "inf" else float(psnr) if psnr[:1].isdigit() else None

# Lumivo's JPEG against the reference's pixels through the same encoder: the
# same pixels give inf; decoders that round colour conversions differently
# stay far above 30 dB, the match line (or 3 dB under the intact seed's).
def threshold(seed):
    base = value(intact[seed]["to_reference"]) if seed in intact else None
    return 30.0 if base is None else min(30.0, base - 3.0)

def matches(r):
    p = value(r["to_reference"])
    return p is not None and p >= threshold(r["seed"])

classes = ["both refused", "matched", "differ", "L refused/R ok",
           "L ok/R refused", "L ok/R damage", "crash/hang"]
def classify(r):
    if r["lumivo"] not in ("ok", "refused"):
        return "crash/hang"
    if r["lumivo"] == "refused":
        return "L refused/R ok" if r["reference"] == "ok" else "both refused"
    if r["reference"] == "refused":
        return "L ok/R refused"
    if r["reference"] == "damage":
        return "L ok/R damage"
    return "matched" if matches(r) else "differ"

problems = []
for seed, r in sorted(intact.items()):
    if r["lumivo"] != "ok" or r["reference"] == "refused" or not matches(r):
        problems.append(f"intact seed {seed}: lumivo {r['lumivo']} ({r['reason']}), "
                        f"reference {r['reference']} ({r['message']}), PSNR {r['to_reference']}")

def table(key, title):
    counts = collections.OrderedDict()
    for r in mutants:
        counts.setdefault(r[key], collections.Counter())[classify(r)] += 1
    head = [title, "mutants"] + classes
    widths = [max(len(h), 16 if i == 0 else 0) for i, h in enumerate(head)]
    print("  ".join(h.rjust(w) if i else h.ljust(w) for i, (h, w) in enumerate(zip(head, widths))))
    total = collections.Counter()
    for name, c in counts.items():
        total.update(c)
        cells = [name, str(sum(c.values()))] + [str(c[k]) for k in classes]
        print("  ".join(x.rjust(w) if i else x.ljust(w) for i, (x, w) in enumerate(zip(cells, widths))))
    cells = ["total", str(sum(total.values()))] + [str(total[k]) for k in classes]
    print("  ".join(x.rjust(w) if i else x.ljust(w) for i, (x, w) in enumerate(zip(cells, widths))))
    print()

print(f"{len(mutants)} mutants, decoded in {seconds} s. L = lumivo-batch, R = the reference;")
print("'R damage': the reference decoded but reported damage. 'differ': both decoded cleanly, PSNR under the match line.\n")
table("family", "format")
table("seed", "seed")

triage_classes = {"differ", "L refused/R ok", "L ok/R refused", "L ok/R damage", "crash/hang"}
with open(f"{cache}/triage.tsv", "w") as f:
    f.write("class\tid\tseed\top\trecipe\tlumivo\tkind\treason\tlumivo_size\treference\t"
            "psnr_to_reference\tpsnr_to_intact_seed\treference_message\tfile\n")
    manifest = {l.split("\t")[0]: l.rstrip("\n").split("\t")[5] for l in open(f"{cache}/manifest.tsv")}
    for r in sorted(mutants, key=lambda r: (classes.index(classify(r)), r["id"])):
        c = classify(r)
        if c in triage_classes:
            f.write("\t".join([c, r["id"], r["seed"], r["op"], r["recipe"], r["lumivo"], r["kind"],
                               r["reason"], r["size"], r["reference"], r["to_reference"], r["to_seed"],
                               r["message"], manifest.get(r["id"], "")]) + "\n")
# Where the reference balked, Lumivo's picture against the intact seed's
# tells a damage that did not matter from a damaged picture passed as good.
balked = [r for r in mutants if classify(r) in ("L ok/R refused", "L ok/R damage")]
far = [r for r in balked if (value(r["to_seed"]) or 0) < threshold(r["seed"])]
print(f"{len(balked)} decoded by Lumivo where the reference refused or found damage: "
      f"{len(balked) - len(far)} as the intact seed, {len(far)} unlike it "
      f"({', '.join(f'{k} {v}' for k, v in collections.Counter(r['family'] for r in far).most_common())})")
print(f"triage list: {cache}/triage.tsv")

for r in mutants:
    if r["lumivo"] not in ("ok", "refused"):
        problems.append(f"{r['id']} ({r['recipe']}): lumivo-batch {r['lumivo']}, exit {r['lrc']}")
    if r["leftovers"] != "-":
        problems.append(f"{r['id']} ({r['recipe']}): left in its destination: {r['leftovers']}")

# The run over all mutants: its verdicts, its exit and its destination.
alone = {manifest_path: r["lumivo"] for r in mutants
         for manifest_path in [manifest.get(r["id"])] if manifest_path}
if batch_rc not in (0, 1):
    problems.append(f"the run over all mutants ended with exit {batch_rc}")
together, outputs = {}, set()
if os.path.exists(f"{cache}/batch.json"):
    for line in open(f"{cache}/batch.json"):
        entry = json.loads(line)
        together[entry["source"]] = "ok" if entry["ok"] else "refused"
        if entry["ok"]:
            outputs.add(entry["output"])
differing = [s for s, v in alone.items() if together.get(s) != v]
for s in differing[:20]:
    problems.append(f"{os.path.basename(s)}: alone {alone[s]}, in the run of all {together.get(s, 'missing')}")
if len(differing) > 20:
    problems.append(f"... {len(differing) - 20} more verdicts differ between alone and the run of all")
for folder, _, files in os.walk(f"{cache}/batch-out"):
    for name in files:
        if os.path.join(folder, name) not in outputs:
            problems.append(f"left in the run of all's destination: {name}")

warned = [r for r in mutants if r["warning"] != "-"]
if warned:
    print(f"{len(warned)} outputs decode with a warning from djpeg, e.g. {warned[0]['id']} "
          f"({warned[0]['recipe']}): {warned[0]['warning']}")
ok_alone = sum(v == "ok" for v in alone.values())
print(f"alone: {ok_alone} of {len(alone)} decoded; run of all at --jobs 2: "
      f"{sum(v == 'ok' for v in together.values())} of {len(together)} decoded, {len(differing)} verdicts differ")
if problems:
    print("\nPROBLEMS:")
    for p in problems:
        print("  " + p)
    sys.exit(1)
print("no crash, no hang, nothing half-written")
PY
