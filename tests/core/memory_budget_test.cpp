/*
 * Exercises a shared memory budget that concurrent entries draw on through a BudgetScope, which
 * the picture checks and part reservations made inside it count against. An entry that does not
 * fit waits for others to finish, and a request that can never fit is refused with TooLarge.
 * Within an entry each part counts at its largest request and the parts add up. Lasting
 * reservations are made on the budget itself and shrink what entries can have until they are given
 * back.
 */
#include "core/memory_budget.h"
#include "core/output_route.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "core/bitmap.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {
namespace {

constexpr std::uint64_t kPixelBytes = kBudgetBytesPerPixel;

TEST(MemoryBudget, AnEntryThatDoesNotFitWaitsUntilTheOthersFinish) {
  // This is 1000 pixels' worth. Each entry asks for 600 pixels (20 by 30, then 30 by 20), so the
  // two cannot hold at once.
  MemoryBudget budget(1000 * kPixelBytes);
  std::latch firstHolds(1);
  std::atomic<bool> firstDone = false;
  std::atomic<bool> secondReserved = false;
  std::jthread first([&] {
    const BudgetScope scope(&budget);
    ASSERT_TRUE(CheckSourceSize(WholePicture{}, 20, 30).ok());  // 600 pixels of 1000
    firstHolds.count_down();
    // The sleep keeps the first scope holding while the second asks, so the second has to wait;
    // firstDone is set before the scope ends and gives its share back.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    firstDone = true;
  });
  firstHolds.wait();
  std::jthread second([&] {
    const BudgetScope scope(&budget);
    ASSERT_TRUE(CheckSourceSize(WholePicture{}, 30, 20).ok());
    EXPECT_TRUE(firstDone) << "reserved beside an entry it does not fit beside";
    secondReserved = true;
  });
  first.join();
  second.join();
  EXPECT_TRUE(secondReserved);
  EXPECT_EQ(budget.held(), 0u) << "every scope gives its share back";
}

// A growing entry keeps what it holds (it has that memory in use); when
// every entry holding memory waits to grow, one lets go and starts again.
TEST(MemoryBudget, WhenEveryHolderWaitsToGrowOneLetsGoInsteadOfWaitingForever) {
  // The budget is in raw bytes here: two entries holding 400 each leave 200 free, and growing to
  // 800 each would need 1600.
  MemoryBudget budget(1000);
  std::latch bothHold(2);
  std::atomic<int> contended = 0;
  std::atomic<int> grown = 0;
  const auto entry = [&] {
    const BudgetScope scope(&budget);
    ASSERT_TRUE(ReserveMemory(MemoryPart::Pictures, 400).ok());
    // Both must hold their 400 before either tries to grow; otherwise one could finish before the
    // other starts.
    bothHold.arrive_and_wait();
    if (ReserveMemory(MemoryPart::Buffers, 400).ok()) {  // 800 each: not both at once
      ++grown;
      EXPECT_FALSE(scope.contended());
    } else {
      ++contended;
      EXPECT_TRUE(scope.contended());
    }
  };
  {
    // The jthreads join as the block closes, before the counts are read.
    std::jthread first(entry);
    std::jthread second(entry);
  }
  EXPECT_EQ(contended, 1);
  EXPECT_EQ(grown, 1);
  EXPECT_EQ(budget.held(), 0u);
}

TEST(MemoryBudget, AnEntryHoldsItsLargestPictureNotTheSum) {
  MemoryBudget budget(1000 * kPixelBytes);
  const BudgetScope scope(&budget);
  // The checks of one picture repeat on its way through a reader.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ReservePictureMemory(20, 30).ok());
  // Three checks of the same 600-pixel picture hold 600 pixels, not 1800.
  EXPECT_EQ(scope.held(), 600 * kPixelBytes);
  // 100 pixels is below the 600 already held, so nothing changes.
  ASSERT_TRUE(ReservePictureMemory(10, 10).ok());
  EXPECT_EQ(budget.held(), 600 * kPixelBytes);
  // 25 by 40 is 1000 pixels, the whole budget.
  ASSERT_TRUE(ReservePictureMemory(25, 40).ok());  // grows to the whole budget without waiting for itself
  EXPECT_EQ(budget.held(), 1000 * kPixelBytes);
}

TEST(MemoryBudget, APictureBeyondTheWholeBudgetIsTooLargeAndHoldsNothing) {
  MemoryBudget budget(std::uint64_t{64} << 20);
  const BudgetScope scope(&budget);
  // 8192 by 4096 is 33554432 pixels. That is beyond the whole 64 MiB budget, so it is refused at
  // once instead of waiting.
  const Status refused = CheckSourceSize(WholePicture{}, 8192, 4096);  // 128 MiB
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(refused.message(), FormatText(texts::kPictureOverMemoryBudget, 128, 64));
  EXPECT_EQ(budget.held(), 0u);
}

TEST(MemoryBudget, ThePartsOfAnEntryAddUpEachAtItsLargest) {
  MemoryBudget budget(1000);
  const BudgetScope scope(&budget);
  struct Step {
    MemoryPart part;
    std::uint64_t bytes;
    std::uint64_t held;
  };
  // Held is the sum of each part's largest request, 100 + 400 + 450 + 50 = 1000 after the last
  // step; the repeated Pictures 300 stays under its 400.
  for (const Step& step : std::initializer_list<Step>{{MemoryPart::File, 100, 100},
                                                       {MemoryPart::Pictures, 400, 500},
                                                       {MemoryPart::Pictures, 300, 500},  // a repeated check
                                                       {MemoryPart::Buffers, 200, 700},
                                                       {MemoryPart::Output, 50, 750},
                                                       {MemoryPart::Buffers, 450, 1000}}) {
    ASSERT_TRUE(ReserveMemory(step.part, step.bytes).ok());
    EXPECT_EQ(budget.held(), step.held);
  }
  // One more byte of File would make 1001, beyond the budget.
  const Status refused = ReserveMemory(MemoryPart::File, 101);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(budget.held(), 1000u) << "a refused part leaves the others as they were";
}

TEST(MemoryBudget, ALastingReservationHoldsUntilItIsGivenBack) {
  MemoryBudget budget(1000);
  // Lasting reservations are made on the budget itself, outside any scope.
  auto kept = budget.ReserveLasting(150);
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(budget.held(), 150u);
  auto lasting = budget.ReserveLasting(800);
  ASSERT_TRUE(lasting.ok());
  EXPECT_EQ(budget.held(), 950u);
  {
    // Beside a lasting reservation an entry can never have more than the
    // rest: refused at once, not left waiting.
    const BudgetScope scope(&budget);
    EXPECT_EQ(ReserveMemory(MemoryPart::Pictures, 201).error().kind, ErrorKind::TooLarge);
  }
  MemoryReservation moved = std::move(kept).value();
  EXPECT_EQ(budget.held(), 950u) << "a moved reservation is given back once";
  // Assigning an empty reservation gives back the 150 once, leaving the 800.
  moved = MemoryReservation();
  EXPECT_EQ(budget.held(), 800u);
  // 1000 less the lasting 800 leaves 200, so 201 is refused.
  EXPECT_FALSE(budget.ReserveLasting(201).ok()) << "beyond what the lasting ones leave";
}

TEST(MemoryBudget, WithoutABudgetOnlyThePixelLimitCounts) {
  // 8192 by 8192 passes both with no scope and with a null budget, and the null scope holds
  // nothing.
  EXPECT_TRUE(CheckSourceSize(WholePicture{}, 8192, 8192).ok());
  const BudgetScope none(nullptr);
  EXPECT_TRUE(CheckSourceSize(WholePicture{}, 8192, 8192).ok());
  EXPECT_EQ(none.held(), 0u);
}

}  // namespace
}  // namespace lumivo
