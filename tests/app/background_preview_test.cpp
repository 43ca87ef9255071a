// Previews made off the window's thread: the request returns at once, the
// newest request wins, and a receiver that is gone is never touched.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "app/background_preview.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

// Work that waits for the test's word, so that each case sets the order in
// which the works end. A failed case still lets its work go, and work run on
// the window's thread by mistake goes after a while, failing its case.
class Gate {
 public:
  Gate() = default;
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;
  ~Gate() { Open(); }

  static constexpr std::chrono::seconds kPatience{5};
  std::shared_future<void> Waiter() const { return waiter_; }
  void Open() {
    if (!open_) opener_.set_value();
    open_ = true;
  }

 private:
  bool open_ = false;
  std::promise<void> opener_;
  std::shared_future<void> waiter_ = opener_.get_future().share();
};

class BackgroundPreviewTest : public ::testing::Test {
 protected:
  // A work held at its gate must not keep the next one from running.
  void SetUp() override {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::max(pool->maxThreadCount(), 2));
  }

  auto Held(int value) {
    return [waiter = gate.Waiter(), value] {
      waiter.wait_for(Gate::kPatience);
      return value;
    };
  }
  auto Record() {
    return [this](int value) {
      shown.push_back(value);
      shownOn = QThread::currentThread();
    };
  }

  Gate gate;
  std::vector<int> shown;
  QThread* shownOn = nullptr;
};

TEST_F(BackgroundPreviewTest, TheRequestReturnsAtOnceAndTheResultArrivesOnTheReceiversThread) {
  QObject receiver;
  app::BackgroundPreview previews(&receiver);
  previews.Request(Held(7), Record());
  EXPECT_TRUE(previews.pending());

  bool ticked = false;
  QTimer::singleShot(0, &receiver, [&ticked] { ticked = true; });
  ASSERT_TRUE(QTest::qWaitFor([&ticked] { return ticked; }));
  EXPECT_TRUE(shown.empty()) << "the event loop runs while the work waits";
  EXPECT_TRUE(previews.pending());

  gate.Open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !shown.empty(); }));
  EXPECT_EQ(shown, std::vector<int>{7});
  EXPECT_EQ(shownOn, receiver.thread());
  EXPECT_FALSE(previews.pending());
}

TEST_F(BackgroundPreviewTest, ANewerRequestWinsOverAnOlderOneThatEndsLater) {
  QObject receiver;
  app::BackgroundPreview previews(&receiver);
  previews.Request(Held(1), Record());
  previews.Request([] { return 2; }, Record());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !shown.empty(); }));
  gate.Open();
  SettlePreviews();
  EXPECT_EQ(shown, std::vector<int>{2}) << "the older result came after and was dropped";
}

TEST_F(BackgroundPreviewTest, CancelDropsTheResultsUnderWay) {
  QObject receiver;
  app::BackgroundPreview previews(&receiver);
  previews.Request(Held(1), Record());
  previews.Cancel();
  EXPECT_FALSE(previews.pending());
  gate.Open();
  SettlePreviews();
  EXPECT_TRUE(shown.empty());
}

TEST_F(BackgroundPreviewTest, AReceiverThatIsGoneIsNeverTouched) {
  for (const bool resultQueued : {false, true}) {
    SCOPED_TRACE(resultQueued ? "gone with the result in the queue" : "gone while the work runs");
    Gate held;
    auto receiver = std::make_unique<QObject>();
    auto previews = std::make_unique<app::BackgroundPreview>(receiver.get());
    bool touched = false;
    previews->Request(
        [waiter = held.Waiter()] {
          waiter.wait_for(Gate::kPatience);
          return 1;
        },
        [&touched](int) { touched = true; });
    if (resultQueued) {
      held.Open();
      QThreadPool::globalInstance()->waitForDone();
    }
    previews.reset();
    receiver.reset();
    if (!resultQueued) held.Open();
    SettlePreviews();
    EXPECT_FALSE(touched);
  }
}

}  // namespace
}  // namespace lumivo::test
