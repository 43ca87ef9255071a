#pragma once

#include <atomic>
#include <future>

#include "batch/conversion_run.h"

namespace lumivo::test {

// Holds the run on its own thread, where a subclass calls Hold, until the
// test lets it go.
class RunHold : public RunObserver {
 public:
  bool reached() const { return reached_; }
  void Open() { opened_.set_value(); }

 protected:
  void Hold() {
    reached_ = true;
    opened_.get_future().wait();
  }

 private:
  std::atomic<bool> reached_ = false;
  std::promise<void> opened_;
};

// Holds the run after a chosen entry.
class Gate final : public RunHold {
 public:
  explicit Gate(int holdAfter) : holdAfter_(holdAfter) {}
  void Progress(int done, int, std::string_view, std::string_view) override {
    if (done == holdAfter_) Hold();
  }

 private:
  int holdAfter_;
};

}  // namespace lumivo::test
