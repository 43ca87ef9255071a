# Sourced by the fixture scripts: a work folder removed on exit, and in it
# the 7 x 5 picture every format's fixtures are made from (an odd width, so
# rows end between pixels and bytes).
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 7x5 xc:black -channel R -fx 'i/6' -channel G -fx 'j/4' -channel B -fx '((i+j)%3)/2' +channel \
  -depth 8 "$work/base.ppm"
