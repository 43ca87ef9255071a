#pragma once
// One memory budget for the entries a run prepares at once. Each entry
// reserves what its pictures' headers announce, before anything is decoded:
// an entry that does not fit beside the others waits until they finish, and
// one that does not fit in the whole budget is too large. Without the
// budget, every job may take up to the pixel limit and jobs multiply it.

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/result.h"

namespace lumivo {

class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t bytes) : total_(bytes) {}
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;

  std::uint64_t total() const { return total_; }
  std::uint64_t held() const;

  // Half the physical memory: room for the rest of the desktop.
  static std::uint64_t DefaultBytes();

 private:
  friend class BudgetScope;
  // Blocks until `bytes` fit beside what the others hold.
  void Acquire(std::uint64_t bytes);
  void Release(std::uint64_t bytes);

  const std::uint64_t total_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::uint64_t held_ = 0;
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

 private:
  friend Status ReservePictureMemory(std::int64_t width, std::int64_t height);
  Status Reserve(std::uint64_t bytes);

  MemoryBudget* budget_;
  BudgetScope* previous_;
  std::uint64_t held_ = 0;
};

// What an entry is taken to need for a picture: 4 bytes a pixel, the
// widest format a decode holds.
inline constexpr std::uint64_t kBudgetBytesPerPixel = 4;

// Reserves a picture of this size in this thread's scope, waiting for room
// when needed. An entry holds what its largest picture needs, not the sum:
// the checks of one picture repeat on its way through a reader. Too large
// when the whole budget is smaller.
Status ReservePictureMemory(std::int64_t width, std::int64_t height);

}  // namespace lumivo
