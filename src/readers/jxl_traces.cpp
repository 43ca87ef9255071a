/*
 * Stands in for the C library's fortified vfprintf, dropping libjxl's trace lines on standard
 * error and passing every other call to the next definition the dynamic linker finds. IsJxlTrace
 * decides from the format and the first argument, and the real function is looked up once, on the
 * first call.
 */
#include "readers/jxl_traces.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace lumivo {

namespace {

// libjxl's trace format: "%s:%d: ", then the file, the line and the text.
bool IsJxlTrace(std::FILE* stream, const char* format, va_list arguments) {
  if (stream != stderr || !format || std::strncmp(format, "%s:%d: ", 7) != 0) return false;
  const std::string_view text(format);
  if (text.find("ABORT") != std::string_view::npos || text.find("ASSERT") != std::string_view::npos ||
      text.find("CHECK") != std::string_view::npos)
    return false;
  // A copy is read so that the caller's list stays whole for the real function.
  va_list copy;
  va_copy(copy, arguments);
  const char* file = va_arg(copy, const char*);
  va_end(copy);
  return file && std::string_view(file).find("lib/jxl/") != std::string_view::npos;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void KeepJxlTracesQuiet() {}

}  // namespace lumivo

extern "C" {

int __vfprintf_chk(std::FILE* stream, int flag, const char* format, va_list arguments) {
  using Real = int (*)(std::FILE*, int, const char*, va_list);
  static const Real real = lumivo::Next<Real>("__vfprintf_chk");
  if (lumivo::IsJxlTrace(stream, format, arguments)) return 0;
  // When the lookup found nothing, the call reports failure with -1 instead of printing.
  return real ? real(stream, flag, format, arguments) : -1;
}

}  // extern "C"
