#!/usr/bin/env bash
# Writes the reader fixtures under tests/data/<format>/: small pictures made
# by ImageMagick and netpbm, each beside ImageMagick's own decode of it laid
# over white (<name>.expected.png). Run again only to refresh the files.
set -euo pipefail
cd "$(dirname "$0")"
source base-picture.sh
convert "$work/base.ppm" -alpha set -channel A -fx '(i+1)/7' +channel "$work/alpha.png"
convert "$work/base.ppm" -colorspace Gray -depth 8 "$work/grey.pgm"

expect() {  # file: ImageMagick's decode, upright (its Targa rows keep their stored order unless turned), over white
  convert "$1[0]" -auto-orient -background white -alpha remove -alpha off -depth 8 -type TrueColor "png24:${1%.*}.expected.png"
}
make() {  # folder name source options...
  local folder=$1 name=$2 source=$3
  shift 3
  mkdir -p "$folder"
  convert "$source" "$@" "$folder/$name"
  expect "$folder/$name"
}

rm -rf targa pcx pnm sgi psd
mkdir -p targa pcx pnm sgi psd
for rle in none RLE; do
  suffix=$([ $rle = RLE ] && echo -rle || true)
  make targa "colour-map8$suffix.tga" "$work/base.ppm" -compress $rle -type Palette
  make targa "grey8$suffix.tga" "$work/grey.pgm" -compress $rle -type Grayscale
  make targa "rgb16$suffix.tga" "$work/base.ppm" -compress $rle -depth 5
  make targa "rgb24$suffix.tga" "$work/base.ppm" -compress $rle
  make targa "rgba32$suffix.tga" "$work/alpha.png" -compress $rle
done

make pcx rgb24.pcx "$work/base.ppm"
make pcx palette8.pcx "$work/base.ppm" -type Palette
convert "$work/base.ppm" -monochrome "$work/mono.pbm"
# ImageMagick inverts this one-plane file against its own source; netpbm's
# decode agrees with the source.
ppmtopcx "$work/mono.pbm" > pcx/mono1.pcx 2>/dev/null
pcxtoppm pcx/mono1.pcx 2>/dev/null | pnmtopng > pcx/mono1.expected.png 2>/dev/null
ppmtopcx -planes 4 <(ppmquant 16 "$work/base.ppm" 2>/dev/null) > pcx/planes4.pcx 2>/dev/null && expect pcx/planes4.pcx
ppmtopcx -packed <(ppmquant 4 "$work/base.ppm" 2>/dev/null) > pcx/packed2.pcx 2>/dev/null && expect pcx/packed2.pcx

make pnm rgb-binary.ppm "$work/base.ppm"
make pnm grey-binary.pgm "$work/grey.pgm"
make pnm mono-binary.pbm "$work/base.ppm" -monochrome
make pnm rgb16-binary.ppm "$work/base.ppm" -depth 16
make pnm rgb-text.ppm "$work/base.ppm" -compress none
make pnm grey-text.pgm "$work/grey.pgm" -compress none
make pnm mono-text.pbm "$work/base.ppm" -monochrome -compress none

make sgi rgb-rle.sgi "$work/base.ppm"
make sgi rgb.sgi "$work/base.ppm" -compress none
make sgi rgba-rle.sgi "$work/alpha.png"
make sgi rgb16.sgi "$work/base.ppm" -depth 16 -compress none
make sgi bw.sgi "$work/grey.pgm" -type Grayscale

make psd rgb-rle.psd "$work/base.ppm"
make psd rgb-packbits.psd "$work/base.ppm" -compress RLE  # without it ImageMagick stores this one raw
make psd rgb.psd "$work/base.ppm" -compress none
# ImageMagick's own decode of its RGBA Photoshop file mixes colour with
# alpha; the source laid over white is what the file holds.
convert "$work/alpha.png" psd/rgba.psd
convert "$work/alpha.png" -background white -alpha remove -alpha off -depth 8 -type TrueColor png24:psd/rgba.expected.png
make psd grey.psd "$work/grey.pgm" -type Grayscale
make psd cmyk.psd "$work/base.ppm" -colorspace CMYK
make psd rgb16.psd "$work/base.ppm" -depth 16

# Where our rounding may differ from ImageMagick's: alpha laid over white,
# 5-bit channels widened, 16-bit samples narrowed, CMYK turned into RGB.
printf '%s\n' '# Allowed difference of each colour byte.' 'rgb16.tga 1' 'rgb16-rle.tga 1' 'rgba32.tga 1' 'rgba32-rle.tga 1' > targa/cases.txt
printf '%s\n' '# Allowed difference of each colour byte.' 'rgb16-binary.ppm 1' > pnm/cases.txt
printf '%s\n' '# Allowed difference of each colour byte.' 'rgb16.sgi 1' 'rgba-rle.sgi 1' > sgi/cases.txt
printf '%s\n' '# Allowed difference of each colour byte.' 'cmyk.psd 2' 'rgb16.psd 1' 'rgba.psd 1' > psd/cases.txt

# Files cut short inside their pixel data: the readers refuse them as broken.
for source in targa/rgb24-rle.tga pcx/rgb24.pcx psd/rgb-packbits.psd sgi/rgb-rle.sgi gif/noise.gif pnm/rgb-binary.ppm; do
  folder=$(dirname "$source") extension=${source##*.}
  head -c -30 "$source" > "$folder/cut.$extension"
  [ "$folder" = gif ] && echo '# What the files without an expected picture must give.' > gif/cases.txt
  echo "cut.$extension broken   # $(basename "$source") without its last 30 bytes" >> "$folder/cases.txt"
done

# A top-first Targa (descriptor bit 5): rgb24.tga's rows in the other order.
python3 - <<'PYTHON'
b = bytearray(open('targa/rgb24.tga', 'rb').read())
start = 18 + b[0] + int.from_bytes(b[5:7], 'little') * ((b[7] + 7) // 8)
row, height = int.from_bytes(b[12:14], 'little') * 3, int.from_bytes(b[14:16], 'little')
rows = [b[start + i * row:start + (i + 1) * row] for i in range(height)]
b[start:start + row * height] = b''.join(reversed(rows))
b[17] |= 0x20
open('targa/rgb24-top-first.tga', 'wb').write(b)
PYTHON
expect targa/rgb24-top-first.tga
