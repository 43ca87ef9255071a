#pragma once

#include <atomic>
#include <future>

#include "batch/conversion_run.h"

namespace lumivo::test {

// Holds the run on its own thread after a chosen entry until the test lets it go.
class Gate final : public RunObserver {
 public:
  explicit Gate(int holdAfter) : holdAfter_(holdAfter) {}
  void Progress(int done, int, std::string_view, std::string_view) override {
    if (done != holdAfter_) return;
    reached_ = true;
    opened_.get_future().wait();
  }
  bool reached() const { return reached_; }
  void Open() { opened_.set_value(); }

 private:
  int holdAfter_;
  std::atomic<bool> reached_ = false;
  std::promise<void> opened_;
};

}  // namespace lumivo::test
