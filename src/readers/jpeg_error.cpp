#include "readers/jpeg_error.h"

#include <string_view>

#include "core/text_format.h"
#include "core/translation.h"
#include "resources/texts.h"

namespace lumivo::jpeg {

namespace {

struct OwnText {
  int code;
  std::string_view text;
};

constexpr OwnText kOwnTexts[] = {
    {JWRN_JPEG_EOF, texts::kJpegCutShort},
    {JERR_INPUT_EOF, texts::kJpegCutShort},
    {JWRN_HIT_MARKER, texts::kJpegSegmentCut},
    {JWRN_EXTRANEOUS_DATA, texts::kJpegExtraneousBytes},
    {JWRN_HUFF_BAD_CODE, texts::kJpegBadHuffmanCode},
    {JWRN_ARITH_BAD_CODE, texts::kJpegBadArithmeticCode},
    {JWRN_MUST_RESYNC, texts::kJpegRestartLost},
    {JERR_NO_HUFF_TABLE, texts::kJpegBadTable},
    {JERR_NO_QUANT_TABLE, texts::kJpegBadTable},
    {JERR_BAD_HUFF_TABLE, texts::kJpegBadTable},
    {JERR_DHT_INDEX, texts::kJpegBadTable},
    {JERR_DQT_INDEX, texts::kJpegBadTable},
    {JERR_BAD_LENGTH, texts::kJpegBadStructure},
    {JERR_SOI_DUPLICATE, texts::kJpegBadStructure},
    {JERR_SOF_DUPLICATE, texts::kJpegBadStructure},
    {JERR_SOF_NO_SOS, texts::kJpegBadStructure},
    {JERR_SOS_NO_SOF, texts::kJpegBadStructure},
    {JERR_EMPTY_IMAGE, texts::kJpegBadStructure},
    {JERR_BAD_COMPONENT_ID, texts::kJpegBadStructure},
    {JERR_COMPONENT_COUNT, texts::kJpegBadStructure},
    {JERR_NO_SOI, texts::kJpegNotJpeg},
    {JERR_INPUT_EMPTY, texts::kJpegEmptyFile},
    {JERR_SOF_UNSUPPORTED, texts::kJpegUnsupported},
    {JERR_BAD_PRECISION, texts::kJpegUnsupported},
    {JERR_CONVERSION_NOTIMPL, texts::kJpegUnsupported},
    {JERR_UNKNOWN_MARKER, texts::kJpegUnsupported},
    {JERR_NOT_COMPILED, texts::kJpegUnsupported},
    {JERR_IMAGE_TOO_BIG, texts::kJpegTooLarge},
    {JERR_WIDTH_OVERFLOW, texts::kJpegTooLarge},
    {JERR_OUT_OF_MEMORY, texts::kOutOfMemory},
    {JERR_NO_BACKING_STORE, texts::kOutOfMemory},
};

[[noreturn]] void Leave(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings that the scan's data is missing or damaged: the library would
// fill the rest of the picture with grey and carry on. Others (bytes left
// before a marker, an odd progression, an unknown JFIF revision) leave the
// picture whole and stay harmless.
bool LosesPixels(int code) {
  switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
      return true;
    default:
      return false;
  }
}

void Emit(j_common_ptr info, int level) {
  if (level < 0 && LosesPixels(info->err->msg_code)) Leave(info);
}

}  // namespace

void Fail(j_common_ptr info, std::string_view text, int number) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->library.msg_code = 0;  // none of the library's: a broken file
  {
    // Gone before the jump, which would skip its destructor.
    const std::string message = FormatText(text, number);
    std::snprintf(manager->message, sizeof manager->message, "%s", message.c_str());
  }
  std::longjmp(manager->jump, 1);
}

ErrorKind KindOf(const ErrorManager& manager) {
  switch (manager.library.msg_code) {
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:  // over the memory limit we set
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
      return ErrorKind::TooLarge;
    default:
      return ErrorKind::Broken;
  }
}

std::string MessageOf(const ErrorManager& manager) {
  // Code 0 is our own message (Fail), already in the user's language.
  if (manager.library.msg_code != 0) {
    for (const OwnText& own : kOwnTexts)
      if (own.code == manager.library.msg_code) return TranslatedText(own.text);
  }
  return manager.message;
}

jpeg_error_mgr* Install(ErrorManager& manager) {
  jpeg_error_mgr* library = jpeg_std_error(&manager.library);
  library->error_exit = Leave;
  library->emit_message = Emit;
  library->output_message = [](j_common_ptr) {};
  manager.message[0] = '\0';
  return library;
}

}  // namespace lumivo::jpeg
