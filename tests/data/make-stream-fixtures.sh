#!/usr/bin/env bash
# Writes the JPEG and PNG files whose compressed streams are unusual, under
# tests/data/jpeg/ and tests/data/png/: the ways other programs write JPEG
# (cjpeg, ImageMagick, exiftool), data that is cut short, has a hole or bytes
# left over, and a PNG with bytes after its zlib stream. Each file that must
# load sits beside djpeg's (or ImageMagick's) decode of it. Run again only to
# refresh the files.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert rose: -resize 200% -depth 8 "$work/photo.ppm"
expect() {  # djpeg's decode; its status 2 only means it warned
  djpeg -outfile "$work/decoded.ppm" "$1" 2>/dev/null || [ $? -eq 2 ]
  pnmtopng "$work/decoded.ppm" > "${1%.*}.expected.png" 2>/dev/null
}

cjpeg -quality 85 "$work/photo.ppm" > jpeg/cjpeg.jpg
cjpeg -quality 85 -arithmetic "$work/photo.ppm" > jpeg/arithmetic.jpg
cjpeg -quality 85 -restart 1 "$work/photo.ppm" > jpeg/restart.jpg
convert "$work/photo.ppm" -quality 85 -interlace JPEG -sampling-factor 1x1 jpeg/progressive444.jpg
exiftool -q -Artist="Lumivo" -Make=Kamera -Model=X1 -Orientation#=1 -o - jpeg/cjpeg.jpg > jpeg/exiftool.jpg

# Edits of the scan data: the entropy-coded bytes between the SOS segment
# and the final end marker.
python3 - <<'PYTHON'
def scan(data):
    sos = data.index(b"\xff\xda")
    return sos + 2 + (data[sos + 2] << 8 | data[sos + 3]), len(data) - 2

def edit(source, target, change):
    data = open(source, "rb").read()
    start, end = scan(data)
    open(target, "wb").write(change(data, start, end))

# Cut after 55 % of the scan, and closed with an end marker.
cut = lambda d, s, e: d[: s + (e - s) * 55 // 100] + b"\xff\xd9"
# 100 bytes missing from the middle of the scan.
hole = lambda d, s, e: d[: (s + e) // 2] + d[(s + e) // 2 + 100 :]
# 40 bytes no decoder needs before the end marker: harmless.
extraneous = lambda d, s, e: d[:e] + bytes(range(1, 41)) + d[e:]
def restart_hole(d, s, e):  # the last 100 bytes of the second restart interval missing
    at = d.index(b"\xff\xd1", s)
    return d[: at - 100] + d[at:]
def wrong_restart(d, s, e):  # the first restart marker numbered wrongly
    at = d.index(b"\xff\xd0", s)
    return d[:at] + b"\xff\xd3" + d[at + 2 :]

edit("jpeg/cjpeg.jpg", "jpeg/cut_with_end.jpg", cut)
edit("jpeg/cjpeg.jpg", "jpeg/hole.jpg", hole)
edit("jpeg/restart.jpg", "jpeg/restart_hole.jpg", restart_hole)
edit("jpeg/restart.jpg", "jpeg/restart_wrong.jpg", wrong_restart)
edit("jpeg/cjpeg.jpg", "jpeg/extraneous.jpg", extraneous)
PYTHON
for file in cjpeg arithmetic restart progressive444 exiftool extraneous; do expect "jpeg/$file.jpg"; done

# ImageMagick's PNG with 20 bytes after the zlib stream, inside its IDAT data.
python3 - <<'PYTHON'
import struct, zlib
data = open("png/rgb8.png", "rb").read()
out, at = bytearray(data[:8]), 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at : at + 8])
    body = data[at + 8 : at + 8 + length]
    if kind == b"IDAT":
        stream = zlib.decompressobj()
        stream.decompress(body)
        assert stream.eof and not stream.unused_data  # one IDAT, holding the whole stream
        body += bytes(range(100, 120))
    out += struct.pack(">I4s", len(body), kind) + body + struct.pack(">I", zlib.crc32(kind + body))
    at += 12 + length
open("png/after_stream.png", "wb").write(bytes(out))
PYTHON
cp png/rgb8.expected.png png/after_stream.expected.png
