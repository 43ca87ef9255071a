#pragma once
// What a load is asked to deliver, handed to the reader with its load call.
// The caller's load plan decides it; the reader only announces its picture
// and hands over its rows (core/sampled_rows.h), and the route says at
// which size they are wanted, how they get there, and where they go.

#include <cstdint>
#include <memory>
#include <span>

#include "core/bitmap.h"
#include "core/result.h"

namespace lumivo {

// How rows handed over in order reach the output size.
enum class Reduction : std::uint8_t {
  None,     // not at all: the picture loads at its own size
  Nearest,  // the output keeps the rows and columns nearest-neighbour picks
  Smooth,   // the rows are folded into the smooth stretch (reductions only)
};

// The plan for a stored picture of one size.
struct RowsPlan {
  PictureSize output;                      // the size the picture is written at
  Reduction reduction = Reduction::None;
  // A decoder that shrinks on load (libjpeg's scaled DCT) may hand over the
  // picture at 1/shrink of each side, rounded up, for a smooth reduction.
  int shrink = 1;
  friend bool operator==(const RowsPlan&, const RowsPlan&) = default;
};

// What a load left behind.
enum class Delivery : std::uint8_t {
  Whole,     // the bitmap holds the picture at its own size
  Output,    // the bitmap holds it at the plan's output size
  Streamed,  // the output rows went to the stream; the bitmap is untouched
};

class OutputRoute {
 public:
  virtual ~OutputRoute() = default;

  // Asked when the stored picture's size is known, before any row.
  virtual RowsPlan Plan(PictureSize stored) const = 0;
  // Where the output rows go (24-bit, top first, each once) when a reader
  // hands them over from the top: started now at `output`. None: they land
  // in the bitmap.
  virtual RowSink* Stream(PictureSize output) = 0;
  // The smooth stretch of rows handed over at `delivered` size, standing
  // for a `stored` picture (a shrunk decode), onto the plan's output: into
  // `target`, already at that size, or on to `out`.
  virtual std::unique_ptr<RowSink> SmoothInto(PictureSize stored, PictureSize delivered, Bitmap& target,
                                              bool bottomUp) const = 0;
  virtual std::unique_ptr<RowSink> SmoothOnto(PictureSize stored, PictureSize delivered, PictureSize output,
                                              RowSink& out) const = 0;

  // The ICC profile that describes the source's samples, for the readers
  // that turn samples of another colour model into RGB themselves (CMYK).
  // None: they use their formula.
  virtual std::span<const std::uint8_t> SourceProfile() const { return {}; }

  Delivery delivery() const { return delivery_; }
  void setDelivery(Delivery delivery) { delivery_ = delivery; }

 private:
  Delivery delivery_ = Delivery::Whole;
};

// The route of a plain load: the whole picture at its own size, into the bitmap.
class WholePicture final : public OutputRoute {
 public:
  RowsPlan Plan(PictureSize stored) const override { return {stored}; }
  RowSink* Stream(PictureSize) override { return nullptr; }
  std::unique_ptr<RowSink> SmoothInto(PictureSize, PictureSize, Bitmap&, bool) const override { return nullptr; }
  std::unique_ptr<RowSink> SmoothOnto(PictureSize, PictureSize, PictureSize, RowSink&) const override {
    return nullptr;
  }
};

// What every route checks from a picture's header before it allocates or
// decodes: the pixel limit, and the JPEG side limit for the size the
// picture is written at (a header can announce millions of rows in a few
// bytes).
Status CheckSourceLimits(const OutputRoute& route, std::int64_t width, std::int64_t height);

// CheckSourceLimits, and within a run the reservation of the picture's
// memory at its full size (core/memory_budget.h), which may wait for other
// entries to finish.
Status CheckSourceSize(const OutputRoute& route, std::int64_t width, std::int64_t height);

// What readers call before they write a whole picture: the limits, the
// reservation and the allocation; throws TooLarge (never a "broken file"
// for a limit hit).
void AllocatePicture(Bitmap& target, const OutputRoute& route, std::int64_t width, std::int64_t height,
                     PixelFormat format);

}  // namespace lumivo
