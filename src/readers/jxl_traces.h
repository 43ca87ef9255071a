#pragma once
// libjxl, as Debian builds it, prints a trace line to standard error for
// every failure it meets inside a damaged file ("./lib/jxl/dec_frame.cc:644:
// JXL_FAILURE: Error in DC group"), from whichever of its threads meets it,
// before our own message says what failed. Linking this in drops those
// lines, and only those: libjxl prints them through the C library's
// fortified vfprintf (__vfprintf_chk) with its source file's path first,
// and the filter stands in for that function, passing everything else, and
// libjxl's last words before an abort, on to the C library.

namespace lumivo {

// Makes sure the filter is linked into every program that decodes JPEG XL.
void KeepJxlTracesQuiet();

}  // namespace lumivo
