#pragma once
// Previews made on the pool's threads and shown on the window's thread, so
// that a large picture never holds up the window while it decodes.

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

namespace lumivo::app {

// Runs work functions off the window's thread and hands the result of the
// newest request to its show function on the receiver's thread. A result
// that a newer request or Cancel passed over is dropped unseen, and so is
// every result once this object is gone: nothing waits for a load, and the
// receiver is never touched after. Keep it as a member of the receiver.
class BackgroundPreview final {
 public:
  explicit BackgroundPreview(QObject* receiver);
  ~BackgroundPreview();
  BackgroundPreview(const BackgroundPreview&) = delete;
  BackgroundPreview& operator=(const BackgroundPreview&) = delete;

  // `work` runs on a pool thread and touches no widget and no QPixmap;
  // `show` gets its result on the receiver's thread.
  template <typename Work, typename Show>
  void Request(Work work, Show show) {
    Start([work = std::move(work), show = std::move(show)]() mutable -> Delivery {
      return [show, result = work()]() mutable { show(std::move(result)); };
    });
  }
  // The requests made so far show nothing.
  void Cancel();
  // A request is under way whose result has not been shown yet.
  bool pending() const;

 private:
  using Delivery = std::function<void()>;
  struct Mailbox;
  void Start(std::function<Delivery()> job);

  std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace lumivo::app
