/*
 * Turns a system error number from a failed file operation into a translated reason for a message.
 */
#include "core/failure_reason.h"

#include <cerrno>

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

std::string FailureReason(int error) {
  switch (error) {
    case ENOSPC: return TranslatedText(texts::kReasonNoSpace);
    case EDQUOT: return TranslatedText(texts::kReasonQuota);
    case EROFS: return TranslatedText(texts::kReasonReadOnly);
    case EACCES:
    case EPERM: return TranslatedText(texts::kReasonNoPermission);
    case ENOENT: return TranslatedText(texts::kReasonPathMissing);
    case ENOTDIR:
    case EEXIST: return TranslatedText(texts::kReasonNotAFolder);
    case ENAMETOOLONG: return TranslatedText(texts::kReasonNameTooLong);
    case EIO: return TranslatedText(texts::kReasonDevice);
    // Any number without a text of its own still yields a reason, with the number put into the
    // general system text.
    default: return FormatText(texts::kReasonSystem, error);
  }
}

}  // namespace lumivo
