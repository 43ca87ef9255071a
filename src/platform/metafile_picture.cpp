/*
 * Renders a Windows or enhanced metafile into a bitmap. Its records are checked first, then its
 * natural frame size is read and held to the limits. The metafile is then converted to SVG text,
 * which Qt's SVG renderer draws onto a white canvas of exactly that size. Each step that fails
 * returns its own error: damaged data, no GUI, size over the limits, or no memory.
 */
#include "platform/metafile_picture.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <string>
#include <utility>

#include "platform/gui_presence.h"
#include "platform/metafile_svg.h"
#include "platform/qt_image.h"
#include "core/translation.h"
#include "core/output_route.h"
#include "resources/texts.h"

namespace lumivo::platform {

namespace {

Error Damaged() { return Error{TranslatedText(texts::kNotAPictureData)}; }

Status CheckNaturalSize(const PixelSize& size) {
  // The general source-size limit comes first, then the JPEG side limit, and finally the check
  // that each side is at least one pixel.
  if (Status allowed = CheckSourceSize(WholePicture{}, size.width, size.height); !allowed) return allowed;
  // A few hundred bytes can describe a frame of a million pixels across:
  // one no JPEG can hold is not drawn.
  if (Status sides = CheckJpegSides(size.width, size.height); !sides) return sides;
  if (size.width < 1 || size.height < 1) return Error{TranslatedText(texts::kPictureTooSmall)};
  return {};
}

Status DrawSvg(const std::string& svg, const PixelSize& size, Bitmap& target) {
  // fromRawData does not copy, so the SVG text must outlive the renderer; here it lives for the
  // whole call.
  QSvgRenderer renderer(QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size())));
  if (!renderer.isValid()) return Damaged();
  QImage canvas(static_cast<int>(size.width), static_cast<int>(size.height), QImage::Format_RGB32);
  if (canvas.isNull()) return Error{TranslatedText(texts::kOutOfMemory), ErrorKind::TooLarge};
  // The canvas has no alpha channel, and whatever the drawing leaves unpainted stays white.
  canvas.fill(Qt::white);
  {
    // The painter lives in its own scope so that it finishes painting before the canvas is moved
    // away.
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, static_cast<qreal>(size.width), static_cast<qreal>(size.height)));
  }
  return DrawPlatformPicture(std::move(canvas), target);
}

}  // namespace

bool IsMetafile(std::span<const std::uint8_t> bytes) { return MetafileKindOf(bytes) != MetafileKind::None; }

Status ReadMetafile(std::span<const std::uint8_t> bytes, Bitmap& target) {
  const MetafileKind kind = MetafileKindOf(bytes);
  // A non-metafile has kind None, which RecordsAreSound rejects, so it is reported as damaged
  // data.
  if (!RecordsAreSound(bytes, kind)) return Damaged();
  if (!HaveGuiApplication()) return Error{TranslatedText(texts::kMetafileNeedsGui)};

  if (kind == MetafileKind::Enhanced) {
    // The enhanced header's frame is given in hundredths of a millimetre, so a frame 2540 wide
    // becomes 96 pixels.
    const auto size = EnhancedFrameSize(bytes);
    if (!size) return Damaged();
    if (Status fits = CheckNaturalSize(*size); !fits) return fits;
    const auto svg = EnhancedToSvg(bytes, *size);
    if (!svg) return Damaged();
    return DrawSvg(*svg, *size, target);
  }
  WindowsMetafile metafile(bytes);
  const auto size = metafile.size();
  if (!size) return Damaged();
  if (Status fits = CheckNaturalSize(*size); !fits) return fits;
  const auto svg = metafile.Svg();
  if (!svg) return Damaged();
  return DrawSvg(*svg, *size, target);
}

}  // namespace lumivo::platform
