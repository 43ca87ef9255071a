# A small HEIC whose grid image lists TILES tiles (default 65 280, 256 a
# row), every one the same 64 x 64 item: a bomb for the parser and for a
# decoder that builds the whole grid. Written to standard output.
#
#   python3 bench/heif_grid_bomb.py [TILES] >grid.heic
import struct, sys
def box(t, payload): return struct.pack('>I', 8 + len(payload)) + t + payload
def full(t, v, f, payload): return box(t, struct.pack('>I', (v << 24) | f) + payload)
tiles = int(sys.argv[1]) if len(sys.argv) > 1 else 65280
cols = 256; rows = tiles // cols
ftyp = box(b'ftyp', b'heic' + struct.pack('>I', 0) + b'mif1heic')
hdlr = full(b'hdlr', 0, 0, struct.pack('>I', 0) + b'pict' + b'\0' * 12 + b'\0')
pitm = full(b'pitm', 0, 0, struct.pack('>H', 1))
infe = lambda i, t: full(b'infe', 2, 0, struct.pack('>HH', i, 0) + t + b'\0')
iinf = full(b'iinf', 0, 0, struct.pack('>H', 2) + infe(1, b'grid') + infe(2, b'hvc1'))
dimg = box(b'dimg', struct.pack('>HH', 1, tiles) + struct.pack('>H', 2) * tiles)
iref = full(b'iref', 0, 0, dimg)
ispe = full(b'ispe', 0, 0, struct.pack('>II', cols * 64, rows * 64))
ispe2 = full(b'ispe', 0, 0, struct.pack('>II', 64, 64))
hvcc = box(b'hvcC', bytes([1, 1, 0x60,0,0,0, 0x90,0,0,0,0,0, 90, 0xF0,0x00, 0xFC, 0xFD, 0xF8, 0xF8, 0,0, 0x0F, 0]))
ipco = box(b'ipco', ispe + ispe2 + hvcc)
ipma = full(b'ipma', 0, 0, struct.pack('>I', 2) + struct.pack('>HBB', 1, 1, 0x81) + struct.pack('>HBBB', 2, 2, 0x82, 0x83))
iprp = box(b'iprp', ipco + ipma)
grid = struct.pack('>BBBBHH', 0, 0, rows - 1, cols - 1, cols * 64, rows * 64)
tile = bytes([0,0,0,4, 0x26,0x01,0xAF,0x00])
idat = box(b'idat', grid + tile)
# grid data in idat (construction method 1), tile 2 points to nothing much
iloc_items = struct.pack('>HHHH', 1, 1, 0, 1) + struct.pack('>II', 0, len(grid))
iloc_items += struct.pack('>HHHH', 2, 1, 0, 1) + struct.pack('>II', len(grid), len(tile))
iloc = full(b'iloc', 1, 0, bytes([0x44, 0x00]) + struct.pack('>H', 2) + iloc_items)
meta = full(b'meta', 0, 0, hdlr + pitm + iloc + iinf + iref + iprp + idat)
sys.stdout.buffer.write(ftyp + meta)
