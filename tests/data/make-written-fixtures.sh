#!/usr/bin/env bash
# Writes the golden files of the formats that ImageMagick and netpbm cannot
# write, under tests/data/<format>/: Wavefront (RLA), Paint Shop Pro (PSP)
# and Autodesk (CEL) files written here from the same 7 x 5 picture as the
# other fixtures, each beside the picture it was written from (ImageMagick's
# RLA reader refuses every file with its rows stored apart, so it cannot be
# the reference). Photo-CD files come from ImageMagick, beside its decode.
# Run again only to refresh the files.
set -euo pipefail
cd "$(dirname "$0")"
source base-picture.sh
convert "$work/base.ppm" -bordercolor white -border 1 -depth 8 "$work/framed.ppm"

rm -rf rla psp autodesk pcd
mkdir -p rla psp autodesk pcd

python3 - "$work" <<'PYTHON'
import struct, sys, zlib

work = sys.argv[1]

def read_ppm(path):
    data = open(path, 'rb').read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace(): at += 1
        end = at
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[at:end]); at = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, [[tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)]
                           for y in range(height)]

def write_ppm(path, rows):
    with open(path, 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (len(rows[0]), len(rows)))
        for row in rows: f.write(bytes(c for p in row for c in p))

width, height, rows = read_ppm(work + '/base.ppm')
alpha = [[round(255 * (x + 1) / 7) for x in range(width)] for y in range(height)]

# Run-length packets: runs of `shortest` or more equal bytes, literals
# between them, neither longer than `longest`.
def packets(data, shortest, longest):
    x = 0
    while x < len(data):
        run = 1
        while x + run < len(data) and data[x + run] == data[x] and run < longest: run += 1
        if run >= shortest:
            yield data[x], run, None; x += run; continue
        end = x + 1
        while end < len(data) and end - x < longest and data[end:end + shortest] != bytes([data[end]]) * shortest:
            end += 1
        yield None, end - x, bytes(data[x:end]); x = end

# Wavefront: n >= 0 is a run of n + 1 copies, a negative count a literal.
def rla_pack(samples):
    return b''.join(bytes([n - 1, v]) if literal is None else bytes([256 - n]) + literal
                    for v, n, literal in packets(bytes(samples), 2, 128))

def rla(path, matte=False, top_first=False):
    h = bytearray(740)
    bottom, top = (height - 1, 0) if top_first else (0, height - 1)
    struct.pack_into('>4h', h, 0, 0, width - 1, bottom, top)       # window
    struct.pack_into('>4h', h, 8, 0, width - 1, bottom, top)       # active window
    struct.pack_into('>hhhhh', h, 16, 1, 0, 3, 1 if matte else 0, 0)  # frame, storage, channels, mattes, aux
    struct.pack_into('>H', h, 26, 0xFFFE)
    h[28:31] = b'2.2'
    h[580:583] = b'rgb'
    struct.pack_into('>hhh', h, 658, 8, 8 if matte else 0, 0)     # channel, matte and aux bits
    # Stored rows run from the bottom unless the active window says otherwise.
    order = list(range(height)) if top_first else list(reversed(range(height)))
    stored = []
    for y in order:
        channels = [[p[c] for p in rows[y]] for c in range(3)] + ([alpha[y]] if matte else [])
        stored.append(b''.join(struct.pack('>H', len(packed)) + packed for packed in map(rla_pack, channels)))
    offsets, at = [], 740 + 4 * height
    for row in stored: offsets.append(at); at += len(row)
    open(path, 'wb').write(bytes(h) + b''.join(struct.pack('>I', o) for o in offsets) + b''.join(stored))

rla('rla/rgb.rla')
rla('rla/matte.rla', matte=True)
rla('rla/rgb-top-first.rla', top_first=True)
write_ppm('rla/rgb.expected.ppm', rows)
write_ppm('rla/rgb-top-first.expected.ppm', rows)
write_ppm('rla/matte.expected.ppm', [[tuple(round((c * a + 255 * (255 - a)) / 255) for c in p)
                                      for p, a in zip(row, mattes)] for row, mattes in zip(rows, alpha)])

# Paint Shop Pro, block ids as the format defines them: 0 image attributes,
# 1 creator, 2 colour palette, 3 layer bank, 4 layer, 5 channel.
# b >= 128 is a run of b - 128 copies, a smaller b a literal of b bytes.
def psp_rle(data):
    return b''.join(bytes([128 + n, v]) if literal is None else bytes([n]) + literal
                    for v, n, literal in packets(data, 3, 127))

class Psp:
    def __init__(self, major):
        self.major = major
    def chunk(self, fields):  # from version 4 on a chunk starts with its length
        return fields if self.major <= 3 else struct.pack('<I', len(fields) + 4) + fields
    def block(self, ident, chunk, rest=b''):
        head = b'~BK\0' + struct.pack('<H', ident)
        if self.major <= 3: head += struct.pack('<I', len(chunk))
        return head + struct.pack('<I', len(chunk) + len(rest)) + chunk + rest
    def file(self, w, h, depth, compression, channels, rect, palette=None, grey=False):
        m = self.major
        attributes = struct.pack('<iidBHHHIBIiH', w, h, 72.0, 1, compression, depth, 1,
                                 len(palette) if palette else 0, grey, w * h * depth // 8, 0, 1)
        if m > 3: attributes += struct.pack('<I', 1)  # contents: raster layers
        blocks = self.block(0, self.chunk(attributes))
        title = b'Lumivo'
        blocks += self.block(1, b'~FL\0' + struct.pack('<HI', 0, len(title)) + title)  # a title field
        if palette:
            entries = b''.join(bytes([b, g, r, 0]) for r, g, b in palette)
            count = struct.pack('<I', len(palette))
            blocks += self.block(2, self.chunk(count), entries) if m > 3 else self.block(2, count, entries)
        left, top, right, bottom = rect
        name = b'Hintergrund'
        info = (struct.pack('<H', len(name)) + name) if m > 3 else name.ljust(256, b'\0')
        info += bytes([0]) + struct.pack('<4i', *rect) + struct.pack('<4i', *rect)
        info += bytes([255, 0, 1, 0, 0]) + struct.pack('<4i', 0, 0, 0, 0) + struct.pack('<4i', 0, 0, 0, 0)
        info += bytes([0, 0, 0]) + struct.pack('<H', 5) + bytes(40)  # mask flags, five blend ranges
        counts = struct.pack('<HH', 1, len(channels))
        body = b''
        for kind, size, packed in channels:
            fields = struct.pack('<IIHH', len(packed), size, 0, kind)
            body += self.block(5, self.chunk(fields), packed)
        layer = self.block(4, self.chunk(info), self.chunk(counts) + body) if m > 3 else \
            self.block(4, info + counts, body)
        blocks += self.block(3, b'', layer)
        head = b'Paint Shop Pro Image File\n\x1a'.ljust(32, b'\0') + struct.pack('<HH', m, 0)
        return head + blocks

def planes(picture):
    return [bytes(p[c] for row in picture for p in row) for c in range(3)]

red, green, blue = planes(rows)
open('psp/rgb-rle.psp', 'wb').write(Psp(5).file(
    width, height, 24, 1, [(1, len(red), psp_rle(red)), (2, len(green), psp_rle(green)), (3, len(blue), psp_rle(blue))],
    (0, 0, width, height)))
# A layer smaller than its canvas, one pixel in from every side.
open('psp/layer-deflate.psp', 'wb').write(Psp(6).file(
    width + 2, height + 2, 24, 2,
    [(c + 1, len(p), zlib.compress(p)) for c, p in enumerate((red, green, blue))], (1, 1, width + 1, height + 1)))
# Version 3, 256 colours, plain rows padded to four bytes.
colours = sorted({p for row in rows for p in row})
indexes = b''.join(bytes(colours.index(p) for p in row) + bytes(-width % 4) for row in rows)
open('psp/palette-v3.psp', 'wb').write(Psp(3).file(width, height, 8, 0, [(0, len(indexes), indexes)],
                                                   (0, 0, width, height), palette=colours))
framed = read_ppm(work + '/framed.ppm')[2]
write_ppm('psp/rgb-rle.expected.ppm', rows)
write_ppm('psp/layer-deflate.expected.ppm', framed)
write_ppm('psp/palette-v3.expected.ppm', rows)

# Autodesk: 256 colours of six bits a component, widened by two bits; the
# rows from the top.
six = sorted({tuple(c >> 2 for c in p) for row in rows for p in row})
palette = bytearray(768)
for i, (r, g, b) in enumerate(six): palette[3 * i:3 * i + 3] = bytes([r, g, b])
head = struct.pack('<HHHhhBB', 0x9119, width, height, 0, 0, 8, 0) + struct.pack('<I', width * height) + bytes(16)
pixels = b''.join(bytes(six.index(tuple(c >> 2 for c in p)) for p in row) for row in rows)
open('autodesk/palette.cel', 'wb').write(head + bytes(palette) + pixels)
write_ppm('autodesk/palette.expected.ppm', [[tuple(c >> 2 << 2 for c in p) for p in row] for row in rows])
PYTHON

# ImageMagick writes no Paint Shop Pro file, but exiftool reads their
# attributes and creator blocks: the block layout above is the format's.
for file in psp/*.psp; do
  exiftool -s3 -ImageWidth -ImageHeight -BitsPerSample -Title "$file" | tr '\n' ' ' | grep -Eq '^(7 5|9 7) (24|8) Lumivo $' ||
    { echo "exiftool reads $file otherwise" >&2; exit 1; }
done

printf '%s\n' '# Allowed difference of each colour byte.' 'matte.rla 1' > rla/cases.txt

# Photo-CD: the base image is 768 x 512; smooth colours, since ImageMagick
# interpolates the half-size chroma where the reader repeats it. Its
# PhotoYCC transfer differs from the reader's in coloured pixels (greys agree).
convert -size 768x512 gradient:khaki-steelblue pcd/gradient.pcd
convert -size 512x768 gradient:black-white -rotate 90 pcd/grey.pcd
for file in pcd/gradient.pcd pcd/grey.pcd; do
  convert "$file" -depth 8 -type TrueColor "png24:${file%.*}.expected.png"
done

# Files cut short inside their pixel data: the readers refuse them as broken.
# The Photo-CD file goes on after its base image: it is cut after its 100th
# pair of rows.
head -c $((0x30000 + 100 * 3 * 768)) pcd/gradient.pcd > pcd/cut.pcd
printf '%s\n' '# Allowed difference of each colour byte.' 'gradient.pcd 14' 'grey.pcd 1   # luma rounds apart' \
  'cut.pcd broken   # gradient.pcd cut inside its base image' > pcd/cases.txt
for source in rla/rgb.rla psp/rgb-rle.psp autodesk/palette.cel; do
  folder=$(dirname "$source") extension=${source##*.}
  head -c -30 "$source" > "$folder/cut.$extension"
  [ -f "$folder/cases.txt" ] || echo '# What the files without an expected picture must give.' > "$folder/cases.txt"
  echo "cut.$extension broken   # $(basename "$source") without its last 30 bytes" >> "$folder/cases.txt"
done
