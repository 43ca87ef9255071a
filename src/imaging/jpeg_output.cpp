/*
 * Compresses 24-bit BGR rows into an in-memory JPEG stream through libjpeg, and writes a finished
 * stream to a file. A vector destination keeps the output in a std::vector held in the encoder's
 * state; the vector is grown when libjpeg fills it and trimmed when compression ends.
 * JpegRowEncoder is used as Start, then Write for every row, then Finish. Each library call arms
 * setjmp first; on a library error, Failed records the message and drops the state, so later
 * Writes do nothing and Finish answers with the recorded error. CompressOutput drives this
 * sequence over a whole bitmap.
 */
#include "imaging/jpeg_output.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "core/failure_reason.h"
#include "core/memory_budget.h"
#include "core/text_format.h"
#include "readers/jpeg_error.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

// Appends the compressed stream to a vector, growing it in large steps.
struct VectorDestination {
  // The callbacks cast info->dest, which points at this member, back to VectorDestination*, so it
  // must stay the first member of the struct.
  jpeg_destination_mgr library;
  std::vector<std::uint8_t>* bytes;
};

// The first buffer size (64 KiB) and the smallest growth step.
constexpr std::size_t kGrowStep = 1 << 16;

constexpr double kOutputBytesPerPixel = 0.5;

void StartDestination(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  // resize keeps the capacity of reused memory, so a stream of similar size may need no new
  // allocation.
  destination->bytes->resize(kGrowStep);
  destination->library.next_output_byte = destination->bytes->data();
  destination->library.free_in_buffer = destination->bytes->size();
}

boolean GrowDestination(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  std::vector<std::uint8_t>& bytes = *destination->bytes;
  const std::size_t used = bytes.size();
  // libjpeg calls this only when free_in_buffer reaches zero, so the whole vector is full; it
  // grows by the larger of 64 KiB and half its size, e.g. 64 KiB to 128 KiB, or 256 KiB to 384
  // KiB, and the pointer is recomputed because resize may move the data.
  bytes.resize(used + std::max(kGrowStep, used / 2));
  destination->library.next_output_byte = bytes.data() + used;
  destination->library.free_in_buffer = bytes.size() - used;
  return TRUE;
}

void FinishDestination(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  // Cuts off the unwritten tail, so the vector's size is exactly the length of the stream.
  destination->bytes->resize(destination->bytes->size() - destination->library.free_in_buffer);
}

}  // namespace

struct JpegRowEncoder::State {
  jpeg_compress_struct info;
  jpeg::ErrorManager errors;
  VectorDestination destination;
  std::vector<std::uint8_t> stream;
  // Set only after jpeg_create_compress, so Drop never destroys a struct that was never created.
  bool created = false;
};

JpegRowEncoder::JpegRowEncoder() = default;

JpegRowEncoder::~JpegRowEncoder() { Drop(); }

void JpegRowEncoder::Drop() {
  if (state_ && state_->created) jpeg_destroy_compress(&state_->info);
  state_.reset();
}

// Every call into the library sets its own jump: an error may come from
// any of them, and the jump must land in a frame that still exists.
void JpegRowEncoder::Failed() {
  // Keeps the library's message and error kind; Drop then frees the state, which turns later
  // Writes into no-ops and makes Finish return this error.
  failure_ = Error{FormatText(texts::kJpegError, jpeg::MessageOf(state_->errors)), jpeg::KindOf(state_->errors)};
  Drop();
}

Status JpegRowEncoder::Start(int width, int height, int quality, std::vector<std::uint8_t> memory) {
  // A second Start on the same encoder releases the earlier compressor first.
  Drop();
  failure_ = {};
  if (Status sides = CheckJpegSides(width, height); !sides) return failure_ = sides;
  // Photos compress to well below half a byte a pixel; the bitmaps' share
  // of the budget leaves room for more.
  if (Status room = ReserveMemory(MemoryPart::Output, static_cast<std::uint64_t>(width * kOutputBytesPerPixel * height));
      !room)
    return failure_ = room;
  state_ = std::make_unique<State>();
  State& state = *state_;
  state.stream = std::move(memory);
  // clear empties the reused vector but keeps its capacity.
  state.stream.clear();
  state.info.err = jpeg::Install(state.errors);
  if (setjmp(state.errors.jump)) {
    Failed();
    return failure_;
  }
  jpeg_create_compress(&state.info);
  state.created = true;
  state.destination.library.init_destination = StartDestination;
  state.destination.library.empty_output_buffer = GrowDestination;
  state.destination.library.term_destination = FinishDestination;
  state.destination.bytes = &state.stream;
  state.info.dest = &state.destination.library;
  state.info.image_width = static_cast<JDIMENSION>(width);
  state.info.image_height = static_cast<JDIMENSION>(height);
  state.info.input_components = 3;
  // Three components in JCS_EXT_BGR let libjpeg-turbo read the BGR rows as they lie, without a
  // copy.
  state.info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&state.info);
  jpeg_set_quality(&state.info, std::clamp(quality, 0, 100), TRUE);
  // TRUE writes every table, giving a complete stream.
  jpeg_start_compress(&state.info, TRUE);
  return {};
}

void JpegRowEncoder::Write(const std::uint8_t* row) {
  if (!state_) return;
  if (setjmp(state_->errors.jump)) {
    Failed();
    return;
  }
  JSAMPROW rows[1] = {const_cast<std::uint8_t*>(row)};
  jpeg_write_scanlines(&state_->info, rows, 1);
}

void JpegRowEncoder::Write(const Bitmap& picture) {
  // Rows go in batches of up to 16: a height of 40 gives 16, 16, 8. state_ is checked before each
  // batch, so the loop stops once a failure has dropped it.
  for (int y = 0; y < picture.height() && state_; y += 16) {
    if (setjmp(state_->errors.jump)) {
      Failed();
      return;
    }
    JSAMPROW rows[16];
    const int count = std::min(16, picture.height() - y);
    for (int i = 0; i < count; ++i) rows[i] = const_cast<std::uint8_t*>(picture.Row(y + i));
    jpeg_write_scanlines(&state_->info, rows, static_cast<JDIMENSION>(count));
  }
}

Result<std::vector<std::uint8_t>> JpegRowEncoder::Finish() {
  // With no state, either Start was never called (failure_ holds success, so "not started" is
  // returned) or a failure dropped the state and failure_ holds its error.
  if (!state_) return failure_ ? Error{FormatText(texts::kJpegError, "not started")} : failure_.error();
  if (setjmp(state_->errors.jump)) {
    Failed();
    return failure_.error();
  }
  // Rows missing at the end are the caller's fault, not the library's warning.
  if (state_->info.next_scanline < state_->info.image_height)
    jpeg::Fail(reinterpret_cast<j_common_ptr>(&state_->info), texts::kJpegRowsMissing,
               static_cast<int>(state_->info.image_height - state_->info.next_scanline));
  jpeg_finish_compress(&state_->info);
  // Moved out before Drop destroys the state that owns it.
  std::vector<std::uint8_t> stream = std::move(state_->stream);
  Drop();
  return stream;
}

Status CompressOutput(Bitmap& working, JpegImage& jpeg, int quality) {
  // An empty bitmap gives an empty output and success.
  if (working.empty()) {
    jpeg.Clear();
    return {};
  }
  // Sides no JPEG can hold are refused before the picture is converted.
  if (Status sides = CheckJpegSides(working.width(), working.height()); !sides) return sides;
  // The conversion changes `working` in place, for the caller too.
  if (Status converted = working.ConvertToBgr24(); !converted) return converted;
  JpegRowEncoder encoder;
  if (encoder.Start(working.width(), working.height(), quality, jpeg.ReleaseStream())) encoder.Write(working);
  Result<std::vector<std::uint8_t>> stream = encoder.Finish();  // a failed start's error too
  if (!stream) {
    jpeg.Clear();
    return stream.error();
  }
  jpeg.Assign(working.width(), working.height(), std::move(stream).value());
  return {};
}

Status SaveJpeg(const JpegImage& jpeg, const std::filesystem::path& path) {
  // errno is cleared so that a stale value is not reported; EIO stands in when the stream fails
  // without setting errno.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(jpeg.stream().data()), static_cast<std::streamsize>(jpeg.stream().size()));
  // close flushes the buffer, so a write that fails only at the flush is caught by the check
  // below.
  if (out) out.close();
  if (!out) {
    const int reason = errno != 0 ? errno : EIO;
    return Error{FormatText(texts::kCannotWriteFileBecause, path.string(), FailureReason(reason)), ErrorKind::Io};
  }
  return {};
}

}  // namespace lumivo
