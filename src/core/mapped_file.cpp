#include "core/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

namespace lumivo {

namespace {

// The mappings alive, looked up by the fault handler: plain atomics, as a
// signal handler may touch nothing else.
struct Slot {
  std::atomic<std::uintptr_t> start{0};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> changed{false};
  std::atomic<std::uintptr_t> releasedTo{0};  // of the decoder's walk from the front
};
constexpr std::size_t kSlots = 256;
std::array<Slot, kSlots> slots;
std::mutex slotsTaken;
// How many slots hold a mapping: the decoders ask for every few rows, and
// most runs map nothing.
std::atomic<int> slotsInUse{0};
struct sigaction previousHandler {};

std::uintptr_t PageSize() {
  static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

Slot* SlotHolding(std::uintptr_t address) {
  if (slotsInUse.load(std::memory_order_relaxed) == 0) return nullptr;
  for (Slot& slot : slots) {
    const std::uintptr_t start = slot.start.load(std::memory_order_acquire);
    if (start != 0 && address >= start && address < start + slot.size.load(std::memory_order_relaxed)) return &slot;
  }
  return nullptr;
}

// A read past the end of a file cut short meanwhile: the page becomes
// zeros and the read goes on; any other fault is the previous handler's.
void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (Slot* slot = SlotHolding(address)) {
    void* page = reinterpret_cast<void*>(address & ~(PageSize() - 1));
    if (::mmap(page, PageSize(), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      slot->changed.store(true, std::memory_order_relaxed);
      return;
    }
  }
  if (previousHandler.sa_flags & SA_SIGINFO) {
    if (previousHandler.sa_sigaction) return previousHandler.sa_sigaction(signal, info, context);
  } else if (previousHandler.sa_handler != SIG_DFL && previousHandler.sa_handler != SIG_IGN) {
    return previousHandler.sa_handler(signal);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void InstallHandler() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction handler {};
    handler.sa_sigaction = OnBusError;
    handler.sa_flags = SA_SIGINFO;
    sigemptyset(&handler.sa_mask);
    ::sigaction(SIGBUS, &handler, &previousHandler);
  });
}

}  // namespace

std::optional<FileBytes> FileBytes::Map(int fd, std::size_t size) {
  if (size == 0) return std::nullopt;
  InstallHandler();
  std::lock_guard lock(slotsTaken);
  Slot* free = nullptr;
  for (Slot& slot : slots)
    if (slot.start.load(std::memory_order_relaxed) == 0) {
      free = &slot;
      break;
    }
  if (!free) return std::nullopt;
  void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapping == MAP_FAILED) return std::nullopt;
  // Read once from the front to the end, with pages ahead read early.
  (void)::madvise(mapping, size, MADV_SEQUENTIAL);
  free->size.store(size, std::memory_order_relaxed);
  free->changed.store(false, std::memory_order_relaxed);
  free->releasedTo.store(reinterpret_cast<std::uintptr_t>(mapping), std::memory_order_relaxed);
  free->start.store(reinterpret_cast<std::uintptr_t>(mapping), std::memory_order_release);
  slotsInUse.fetch_add(1, std::memory_order_relaxed);
  FileBytes bytes;
  bytes.mapped_ = static_cast<const std::uint8_t*>(mapping);
  bytes.size_ = size;
  bytes.slot_ = static_cast<int>(free - slots.data());
  return bytes;
}

FileBytes::~FileBytes() {
  if (!mapped_) return;
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  std::lock_guard lock(slotsTaken);
  slot.start.store(0, std::memory_order_release);
  slotsInUse.fetch_sub(1, std::memory_order_relaxed);
  ::munmap(const_cast<std::uint8_t*>(mapped_), size_);
}

bool FileBytes::changed() const {
  return mapped_ && slots[static_cast<std::size_t>(slot_)].changed.load(std::memory_order_relaxed);
}

void FileBytes::Swap(FileBytes& other) noexcept {
  std::swap(read_, other.read_);
  std::swap(mapped_, other.mapped_);
  std::swap(size_, other.size_);
  std::swap(slot_, other.slot_);
}

void ReleaseFileBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
  Slot* slot = SlotHolding(start);
  if (!slot) return;
  slot->releasedTo.store(slot->start.load(std::memory_order_relaxed), std::memory_order_relaxed);
  // Every page the bytes touch: one the next bytes share is read again from
  // the file when they come to it, which costs less than keeping it.
  const std::uintptr_t page = PageSize();
  const std::uintptr_t first = start & ~(page - 1);
  const std::uintptr_t end = (start + bytes.size() + page - 1) & ~(page - 1);
  (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

void ReleaseFileBytesBefore(const std::uint8_t* end) {
  constexpr std::uintptr_t kStep = std::uintptr_t{1} << 20;
  const auto at = reinterpret_cast<std::uintptr_t>(end);
  Slot* slot = at > 0 ? SlotHolding(at - 1) : nullptr;
  if (!slot) return;
  const std::uintptr_t start = slot->start.load(std::memory_order_relaxed);
  const std::uintptr_t before = start + (at - start) / kStep * kStep;
  std::uintptr_t from = slot->releasedTo.load(std::memory_order_relaxed);
  // A decoder that went back (strips out of order) walks again from the front.
  if (before < from) from = start;
  if (before <= from) return;
  (void)::madvise(reinterpret_cast<void*>(from), before - from, MADV_DONTNEED);
  slot->releasedTo.store(before, std::memory_order_relaxed);
}

}  // namespace lumivo
