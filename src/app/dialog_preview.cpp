#include "app/dialog_preview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QThreadPool>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "app/preview_image.h"
#include "app/qt_text.h"
#include "resources/texts.h"

namespace lumivo::app {

// Loads end on the pool's threads; the preview may be gone by then and is
// not waited for, so a slow file never holds the dialog's closing.
struct DialogPreview::Mailbox {
  std::mutex mutex;
  DialogPreview* receiver = nullptr;
  std::atomic<int> wanted = 0;
};

DialogPreview::DialogPreview(QWidget* parent) : QLabel(parent), mailbox_(std::make_shared<Mailbox>()) {
  setObjectName("DialogPreview");
  setToolTip(UiText(texts::kPreviewHint));
  setAccessibleName(UiText(texts::kPreviewSwitch));
  setAlignment(Qt::AlignCenter);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFixedSize(kSide + 2 * frameWidth(), kSide + 2 * frameWidth());
  mailbox_->receiver = this;
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &DialogPreview::Load);
}

DialogPreview::~DialogPreview() {
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->receiver = nullptr;
}

void DialogPreview::Show(const QString& file) {
  file_ = file;
  ++mailbox_->wanted;  // a load under way no longer counts
  settle_.start();
}

void DialogPreview::Load() {
  const int generation = mailbox_->wanted;
  if (!QFileInfo(file_).isFile()) {
    file_.clear();  // a folder: nothing to say
    Loaded(generation, {});
    return;
  }
  QThreadPool::globalInstance()->start(
      [mailbox = mailbox_, file = ToUtf8(file_), generation, box = QSize(kSide, kSide)] {
        if (mailbox->wanted != generation) return;  // passed over before it began
        const auto loaded = LoadPreview(std::filesystem::path(file), box);
        const QImage picture = loaded ? *loaded : QImage();
        const std::lock_guard lock(mailbox->mutex);
        if (DialogPreview* receiver = mailbox->receiver)
          QMetaObject::invokeMethod(
              receiver, [receiver, generation, picture] { receiver->Loaded(generation, picture); },
              Qt::QueuedConnection);
      });
}

void DialogPreview::Loaded(int generation, const QImage& picture) {
  if (generation != mailbox_->wanted) return;
  if (picture.isNull()) {
    setPixmap({});
    setText(file_.isEmpty() ? QString() : UiText(texts::kDialogNoPreview));
  } else {
    setPixmap(QPixmap::fromImage(picture));
  }
  emit shown();
}

void AddPicturePreview(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  auto* preview = new DialogPreview(&dialog);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) {
    delete preview;  // a dialog of another make: no place beside the list
    return;
  }
  grid->addWidget(preview, 1, grid->columnCount(), 2, 1, Qt::AlignTop);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &DialogPreview::Show);
}

}  // namespace lumivo::app
