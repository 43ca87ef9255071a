#include "batch/picture_road.h"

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
#include "imaging/watermark.h"
#include "metadata/source_metadata.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

// The colouring on rows on their way to the encoder.
class ColouringStage final : public RowSink {
 public:
  ColouringStage(const RowColouring& colouring, int width, RowSink& next)
      : colouring_(colouring), width_(width), row_(static_cast<std::size_t>(width) * 3), next_(next) {}

  void Take(const std::uint8_t* row) override {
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

}  // namespace

// What the road tells the reader: the plan's part for its rows, and the
// stages they go through to the encoder.
class PictureRoad::Route final : public OutputRoute {
 public:
  Route(PictureRoad& road, int orientation) : road_(road), orientation_(orientation) {
    choices_.size = road.settings_.size;
    choices_.watermark = road.settings_.conversion.WatermarkMode != WatermarkMode::None;
    choices_.encoder = road.encoder_ != nullptr;
  }

  RowsPlan Plan(PictureSize stored) const override {
    road_.plan_ = MakeLoadPlan({stored, orientation_}, choices_);
    return road_.plan_.rows;
  }

  RowSink* Stream(PictureSize output) override {
    if (!road_.plan_.streams || !road_.encoder_) return nullptr;
    // An output the encoder refuses loads into the bitmap, which reports it.
    if (!road_.encoder_->Start(output)) return nullptr;
    RowSink* sink = road_.encoder_;
    if (const auto colouring = ColouringOf(road_.settings_.conversion)) {
      colouring_.emplace(*colouring, output.width, *sink);
      sink = &*colouring_;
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
};

std::optional<RowColouring> ColouringOf(const ConversionSettings& settings) {
  if (settings.ColouringMode == ColouringMode::Sepia) return RowColouring::Sepia(settings.SepiaPercent);
  if (settings.ColouringMode == ColouringMode::OwnColour)
    return RowColouring::OwnColour(settings.OwnColour, PercentToByte(settings.OwnColourPercent), settings.WhiteFilter);
  return std::nullopt;
}

void ApplyColouring(Bitmap& working, const ConversionSettings& settings) {
  // The colourings' answers are not looked at, as in every front end.
  if (const auto colouring = ColouringOf(settings)) (void)colouring->Apply(working);
}

Status AdjustPicture(Bitmap& working, const EntrySettings& settings, Bitmap& scratch, bool sized) {
  const ConversionSettings& c = settings.conversion;
  if (!sized) {
    if (Status resized = SizeWorkingPicture(working, settings.size, scratch); !resized) return resized;
  }
  ApplyColouring(working, c);

  // The margins are 16-bit values on the way to the placement.
  const int marginX = static_cast<std::int16_t>(c.WatermarkMarginX);
  const int marginY = static_cast<std::int16_t>(c.WatermarkMarginY);
  if (c.WatermarkMode == WatermarkMode::Picture) {
    if (!settings.watermarkPicture) return settings.watermarkPicture.error();
    const std::shared_ptr<const Bitmap>& picture = *settings.watermarkPicture;
    if (!picture || picture->empty()) return Error{TranslatedText(texts::kNotAPictureData)};
    if (Status stamped = ApplyPictureWatermark(working, *picture, c.WatermarkPosition,
                                               WatermarkScaleFactor(c.WatermarkScaleIndex),
                                               c.WatermarkTransparencyPercent, c.WatermarkTransparency, marginX,
                                               marginY);
        !stamped)
      return stamped;
  }
  if (c.WatermarkMode == WatermarkMode::Text) {
    const auto extent = MeasureWatermarkText(c.WatermarkText, c.WatermarkFont);
    if (!extent) return extent.status();
    const PixelPoint at = PlaceWatermark(c.WatermarkPosition, marginX, marginY, working.width(), working.height(),
                                         extent->width, extent->height);
    if (Status drawn = ApplyTextWatermark(working, c.WatermarkText, c.WatermarkFont, at.x, at.y); !drawn)
      return drawn;
  }
  return {};
}

PictureRoad::PictureRoad(const EntrySettings& settings, Bitmap& working, Bitmap& scratch, OutputEncoder* encoder)
    : settings_(settings), working_(working), scratch_(scratch), encoder_(encoder) {}

Status PictureRoad::Load(std::span<const std::uint8_t> bytes, int orientation, const std::filesystem::path& name) {
  Route route(*this, orientation);
  const Status loaded = LoadPictureBytes(bytes, name, working_, route);
  delivery_ = route.delivery();
  return loaded;
}

Status PictureRoad::Load(const std::filesystem::path& file) {
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return bytes.error();
  return Load(*bytes, ReadSourceMetadata(*bytes, file).orientation, file);
}

Status PictureRoad::Finish() {
  if (delivery_ == Delivery::Streamed) return encoder_->Finish();
  if (plan_.turn) {
    if (Status upright = TurnUpright(working_, plan_.turn, scratch_); !upright) return upright;
  }
  if (Status adjusted = AdjustPicture(working_, settings_, scratch_, delivery_ == Delivery::Output); !adjusted)
    return adjusted;
  if (!encoder_) return {};
  return EncodePicture(working_, *encoder_);
}

namespace {

SizeRequest FitInto(PictureSize box) {
  SizeRequest size;
  size.fit = true;
  size.width = box.width;
  size.height = box.height;
  size.smooth = true;
  return size;
}

Result<Delivery> Sized(const SizeRequest& size, Bitmap& target, const std::function<Status(PictureRoad&)>& load) {
  EntrySettings settings;
  settings.conversion.ColouringMode = ColouringMode::None;
  settings.conversion.WatermarkMode = WatermarkMode::None;
  settings.size = size;
  Bitmap scratch;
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
  return LoadSizedPicture(file, {}, target).status();
}

Result<Bitmap> LoadPreviewPicture(const std::filesystem::path& file, PictureSize box) {
  Bitmap picture;
  if (auto loaded = LoadSizedPicture(file, FitInto(box), picture); !loaded) return loaded.error();
  return picture;
}

Result<Bitmap> DecodePreviewPicture(std::span<const std::uint8_t> bytes, PictureSize box) {
  const auto load = [bytes](PictureRoad& road) {
    const std::filesystem::path name = "preview";
    return road.Load(bytes, ReadSourceMetadata(bytes, name).orientation, name);
  };
  Bitmap picture;
  if (auto loaded = Sized(FitInto(box), picture, load); !loaded) return loaded.error();
  return picture;
}

}  // namespace lumivo
