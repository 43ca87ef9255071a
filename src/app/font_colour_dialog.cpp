/*
 * A dialog that embeds a button-less QFontDialog as a plain widget and adds a colour button, OK
 * and Cancel. Colour and character set come from the initial description and ride along unchanged
 * unless a colour is picked; Chosen merges them with the embedded dialog's current font. An event
 * filter on the embedded dialog turns its Escape and Enter into this dialog's reject and accept.
 */
#include "app/font_colour_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/contrast_colour.h"
#include "app/qt_text.h"
#include "platform/font_conversion.h"
#include "platform/system_colour.h"
#include "resources/texts.h"

namespace lumivo::app {

FontColourDialog::FontColourDialog(const FontDescription& initial, QWidget* parent)
    : QDialog(parent), storedFace_(initial.face), colour_(initial.colour), charset_(initial.charset) {
  setWindowTitle(UiText(texts::kFontDialogTitle));
  fonts_ = new QFontDialog(platform::ToQFont(initial), this);
  // Qt::Widget makes the font dialog a child laid out inside this dialog instead of a window of
  // its own.
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setOptions(QFontDialog::NoButtons);
  // Read after construction: the family Qt settled on for the stored face, which can differ from
  // that face; Chosen compares against it.
  shownFamily_ = fonts_->currentFont().family();
  // The font choice is a dialog of its own: when it closes itself (Enter in
  // its lists), the whole dialog closes with its answer.
  connect(fonts_, &QDialog::finished, this, &QDialog::done);
  fonts_->installEventFilter(this);

  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(new QLabel(UiText(texts::kFontDialogColour), this));
  colourButton_ = new QPushButton(this);
  colourButton_->setMinimumWidth(80);
  connect(colourButton_, &QPushButton::clicked, this, [this] {
    // The stored colour is resolved to red, green and blue so the picker opens on it; a cancelled
    // picker gives an invalid colour and changes nothing.
    const platform::PlainColour now = platform::ResolveColour(colour_);
    const QColor picked = QColorDialog::getColor(QColor(now.red, now.green, now.blue), this);
    if (!picked.isValid()) return;
    colour_ = ToColourValue(picked);
    ShowColour();
  });
  colourRow->addWidget(colourButton_);
  colourRow->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_);
  layout->addLayout(colourRow);
  layout->addWidget(buttons);
  ShowColour();
}

void FontColourDialog::ShowColour() {
  const platform::PlainColour now = platform::ResolveColour(colour_);
  const std::uint32_t value = ColourValue(now.red, now.green, now.blue);
  QPalette palette = colourButton_->palette();
  palette.setColor(QPalette::Button, ToQColor(value));
  // The text colour contrasts with the button face, and the text shows the colour as a "#rrggbb"
  // name.
  palette.setColor(QPalette::ButtonText, ToQColor(ContrastTextColour(value)));
  colourButton_->setPalette(palette);
  colourButton_->setAutoFillBackground(true);
  colourButton_->setText(QColor(now.red, now.green, now.blue).name());
}

// Left alone, Escape would close the font choice inside this dialog and leave
// an empty window, and Enter in its fields would find no button to press.
bool FontColourDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != fonts_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->matches(QKeySequence::Cancel)) {
    reject();
    return true;
  }
  // Keypad Enter carries KeypadModifier, which is masked off so that it counts as a plain key.
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

FontDescription FontColourDialog::Chosen() const {
  FontDescription chosen = platform::FromQFont(fonts_->currentFont(), colour_, charset_);
  // With the family untouched, the stored face name is kept, so a face absent from the system
  // comes back unchanged after OK.
  if (fonts_->currentFont().family() == shownFamily_) chosen.face = storedFace_;
  return chosen;
}

}  // namespace lumivo::app
