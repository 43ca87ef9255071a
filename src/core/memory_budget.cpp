#include "core/memory_budget.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

namespace {
thread_local BudgetScope* currentScope = nullptr;

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

std::uint64_t Mebibytes(std::uint64_t bytes) { return (bytes + kMebibyte - 1) / kMebibyte; }
}  // namespace

std::uint64_t MemoryBudget::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

std::uint64_t MemoryBudget::DefaultBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::uint64_t{4} << 30;  // unknown: a modest machine's half
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 2;
}

void MemoryBudget::Acquire(std::uint64_t bytes) {
  std::unique_lock lock(mutex_);
  // Waiters hold nothing (a growing scope gives its share back first), so
  // the holders they wait for never wait themselves while holding.
  released_.wait(lock, [&] { return held_ + bytes <= total_; });
  held_ += bytes;
}

void MemoryBudget::Release(std::uint64_t bytes) {
  {
    std::lock_guard lock(mutex_);
    held_ -= std::min(bytes, held_);
  }
  released_.notify_all();
}

BudgetScope::BudgetScope(MemoryBudget* budget) : budget_(budget), previous_(currentScope) { currentScope = this; }

BudgetScope::~BudgetScope() {
  if (budget_ && held_ > 0) budget_->Release(held_);
  currentScope = previous_;
}

Status BudgetScope::Reserve(std::uint64_t bytes) {
  if (!budget_ || bytes <= held_) return {};
  if (bytes > budget_->total())
    return Error{FormatText(texts::kPictureOverMemoryBudget, Mebibytes(bytes), Mebibytes(budget_->total())),
                 ErrorKind::TooLarge};
  if (held_ > 0) budget_->Release(std::exchange(held_, 0));
  budget_->Acquire(bytes);
  held_ = bytes;
  return {};
}

Status ReservePictureMemory(std::int64_t width, std::int64_t height) {
  if (!currentScope || width <= 0 || height <= 0) return {};
  return currentScope->Reserve(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                               kBudgetBytesPerPixel);
}

}  // namespace lumivo
