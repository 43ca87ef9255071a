#pragma once
// The libjpeg error handler both directions share: errors jump back to the
// caller's setjmp with the library's message kept for our own text.

#include <csetjmp>
#include <cstdio>
#include <string>
#include <string_view>

#include <jpeglib.h>
#include <jerror.h>

#include "core/result.h"

namespace lumivo::jpeg {

struct ErrorManager {
  jpeg_error_mgr library;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Installs the handler: any error, and the warnings that the scan's data
// ended early or is damaged (a file cut short, bytes missing), leave
// through `jump`.
jpeg_error_mgr* Install(ErrorManager& manager);

// Leaves through the same jump with a message of our own: `text` (one of
// the program's) with `number` filled in.
[[noreturn]] void Fail(j_common_ptr info, std::string_view text, int number);

// What the error that left through the jump was: the library's memory and
// size limits are "too large", everything else a broken file.
ErrorKind KindOf(const ErrorManager& manager);

// The error that left through the jump in the user's language: our own text
// for the library's common reports, the library's English for the rest.
std::string MessageOf(const ErrorManager& manager);

}  // namespace lumivo::jpeg
