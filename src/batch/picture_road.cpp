/*
 * Carries one picture from its bytes to the encoder or to a bitmap. Load builds the colour plan
 * and a Route, which the loader asks for its plan, stored in plan_, and, where the plan streams,
 * for a chain of row sinks. Stream builds that chain from the encoder outward, so each row passes
 * the sRGB conversion, then the colouring, then the watermark band, then the encoder. Where the
 * picture is held whole, Finish applies the turn, the size step, the colour conversion, the
 * colouring, the watermark and the encoding, in that order. Previews take the same road with no
 * encoder, no colouring and no watermark.
 */
#include "batch/picture_road.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "core/file_bytes.h"
#include "core/rounding.h"
#include "core/text_format.h"
#include "imaging/orientation.h"
#include "imaging/picture_loading.h"
#include "imaging/smooth_scaling.h"
#include "imaging/text_watermark.h"
#include "imaging/transparent_adjusting.h"
#include "imaging/watermark.h"
#include "metadata/metadata_reader.h"
#include "metadata/source_metadata.h"
#include "metadata/source_profile.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

// The colouring on rows on their way to the encoder.
class ColouringStage final : public RowSink {
 public:
  // The row buffer holds width * 3 bytes, one Bgr24 row, and is reused for every row.
  ColouringStage(const RowColouring& colouring, int width, RowSink& next)
      : colouring_(colouring), width_(width), row_(static_cast<std::size_t>(width) * 3), next_(next) {}

  void Take(const std::uint8_t* row) override {
    // The incoming row is const, so it is copied before the colouring changes it in place.
    std::memcpy(row_.data(), row, row_.size());
    colouring_.Apply(row_.data(), width_);
    next_.Take(row_.data());
  }

 private:
  RowColouring colouring_;
  int width_;
  std::vector<std::uint8_t> row_;
  RowSink& next_;
};

// The rows into sRGB on their way to the colouring.
class ColourStage final : public RowSink {
 public:
  // The transform is shared, so one conversion can serve several stages.
  ColourStage(std::shared_ptr<const ColourTransform> transform, int width, RowSink& next)
      : transform_(std::move(transform)), width_(static_cast<std::size_t>(width)), row_(width_ * 3), next_(next) {}

  void Take(const std::uint8_t* row) override {
    // Converts into the stage's own buffer; the source row is left untouched.
    transform_->Convert(row, row_.data(), width_);
    next_.Take(row_.data());
  }

 private:
  std::shared_ptr<const ColourTransform> transform_;
  std::size_t width_;
  std::vector<std::uint8_t> row_;
  RowSink& next_;
};

// A font colour (0x00BBGGRR) of white.
constexpr std::uint32_t kWhiteMark = 0x00FFFFFF;

// The margins are 16-bit values on the way to the placement.
PixelPoint Margins(const ConversionSettings& c) {
  // The margins are narrowed to 16 bits here, whatever their value in the settings.
  return {static_cast<std::int16_t>(c.WatermarkMarginX), static_cast<std::int16_t>(c.WatermarkMarginY)};
}

// The watermark on `rows`, which hold the rows from `top` on of a picture
// `height` rows high.
Status DrawWatermark(Bitmap& rows, int top, int height, const EntrySettings& settings) {
  const ConversionSettings& c = settings.conversion;
  const PixelPoint margin = Margins(c);
  // In picture mode a failed watermark load is reported as its own error, and a null or empty
  // bitmap as not a picture.
  if (c.WatermarkMode == WatermarkMode::Picture) {
    if (!settings.watermarkPicture) return settings.watermarkPicture.error();
    const std::shared_ptr<const Bitmap>& picture = *settings.watermarkPicture;
    if (!picture || picture->empty()) return Error{TranslatedText(texts::kNotAPictureData)};
    // `top` and `height` let the placement be computed on the whole picture while `rows` holds
    // only part of it.
    return ApplyPictureWatermark(rows, *picture, c.WatermarkPosition, WatermarkScaleFactor(c.WatermarkScaleIndex),
                                 c.WatermarkTransparencyPercent, c.WatermarkTransparency, margin.x, margin.y, top,
                                 height);
  }
  if (c.WatermarkMode == WatermarkMode::Text) {
    const auto extent = MeasureWatermarkText(c.WatermarkText, c.WatermarkFont);
    if (!extent) return extent.status();
    const PixelPoint at =
        PlaceWatermark(c.WatermarkPosition, margin.x, margin.y, rows.width(), height, extent->width, extent->height);
    // The y position is shifted by `top` because `rows` starts at that row of the picture, not at
    // row 0.
    return ApplyTextWatermark(rows, c.WatermarkText, c.WatermarkFont, at.x, at.y - top);
  }
  return {};
}

// The first row of a `size` output the watermark may change: the rows
// above it can go on to the encoder before the watermark is drawn. The
// text's box is measured, its glyphs may reach above it: a text keeps its
// own height above the box as well. None when the watermark cannot be
// placed (its error is reported when it is drawn on the whole picture).
std::optional<int> WatermarkTop(const EntrySettings& settings, PictureSize size) {
  const ConversionSettings& c = settings.conversion;
  const PixelPoint margin = Margins(c);
  PixelSize mark;
  if (c.WatermarkMode == WatermarkMode::Picture) {
    // Any missing, null or empty watermark picture gives none, and Stream then declines to stream.
    if (!settings.watermarkPicture || !*settings.watermarkPicture || (*settings.watermarkPicture)->empty())
      return std::nullopt;
    const Bitmap& picture = **settings.watermarkPicture;
    const auto scaled = ScaledWatermarkSize(picture.width(), picture.height(), WatermarkScaleFactor(c.WatermarkScaleIndex));
    if (!scaled) return std::nullopt;
    mark = *scaled;
  } else if (c.WatermarkMode == WatermarkMode::Text) {
    const auto extent = MeasureWatermarkText(c.WatermarkText, c.WatermarkFont);
    if (!extent) return std::nullopt;
    mark = *extent;
  } else {
    // Without a watermark every row may pass, so the first held row is the height itself.
    return size.height;
  }
  const PixelPoint at = PlaceWatermark(c.WatermarkPosition, margin.x, margin.y, size.width, size.height, mark.width,
                                       mark.height);
  // Example: height 1000, a text placed at y 900 and 40 high gives 900 - 40 = 860 as the first
  // held row; a picture at y 900 gives 900.
  const std::int64_t above = c.WatermarkMode == WatermarkMode::Text ? mark.height : 0;
  // The clamp keeps the answer within 0 to height, even when the placement or the text's extra
  // height lands outside the picture.
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{at.y} - above, 0, size.height));
}

}  // namespace

// Output rows on their way to the encoder: those above the watermark pass,
// those from its first row on are held until it is drawn over them.
class PictureRoad::WatermarkBand final : public RowSink {
 public:
  WatermarkBand(const EntrySettings& settings, PictureSize size, int top, RowSink& next)
      : settings_(settings), size_(size), top_(top), next_(next) {}

  void Take(const std::uint8_t* row) override {
    // The first top_ rows go straight on, counted so the band knows where it starts.
    if (made_ < top_) {
      ++made_;
      return next_.Take(row);
    }
    // The band is reserved and allocated only when the first held row arrives, so a watermark
    // below every row costs no memory.
    if (made_ == top_) {
      if (Status room = ReserveMemory(MemoryPart::Pictures,
                                      BitmapBytes(size_.width, size_.height - top_, PixelFormat::Bgr24));
          !room)
        throw TooLarge(room.message());
      // Both failures throw TooLarge, since Take has no status to return.
      if (Status made = band_.Allocate(size_.width, size_.height - top_, PixelFormat::Bgr24); !made)
        throw TooLarge(made.message());
    }
    // The band's row index is the picture row minus top_, so band row 0 is picture row top_.
    std::memcpy(band_.Row(made_++ - top_), row, band_.rowBytes());
  }

  Status Finish() {
    // An empty band means no row reached top_, so there is nothing to draw or send.
    if (band_.empty()) return {};
    if (Status drawn = DrawWatermark(band_, top_, size_.height, settings_); !drawn) return drawn;
    // The held rows go to the next sink only after the watermark is drawn over them.
    for (int y = 0; y < band_.height(); ++y) next_.Take(band_.Row(y));
    return {};
  }

 private:
  const EntrySettings& settings_;
  PictureSize size_;
  int top_;
  RowSink& next_;
  Bitmap band_;
  // The number of rows taken so far, which is also the picture row of the next one.
  int made_ = 0;
};

// What the road tells the reader: the plan's part for its rows, and the
// stages they go through to the encoder.
class PictureRoad::Route final : public OutputRoute {
 public:
  // The choices are fixed when the route is made; the plan itself waits for the stored size from
  // the loader.
  Route(PictureRoad& road, int orientation) : road_(road), orientation_(orientation) {
    choices_.size = road.settings_.size;
    choices_.watermark = road.settings_.conversion.WatermarkMode != WatermarkMode::None;
    choices_.encoder = road.encoder_ != nullptr;
    choices_.keepAlpha = road.keepAlpha_;
  }

  RowsPlan Plan(PictureSize stored) const override {
    // The plan is stored on the road, so Finish later knows about the turn and the band.
    road_.plan_ = MakeLoadPlan({stored, orientation_}, choices_);
    return road_.plan_.rows;
  }

  std::span<const std::uint8_t> SourceProfile() const override { return road_.sourceProfile_; }

  // A nullptr answer means the rows are not streamed to the encoder.
  RowSink* Stream(PictureSize output) override {
    if (!road_.plan_.streams || !road_.encoder_) return nullptr;
    std::optional<int> top;
    // A band is needed but its top cannot be found, so the rows are not streamed.
    if (road_.plan_.watermarkBand && !(top = WatermarkTop(road_.settings_, output))) return nullptr;
    // An output the encoder refuses loads into the bitmap, which reports it.
    if (!road_.encoder_->Start(output, PixelFormat::Bgr24)) return nullptr;
    RowSink* sink = road_.encoder_;
    if (top) {
      // The band lives on the road rather than the route, so Finish can still draw it after the
      // load ends.
      road_.band_ = std::make_unique<WatermarkBand>(road_.settings_, output, *top, *sink);
      sink = road_.band_.get();
    }
    // Each stage wraps the previous sink, so the stage added last is the first one the rows reach.
    if (const auto colouring = ColouringOf(road_.settings_.conversion)) {
      colouring_.emplace(*colouring, output.width, *sink);
      sink = &*colouring_;
    }
    // The route's own stages end with the route, at the end of Load.
    if (auto transform = TransformOf(road_.colour_, SourceSamples::Bgr)) {
      colour_.emplace(std::move(transform), output.width, *sink);
      sink = &*colour_;
    }
    return sink;
  }

  std::unique_ptr<RowSink> SmoothInto(PictureSize stored, PictureSize delivered, Bitmap& target,
                                      bool bottomUp) const override {
    return MakeSmoothRows(stored, delivered, target, bottomUp);
  }
  std::unique_ptr<RowSink> SmoothOnto(PictureSize stored, PictureSize delivered, PictureSize output,
                                      RowSink& out) const override {
    return MakeSmoothStream(stored, delivered, output, out);
  }

 private:
  PictureRoad& road_;
  int orientation_;
  RoadChoices choices_;
  std::optional<ColouringStage> colouring_;
  std::optional<ColourStage> colour_;
};

EncoderSettings EncoderSettingsOf(const ConversionSettings& given) {
  // Every value is held inside its control's range before it is copied.
  const ConversionSettings settings = ClampToControlRanges(given);
  EncoderSettings encoder;
  encoder.format = settings.OutputFormat;
  encoder.quality = settings.Quality;
  encoder.lossless = settings.Lossless;
  encoder.effort = settings.Effort;
  return encoder;
}

std::optional<RowColouring> ColouringOf(const ConversionSettings& settings) {
  // Only sepia and own colour give a colouring; every other mode gives none.
  if (settings.ColouringMode == ColouringMode::Sepia) return RowColouring::Sepia(settings.SepiaPercent);
  if (settings.ColouringMode == ColouringMode::OwnColour)
    return RowColouring::OwnColour(settings.OwnColour, PercentToByte(settings.OwnColourPercent), settings.WhiteFilter);
  return std::nullopt;
}

void ApplyColouring(Bitmap& working, const ConversionSettings& settings) {
  // The colourings' answers are not looked at, as in every front end.
  if (const auto colouring = ColouringOf(settings)) (void)colouring->Apply(working);
}

namespace {

// The size step of a held picture; a transparent one on premultiplied colour.
Status SizeHeldPicture(Bitmap& working, const EntrySettings& settings, Bitmap& scratch, bool transparent) {
  // An opaque picture uses the shared size step with scratch; a transparent one is stretched on
  // premultiplied colour and never uses scratch.
  if (!transparent) return SizeWorkingPicture(working, settings.size, scratch);
  const PictureSize size = TargetSize(settings.size, {working.width(), working.height()});
  return StretchTransparent(working, size, settings.size.smooth);
}

}  // namespace

Status AdjustPicture(Bitmap& working, const EntrySettings& settings, Bitmap& scratch, bool sized) {
  if (!sized) {
    // The size step comes before the colouring and the watermark, so both work on the output's
    // pixels.
    if (Status resized = SizeHeldPicture(working, settings, scratch, false); !resized) return resized;
  }
  ApplyColouring(working, settings.conversion);
  return DrawWatermark(working, 0, working.height(), settings);
}

Status AdjustTransparentPicture(Bitmap& working, const EntrySettings& settings, bool sized) {
  if (!sized) {
    Bitmap unused;
    if (Status resized = SizeHeldPicture(working, settings, unused, true); !resized) return resized;
  }
  // The colouring touches only the colour of a transparent picture.
  if (const auto colouring = ColouringOf(settings.conversion)) ColourTransparent(working, *colouring);
  if (settings.conversion.WatermarkMode == WatermarkMode::None) return {};
  // The same mark in white tells how much of each pixel it covers.
  EntrySettings white = settings;
  // The copy differs only in the mark's colour, and in picture mode in the mark's bitmap.
  white.conversion.WatermarkFont.colour = kWhiteMark;
  if (settings.conversion.WatermarkMode == WatermarkMode::Picture && settings.watermarkPicture &&
      *settings.watermarkPicture) {
    const Bitmap& mark = **settings.watermarkPicture;
    auto blank = std::make_shared<Bitmap>();
    // A bitmap of the mark's size created with the value 255 lets the cover pass draw the mark's
    // shape in white.
    if (Status made = blank->Create(mark.width(), mark.height(), PixelFormat::Bgr24, 255); !made) return made;
    white.watermarkPicture = std::shared_ptr<const Bitmap>(std::move(blank));
  }
  const int height = working.height();
  // DrawOverTransparent gets two draws: the real mark on the colour, and the white one on the
  // cover.
  return DrawOverTransparent(
      working, [&](Bitmap& colour) { return DrawWatermark(colour, 0, height, settings); },
      [&](Bitmap& cover) { return DrawWatermark(cover, 0, height, white); });
}

PictureRoad::PictureRoad(const EntrySettings& settings, Bitmap& working, Bitmap& scratch, OutputEncoder* encoder)
    : settings_(settings), working_(working), scratch_(scratch), encoder_(encoder) {}

PictureRoad::~PictureRoad() = default;

Status PictureRoad::Load(std::span<const std::uint8_t> bytes, int orientation, std::span<const std::uint8_t> profile,
                         const std::filesystem::path& name) {
  // JPEG content has no alpha: it keeps its streaming road.
  keepAlpha_ = encoder_ && encoder_->keepsAlpha() && !IsJpegContent(bytes);
  colour_ = MakeColourPlan(profile, settings_.convertToSrgb);
  // The profile span is exposed only while the loader runs and is cleared right after, so it never
  // outlives the caller's bytes.
  sourceProfile_ = profile;
  Route route(*this, orientation);
  const Status loaded = LoadPictureBytes(bytes, name, working_, route);
  sourceProfile_ = {};
  // The route tells how the rows were delivered, and Finish branches on that.
  delivery_ = route.delivery();
  return loaded;
}

Status PictureRoad::Load(const std::filesystem::path& file) {
  const Result<FileBytes> bytes = ReadOrMapFile(file);
  if (!bytes) return bytes.error();
  const SourceMetadata metadata = ReadSourceMetadata(*bytes, file);
  // The bytes stay in use after the release; the same bytes go on to the second Load.
  ReleaseFileBytes(*bytes);  // the decoder brings back the pages it reads
  return Load(*bytes, metadata.orientation, SourceProfile(metadata), file);
}

Status PictureRoad::Finish() {
  // A streamed picture is complete once the band is drawn, so only the encoder is left to finish.
  if (delivery_ == Delivery::Streamed) {
    if (band_) {
      if (Status drawn = band_->Finish(); !drawn) {
        (void)encoder_->Finish();
        return drawn;
      }
    }
    return encoder_->Finish();
  }
  // Transparency is checked on the loaded pixels, so a picture whose alpha is fully opaque takes
  // the opaque road.
  const bool transparent = keepAlpha_ && working_.HasTransparency();
  if (transparent) {
    if (Status converted = working_.ConvertToBgra32(); !converted) return converted;
  }
  // The turn comes before the size step, so the size applies to the upright picture.
  if (plan_.turn) {
    if (Status upright = TurnUpright(working_, plan_.turn, scratch_); !upright) return upright;
  }
  // The colours are converted on the output's pixels, after the size step.
  if (delivery_ != Delivery::Output) {
    if (Status resized = SizeHeldPicture(working_, settings_, scratch_, transparent); !resized) return resized;
  }
  if (Status converted = ConvertColours(); !converted) return converted;
  // Both adjustments get sized = true, because the size step has already been done.
  if (Status adjusted = transparent ? AdjustTransparentPicture(working_, settings_, true)
                                    : AdjustPicture(working_, settings_, scratch_, true);
      !adjusted)
    return adjusted;
  // With no encoder, as for previews, the road ends in working_.
  if (!encoder_) return {};
  return EncodePicture(working_, *encoder_);
}

Status PictureRoad::ConvertColours() {
  // No source profile to convert from means the pixels stay as they are.
  if (colour_.convertFrom.empty()) return {};
  const bool alpha = working_.format() == PixelFormat::Bgra32;
  if (!alpha) {
    // An opaque picture is made Bgr24 first, so the transform can treat it as Bgr samples.
    if (Status converted = working_.ConvertToBgr24(); !converted) return converted;
  }
  const auto transform = TransformOf(colour_, alpha ? SourceSamples::Bgra : SourceSamples::Bgr);
  if (!transform) return {};
  // Each row is converted in place, with the same row as source and target.
  for (int y = 0; y < working_.height(); ++y)
    transform->Convert(working_.Row(y), working_.Row(y), static_cast<std::size_t>(working_.width()));
  return {};
}

namespace {

// The smooth fit is what every preview uses.
SizeRequest FitInto(PictureSize box) {
  SizeRequest size;
  size.fit = true;
  size.width = box.width;
  size.height = box.height;
  size.smooth = true;
  return size;
}

// `shown`: the picture is for the screen, which shows sRGB.
Result<Delivery> Sized(const SizeRequest& size, Bitmap& target, const std::function<Status(PictureRoad&)>& load,
                       bool shown = false) {
  // Default settings with colouring and watermark off leave only the turn, the size step and, for
  // the screen, the sRGB conversion.
  EntrySettings settings;
  settings.convertToSrgb = shown;
  settings.conversion.ColouringMode = ColouringMode::None;
  settings.conversion.WatermarkMode = WatermarkMode::None;
  settings.size = size;
  Bitmap scratch;
  // The road has no encoder, so Finish leaves the result in target.
  PictureRoad road(settings, target, scratch, nullptr);
  if (Status loaded = load(road); !loaded) return loaded.error();
  if (Status finished = road.Finish(); !finished) return finished.error();
  return road.delivery();
}

}  // namespace

Result<Delivery> LoadSizedPicture(const std::filesystem::path& file, const SizeRequest& size, Bitmap& target) {
  return Sized(size, target, [&file](PictureRoad& road) { return road.Load(file); });
}

Status LoadUprightPicture(const std::filesystem::path& file, Bitmap& target) {
  // The default size request is passed, and only the status is kept.
  return LoadSizedPicture(file, {}, target).status();
}

Result<Bitmap> LoadPreviewPicture(const std::filesystem::path& file, PictureSize box) {
  Bitmap picture;
  const auto load = [&file](PictureRoad& road) { return road.Load(file); };
  // Previews ask for sRGB, since the screen shows sRGB.
  if (auto loaded = Sized(FitInto(box), picture, load, true); !loaded) return loaded.error();
  return picture;
}

Result<Bitmap> DecodePreviewPicture(std::span<const std::uint8_t> bytes, PictureSize box) {
  // The span is captured by value; the caller's bytes must outlive the call.
  const auto load = [bytes](PictureRoad& road) {
    // "preview" is the name the load's messages use for these bytes.
    const std::filesystem::path name = "preview";
    const SourceMetadata metadata = ReadSourceMetadata(bytes, name);
    return road.Load(bytes, metadata.orientation, SourceProfile(metadata), name);
  };
  Bitmap picture;
  if (auto loaded = Sized(FitInto(box), picture, load, true); !loaded) return loaded.error();
  return picture;
}

}  // namespace lumivo
