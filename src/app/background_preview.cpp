#include "app/background_preview.h"

#include <QMetaObject>
#include <QThreadPool>

#include <atomic>
#include <mutex>

namespace lumivo::app {

// Shared with the pool's tasks, which may outlive the preview and its receiver.
struct BackgroundPreview::Mailbox {
  std::mutex mutex;
  QObject* receiver = nullptr;  // guarded by the mutex: gone with the preview
  std::atomic<int> wanted = 0;  // the newest request's number
  int shown = 0;                // the receiver's thread only
};

BackgroundPreview::BackgroundPreview(QObject* receiver) : mailbox_(std::make_shared<Mailbox>()) {
  mailbox_->receiver = receiver;
}

BackgroundPreview::~BackgroundPreview() {
  Cancel();
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->receiver = nullptr;
}

void BackgroundPreview::Cancel() { mailbox_->shown = ++mailbox_->wanted; }

bool BackgroundPreview::pending() const { return mailbox_->shown != mailbox_->wanted; }

void BackgroundPreview::Start(std::function<Delivery()> job) {
  const int generation = ++mailbox_->wanted;
  QThreadPool::globalInstance()->start([mailbox = mailbox_, generation, job = std::move(job)] {
    if (mailbox->wanted != generation) return;  // passed over before it began
    Delivery deliver = job();
    const std::lock_guard lock(mailbox->mutex);
    // Queued to the receiver: should it go first, Qt drops the call with it.
    if (mailbox->receiver != nullptr)
      QMetaObject::invokeMethod(
          mailbox->receiver,
          [mailbox, generation, deliver = std::move(deliver)] {
            if (mailbox->wanted != generation) return;
            mailbox->shown = generation;
            deliver();
          },
          Qt::QueuedConnection);
  });
}

}  // namespace lumivo::app
