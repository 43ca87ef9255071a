/*
 * Shares one byte budget among the threads that prepare entries. Each thread's innermost
 * BudgetScope holds the sum of its parts' largest requests and waits in Acquire or Grow until that
 * sum fits, while a MemoryReservation holds lasting bytes that shrink every entry's room. All
 * counts sit under one mutex, and each release wakes every waiter. A grow that would leave every
 * holding scope waiting is refused, so that entry lets go instead of all of them blocking for
 * good.
 */
#include "core/memory_budget.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

namespace {
// Set by each BudgetScope's constructor and restored by its destructor, so scopes on one thread
// must end in reverse order of their start.
thread_local BudgetScope* currentScope = nullptr;

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

// Rounded up: 1 byte shows as 1, and 2^20 + 1 bytes as 2.
std::uint64_t Mebibytes(std::uint64_t bytes) { return (bytes + kMebibyte - 1) / kMebibyte; }

Error OverBudget(std::uint64_t bytes, std::uint64_t total) {
  return Error{FormatText(texts::kPictureOverMemoryBudget, Mebibytes(bytes), Mebibytes(total)), ErrorKind::TooLarge};
}
}  // namespace

std::uint64_t MemoryBudget::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

std::uint64_t MemoryBudget::DefaultBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::uint64_t{4} << 30;  // unknown: a modest machine's half
  // 16 GiB of physical memory gives 8 GiB.
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 2;
}

std::uint64_t MemoryBudget::room() const {
  std::lock_guard lock(mutex_);
  return total_ - lasting_;
}

Result<MemoryReservation> MemoryBudget::ReserveLasting(std::uint64_t bytes) {
  {
    std::lock_guard lock(mutex_);
    if (bytes > total_ - lasting_) return OverBudget(bytes, total_ - lasting_);
    // Counted at once, so that no entry waits for room it can never get.
    lasting_ += bytes;
  }
  Acquire(bytes, false);
  return MemoryReservation(this, bytes, true);
}

void MemoryBudget::Acquire(std::uint64_t bytes, bool scope) {
  std::unique_lock lock(mutex_);
  // Pending growth counts as taken, so a fresh entry cannot slip ahead of a scope already waiting
  // to grow.
  released_.wait(lock, [&] { return held_ + pending_ + bytes <= total_; });
  held_ += bytes;
  if (scope) ++holders_;
}

// A growing scope keeps what it holds: it has that memory in use, and
// giving its share back while waiting would let another entry take the
// same memory twice over.
bool MemoryBudget::Grow(std::uint64_t more) {
  std::unique_lock lock(mutex_);
  if (held_ + more <= total_) {
    held_ += more;
    return true;
  }
  // Waiting here would leave no holder able to release: with 2 holders and 1 already waiting, 1 +
  // 1 >= 2 refuses at once.
  if (waitingHolders_ + 1 >= holders_) return false;
  ++waitingHolders_;
  pending_ += more;
  released_.notify_all();  // a holder that waits may now be the last one able to give way
  released_.wait(lock, [&] { return held_ + more <= total_ || waitingHolders_ >= holders_; });
  --waitingHolders_;
  pending_ -= more;
  if (held_ + more > total_) {
    released_.notify_all();
    return false;
  }
  held_ += more;
  return true;
}

void MemoryBudget::ReleaseScope(std::uint64_t bytes) {
  {
    std::lock_guard lock(mutex_);
    // Clamped at zero rather than wrapping.
    held_ -= std::min(bytes, held_);
    --holders_;
  }
  released_.notify_all();
}

void MemoryBudget::Release(std::uint64_t bytes, bool lasting) {
  {
    std::lock_guard lock(mutex_);
    held_ -= std::min(bytes, held_);
    if (lasting) lasting_ -= std::min(bytes, lasting_);
  }
  released_.notify_all();
}

MemoryReservation::MemoryReservation(MemoryReservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)),
      bytes_(std::exchange(other.bytes_, 0)),
      lasting_(std::exchange(other.lasting_, false)) {}

MemoryReservation& MemoryReservation::operator=(MemoryReservation&& other) noexcept {
  if (this != &other) {
    // The previous reservation moves into a temporary and is given back when this block ends.
    MemoryReservation old(std::move(*this));
    budget_ = std::exchange(other.budget_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
    lasting_ = std::exchange(other.lasting_, false);
  }
  return *this;
}

MemoryReservation::~MemoryReservation() {
  if (budget_ && bytes_ > 0) budget_->Release(bytes_, lasting_);
}

BudgetScope::BudgetScope(MemoryBudget* budget) : budget_(budget), previous_(currentScope) { currentScope = this; }

BudgetScope::~BudgetScope() {
  // held_ is nonzero only after the first Acquire counted this scope as a holder, which matches
  // ReleaseScope's decrement.
  if (budget_ && held_ > 0) budget_->ReleaseScope(held_);
  currentScope = previous_;
}

Status BudgetScope::Reserve(MemoryPart part, std::uint64_t bytes) {
  if (!budget_) return {};
  // A copy, so a refused request leaves parts_ and held_ unchanged. File 10 and Pictures 40 hold
  // 50; Buffers 20 makes the sum 70, a growth of 20.
  std::array<std::uint64_t, 4> wanted = parts_;
  std::uint64_t& slot = wanted[static_cast<std::size_t>(part)];
  if (bytes <= slot) return {};
  slot = bytes;
  const std::uint64_t sum = std::accumulate(wanted.begin(), wanted.end(), std::uint64_t{0});
  // Beyond the room it can never fit, so it fails now instead of waiting.
  if (const std::uint64_t room = budget_->room(); sum > room) return OverBudget(sum, room);
  if (held_ == 0) {
    budget_->Acquire(sum, true);
  } else if (!budget_->Grow(sum - held_)) {
    contended_ = true;
    return OverBudget(sum, budget_->room());
  }
  held_ = sum;
  parts_ = wanted;
  return {};
}

void ReturnLargeBlocksWhenFreed() {
  // 2 MiB; a fixed mmap threshold also stops glibc from adjusting it.
  constexpr int kLargeBlock = 2 << 20;
  (void)::mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  (void)::mallopt(M_TRIM_THRESHOLD, kLargeBlock);
}

Status ReserveMemory(MemoryPart part, std::uint64_t bytes) {
  if (!currentScope) return {};
  return currentScope->Reserve(part, bytes);
}

Status ReservePictureMemory(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return {};
  return ReserveMemory(MemoryPart::Pictures,
                       static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * kBudgetBytesPerPixel);
}

Status ReserveDecoderMemory(std::int64_t width, std::int64_t height, double bytesPerPixel) {
  if (width <= 0 || height <= 0) return {};
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  return ReserveMemory(MemoryPart::Buffers, static_cast<std::uint64_t>(pixels * bytesPerPixel));
}

}  // namespace lumivo
