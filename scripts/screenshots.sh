#!/usr/bin/env bash
# Screenshots of every page of the window under Xvfb, into docs/ (German) and
# docs/en/ (English), and at twice the size (QT_SCALE_FACTOR=2) into
# docs/scale2/ and docs/en/scale2/. The window also has to open, move by its
# caption strip and close, or this fails.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target lumivo_screenshots lumivo_translations
for language in de en; do
  out=docs
  [ "$language" = de ] || out=docs/$language
  LUMIVO_LANGUAGE=$language xvfb-run -a -s "-screen 0 1024x768x24" build/src/app/lumivo_screenshots "$out"
  LUMIVO_LANGUAGE=$language QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 2048x1536x24" \
    build/src/app/lumivo_screenshots "$out/scale2"
done
# The Start page previewing a 108-megapixel picture while its list scrolls;
# this fails when the window stalls meanwhile.
cmake --build build --target lumivo_large_preview_shot
LUMIVO_LANGUAGE=de xvfb-run -a -s "-screen 0 1024x768x24" build/src/app/lumivo_large_preview_shot docs
