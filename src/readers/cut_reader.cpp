
/*
 * Registers a reader class for Dr. Halo files that claims no stream by content and refuses to
 * load.
 */
#include <array>

#include "readers/content_test.h"
#include "readers/registered_classes.h"

namespace lumivo {

namespace {

bool AcceptsContent(std::istream&) { return false; }

void Load(std::span<const std::uint8_t>, Bitmap&, OutputRoute&) { ReaderNotAvailable("Dr. Halo"); }

}  // namespace

const ReaderClass kCUTGraphic{"TCUTGraphic", true, AcceptsContent, Load};

}  // namespace lumivo
