#pragma once
// One memory budget for the entries a run prepares at once. Each entry
// reserves what its decode will hold, before anything is decoded: an entry
// that does not fit beside the others waits until they finish, and one that
// does not fit in the whole budget is too large. Without the budget, every
// job may take up to the pixel limit and jobs multiply it.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/result.h"

namespace lumivo {

class MemoryReservation;

class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t bytes) : total_(bytes) {}
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;

  std::uint64_t total() const { return total_; }
  std::uint64_t held() const;
  // What an entry can ever have: the total less the lasting reservations.
  std::uint64_t room() const;

  // Half the physical memory: room for the rest of the desktop.
  static std::uint64_t DefaultBytes();

  // Bytes held for as long as the answer lives (a run's watermark picture),
  // waiting for room; too large when beyond the whole budget.
  Result<MemoryReservation> ReserveLasting(std::uint64_t bytes);

 private:
  friend class BudgetScope;
  friend class MemoryReservation;
  // For a scope that holds nothing (or a lasting reservation): blocks until
  // `bytes` fit beside what the others hold and the growth they wait for.
  void Acquire(std::uint64_t bytes, bool scope);
  // For a scope that holds memory it has in use: blocks until `more` fits,
  // holding on. False when every scope that holds is waiting to grow: none
  // would ever give back, and this one must let go of all it holds.
  bool Grow(std::uint64_t more);
  void Release(std::uint64_t bytes, bool lasting = false);
  void ReleaseScope(std::uint64_t bytes);

  const std::uint64_t total_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::uint64_t held_ = 0;
  std::uint64_t lasting_ = 0;
  int holders_ = 0;             // scopes holding memory
  int waitingHolders_ = 0;      // of those, the ones waiting to grow
  std::uint64_t pending_ = 0;   // the growth they wait for
};

// Bytes of a budget, given back when this is destroyed.
class MemoryReservation {
 public:
  MemoryReservation() = default;
  MemoryReservation(MemoryReservation&& other) noexcept;
  MemoryReservation& operator=(MemoryReservation&& other) noexcept;
  ~MemoryReservation();

  std::uint64_t bytes() const { return bytes_; }

 private:
  friend class MemoryBudget;
  MemoryReservation(MemoryBudget* budget, std::uint64_t bytes, bool lasting)
      : budget_(budget), bytes_(bytes), lasting_(lasting) {}

  MemoryBudget* budget_ = nullptr;
  std::uint64_t bytes_ = 0;
  bool lasting_ = false;
};

// What one entry's decode holds at once, in parts that live side by side;
// each part counts at its largest, since the checks of one picture repeat
// on its way through a reader.
enum class MemoryPart {
  File,      // the source file's bytes
  Buffers,   // a step's own buffers beside the bitmaps: a decoder's unpacked data or a
             // library's frames, a watermark's stretched part
  Pictures,  // the bitmaps the entry builds
  Output,    // the compressed output
};

// What the loading on this thread holds of a budget for one entry, given
// back when the scope ends. Without a scope (or with no budget) pictures
// load within the pixel limit alone, as previews do.
class BudgetScope {
 public:
  explicit BudgetScope(MemoryBudget* budget);
  ~BudgetScope();
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;

  std::uint64_t held() const { return held_; }
  // A reservation was refused because every entry holding memory waited
  // for more: the entry lets go of everything and starts again.
  bool contended() const { return contended_; }

 private:
  friend Status ReserveMemory(MemoryPart part, std::uint64_t bytes);
  Status Reserve(MemoryPart part, std::uint64_t bytes);

  MemoryBudget* budget_;
  BudgetScope* previous_;
  std::array<std::uint64_t, 4> parts_{};
  std::uint64_t held_ = 0;
  bool contended_ = false;
};

// What an entry is taken to need for a picture: 4 bytes a pixel, the
// widest format a bitmap holds.
inline constexpr std::uint64_t kBudgetBytesPerPixel = 4;

// Makes the allocator hand blocks of a megabyte and more straight from the
// system and back to it when they are freed. glibc otherwise raises that
// threshold after the first large block is freed and keeps what later
// frees give back in the pools of each thread: memory the budget no longer
// counts, which the process still holds. Each pool keeps up to as much
// free memory at its end before it gives it back: the encoders' many
// smaller blocks would otherwise be faulted in afresh for every picture
// (a tenth of a JPEG XL run's time went to the kernel). Called once at start.
void ReturnLargeBlocksWhenFreed();

// Reserves `bytes` for a part of this thread's entry, waiting for room
// when needed. Too large when the whole budget is smaller.
Status ReserveMemory(MemoryPart part, std::uint64_t bytes);

// Reserves a picture of this size (the Pictures part).
Status ReservePictureMemory(std::int64_t width, std::int64_t height);

// Reserves a decoder's buffers of `bytesPerPixel` for a picture of this
// size (the Buffers part), as measured for each library.
Status ReserveDecoderMemory(std::int64_t width, std::int64_t height, double bytesPerPixel);

}  // namespace lumivo
