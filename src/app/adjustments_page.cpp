/*
 * Carries the image adjustments between a ConversionSettings value and the page's controls.
 * ApplyConversion writes every field onto a widget, and BuildConversion or Conversion reads them
 * back. The own colour, the watermark font and the watermark picture have no Qt control, so they
 * live in members and are copied both ways along with the widgets. Each change reruns the
 * dependent labels and previews and emits settingsChanged. The quality and colouring previews run
 * on BackgroundPreview objects and take a snapshot of the test picture and settings, so only the
 * newest request's result is shown.
 */
#include "app/adjustments_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

#include "app/accessible_controls.h"
#include "app/adjustment_previews.h"
#include "app/contrast_colour.h"
#include "app/digits_filter.h"
#include "app/exclusive_group.h"
#include "app/keyboard_focus.h"
#include "app/panel_button.h"
#include "app/percent_bar.h"
#include "app/picture_view.h"
#include "app/qt_text.h"
#include "app/up_down.h"
#include "core/builtin_pictures.h"
#include "core/text_format.h"
#include "filelist/file_type_table.h"
#include "platform/font_conversion.h"
#include "platform/qt_image.h"
#include "platform/system_colour.h"
#include "resources/texts.h"

namespace lumivo::app {

namespace {

// The font panel shows the chosen face and style; its size is capped so the
// caption stays whole on the panel.
constexpr int kLargestPanelPoints = 12;

// QImage::copy makes a deep copy, so the returned image owns its pixels and does not depend on
// `bitmap` staying alive.
QImage ToImage(const Bitmap& bitmap) { return platform::WrapBitmap(bitmap).copy(); }

// Resolves a colour through the platform into plain red, green and blue, then packs it with red in
// the low byte, as the settings hold colours.
std::uint32_t PlainValue(std::uint32_t colour) {
  const platform::PlainColour plain = platform::ResolveColour(colour);
  return ColourValue(plain.red, plain.green, plain.blue);
}

}  // namespace

// Every Build step must run before ApplyConversion, because ApplyConversion writes through each
// control pointer those steps create.
AdjustmentsPage::AdjustmentsPage(const WindowDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      testPicture_(TestPictureBitmap()),
      qualityPreview_(this),
      colouringPreview_(this) {
  setObjectName("Panel_Main_Bildanpassungen");
  setAutoFillBackground(true);
  digitsOnly_ = new OnlyDigitsKeyFilter(this);
  // The page starts on the logo picture; watermarkBitmap_ is an immutable shared snapshot that
  // WatermarkBitmap hands out.
  watermark_ = LogoWatermarkPicture();
  watermarkBitmap_ = std::make_shared<const Bitmap>(watermark_.picture);

  BuildSubTabs();
  BuildQualityPage();
  BuildSizePage();
  BuildColouringPage();
  BuildWatermarkPage();
  qualityOriginal_->SetPicture(ToImage(testPicture_));
  // Default settings fill the controls, set the labels and start the first previews.
  ApplyConversion(ConversionSettings{});
  SelectSubPage(0);
}

AdjustmentsPage::~AdjustmentsPage() = default;

void AdjustmentsPage::Changed() { emit settingsChanged(); }

void AdjustmentsPage::ApplyConversion(const ConversionSettings& given) {
  // All writes below use the clamped copy, never `given`.
  const ConversionSettings settings = ClampToControlRanges(given);
  quality_.bar->SetPosition(settings.Quality);
  size_.bar->SetPosition(settings.SizePercent);
  sepia_.bar->SetPosition(settings.SepiaPercent);
  ownColourStrength_.bar->SetPosition(settings.OwnColourPercent);
  transparencyStrength_.bar->SetPosition(settings.WatermarkTransparencyPercent);
  sizeGroup_->SetChoice(static_cast<int>(settings.SizeMode));
  colouringGroup_->SetChoice(static_cast<int>(settings.ColouringMode));
  watermarkGroup_->SetChoice(static_cast<int>(settings.WatermarkMode));
  {
    // These six controls are silenced while they are filled, so their own change handlers do not
    // fire once per write. The bars, groups and check boxes are not blocked. The reactions are run
    // once, explicitly, after the block.
    const QSignalBlocker quietWidth(ownWidth_), quietHeight(ownHeight_), quietText(watermarkText_),
        quietScale(scale_), quietFormat(format_), quietEffort(effort_);
    format_->setCurrentIndex(static_cast<int>(settings.OutputFormat));
    effort_->setValue(settings.Effort);
    ownWidth_->setText(ToQString(settings.OwnWidth));
    ownHeight_->setText(ToQString(settings.OwnHeight));
    watermarkText_->setText(ToQString(settings.WatermarkText));
    scale_->setCurrentIndex(settings.WatermarkScaleIndex);
  }
  whiteFilter_->setChecked(settings.WhiteFilter);
  smooth_->setChecked(settings.SmoothScaling);
  fit_->setChecked(settings.OwnSizeFit);
  lossless_->setChecked(settings.Lossless);
  transparency_->setChecked(settings.WatermarkTransparency);
  marginX_->SetPosition(settings.WatermarkMarginX);
  marginY_->SetPosition(settings.WatermarkMarginY);
  position_->button(settings.WatermarkPosition)->setChecked(true);
  ownColour_ = settings.OwnColour;
  font_ = settings.WatermarkFont;
  watermarkPictureFile_ = settings.WatermarkPictureFile;

  // Runs last because the format choices read format_ and lossless_, and each preview takes
  // Conversion(), which needs every control already set.
  ShowFormatChoices();
  RefreshQualityPreview();
  RefreshPercentLabels();
  ShowOwnColour();
  RefreshColouringPreview();
  ShowFont();
}

// Reads each control in turn. A combo box with no current item reports -1, and a button group with
// nothing checked does too; both become 0 here.
void AdjustmentsPage::BuildConversion(ConversionSettings& settings) const {
  settings.Quality = quality_.bar->value();
  settings.SizeMode = static_cast<SizeMode>(sizeGroup_->Choice());
  settings.SizePercent = size_.bar->value();
  settings.OwnWidth = ToUtf8(ownWidth_->text());
  settings.OwnHeight = ToUtf8(ownHeight_->text());
  settings.ColouringMode = static_cast<ColouringMode>(colouringGroup_->Choice());
  settings.SepiaPercent = sepia_.bar->value();
  settings.OwnColour = ownColour_;
  settings.OwnColourPercent = ownColourStrength_.bar->value();
  settings.WhiteFilter = whiteFilter_->isChecked();
  settings.SmoothScaling = smooth_->isChecked();
  settings.OwnSizeFit = fit_->isChecked();
  settings.WatermarkMode = static_cast<WatermarkMode>(watermarkGroup_->Choice());
  settings.WatermarkPictureFile = watermarkPictureFile_;
  settings.WatermarkScaleIndex = scale_->currentIndex();
  settings.WatermarkTransparency = transparency_->isChecked();
  settings.WatermarkTransparencyPercent = transparencyStrength_.bar->value();
  settings.WatermarkText = ToUtf8(watermarkText_->text());
  settings.WatermarkFont = font_;
  settings.WatermarkPosition = std::max(position_->checkedId(), 0);
  settings.WatermarkMarginX = marginX_->position();
  settings.WatermarkMarginY = marginY_->position();
  settings.OutputFormat = static_cast<OutputFormat>(std::max(format_->currentIndex(), 0));
  settings.Lossless = lossless_->isChecked();
  settings.Effort = effort_->value();
}

ConversionSettings AdjustmentsPage::Conversion() const {
  ConversionSettings settings;
  BuildConversion(settings);
  return settings;
}

// The colouring original is set here, not in the constructor. The second RefreshColouringPreview
// request supersedes the first, so only the later result is shown.
void AdjustmentsPage::RefreshAdjustmentsPage(bool startUp) {
  colouringOriginal_->SetPicture(ToImage(testPicture_));
  RefreshQualityPreview();
  RefreshPercentLabels();
  RefreshColouringPreview();
  if (startUp) SelectSubPage(0);
  ShowOwnColour();
  RefreshColouringPreview();
  // Reloads the stored file. If it fails, watermark_.failure makes WatermarkBitmap report the
  // error, even though a picture is still shown.
  watermark_ = RestoreWatermarkPicture(watermarkPictureFile_);
  ShowWatermarkPicture();
  ShowFont();
}

// Compares the tab's object name exactly; the first matching tab wins.
bool AdjustmentsPage::SelectAdjustmentsSubPage(const QString& tabName) {
  for (std::size_t index = 0; index < subPages_.size(); ++index) {
    if (subPages_[index].tab->objectName() != tabName) continue;
    SelectSubPage(index);
    return true;
  }
  return false;
}

// `index` must be below subPages_.size(), because nothing here checks it. The selected tab takes
// kSubTabColour and the others white, and each tab's text is black or white by contrast. Focus
// moves only when the page was hidden before, so clicking the tab that is already shown does not
// take the keys away from its controls.
void AdjustmentsPage::SelectSubPage(std::size_t index) {
  for (std::size_t other = 0; other < subPages_.size(); ++other) {
    const std::uint32_t face = other == index ? kSubTabColour : kWhite;
    subPages_[other].tab->SetColours(ToQColor(face), ToQColor(ContrastTextColour(face)));
    MarkTab(subPages_[other].tab, other == index);
  }
  QWidget* page = subPages_[index].page;
  const bool changed = page->isHidden();
  for (const SubPage& other : subPages_) other.page->setVisible(other.page == page);
  page->raise();
  if (changed) FocusFirstControl(page);
}

// Returns the first sub-page that is not hidden, or null when every page is hidden.
QWidget* AdjustmentsPage::shownSubPage() const {
  for (const SubPage& sub : subPages_)
    if (!sub.page->isHidden()) return sub.page;
  return nullptr;
}

void AdjustmentsPage::SelectNeighbourSubPage(int by) {
  if (!isVisible()) return;
  const int count = static_cast<int>(subPages_.size());
  for (int shown = 0; shown < count; ++shown) {
    if (subPages_[static_cast<std::size_t>(shown)].page->isHidden()) continue;
    // The outer `+ count` and second modulo keep the result non-negative. Example with 4 tabs:
    // shown 0 and by -1 gives (-1 % 4 + 4) % 4 = 3, the last tab; shown 3 and by 1 gives 0.
    const int next = ((shown + by) % count + count) % count;
    // Goes through the tab's Click, so the same handler runs as for a mouse click.
    subPages_[static_cast<std::size_t>(next)].tab->Click();
    return;
  }
}

void AdjustmentsPage::BarMoved() {
  RefreshQualityPreview();
  RefreshPercentLabels();
  RefreshColouringPreview();
  Changed();
}

void AdjustmentsPage::RefreshQualityPreview() {
  const Bar& quality = quality_;
  quality.label->setText(ToQString(FormatText(texts::kPercentLabel, Translated(quality.name), quality.bar->value())));
  // Both values are captured by copy, so the pool thread reads neither the widgets nor the
  // members. The second lambda runs on the page's thread and gets the result only if no newer
  // request passed it over.
  qualityPreview_.Request([picture = testPicture_, settings = Conversion()] { return QualityPreview(picture, settings); },
                          [this](const QualityPicture& adjusted) { ShowQualityPicture(adjusted); });
}

void AdjustmentsPage::ShowQualityPicture(const QualityPicture& adjusted) {
  // On failure the adjusted view is emptied. The message is elided to the label's width, and the
  // whole text goes in the tool tip.
  if (!adjusted.failure.empty()) {
    // A format the libraries here cannot write says so in place of its size.
    const QString failure = ToQString(adjusted.failure);
    qualityAdjusted_->SetPicture({});
    outputBytes_->setText(outputBytes_->fontMetrics().elidedText(failure, Qt::ElideRight, outputBytes_->width()));
    outputBytes_->setToolTip(failure);
    return;
  }
  // A null picture with no failure leaves the previous preview and byte count in place.
  if (adjusted.picture.isNull()) return;
  qualityAdjusted_->SetPicture(adjusted.picture);
  // The byte count is formatted with ShownLocale's digit grouping.
  const QString bytes = ShownLocale().toString(static_cast<qulonglong>(adjusted.bytes));
  outputBytes_->setText(ToQString(FormatText(texts::kOutputBytes, ToUtf8(bytes))));
  outputBytes_->setToolTip(UiText(texts::kOutputBytesHint));
}

void AdjustmentsPage::ShowFormatChoices() {
  // An empty combo box (index -1) is treated as the first format.
  const auto format = static_cast<OutputFormat>(std::max(format_->currentIndex(), 0));
  const bool losslessSwitch = HasLosslessSwitch(format);
  lossless_->setEnabled(losslessSwitch);
  // With no lossless switch, PNG gets its own reason, and every other format gets the JPEG reason.
  lossless_->setToolTip(UiText(losslessSwitch                 ? texts::kLosslessHint
                               : format == OutputFormat::Png ? texts::kLosslessPngHint
                                                             : texts::kLosslessJpegHint));
  const bool jpeg = format == OutputFormat::Jpeg;
  effort_->setEnabled(!jpeg);
  effort_->setToolTip(UiText(jpeg ? texts::kEffortJpegHint : texts::kEffortHint));
  // The quality bar is usable only when the format has a quality and its lossless switch is not
  // on. For example, a format with the switch and lossless checked greys the bar. The bar's parent
  // widget is disabled, not just the bar.
  const bool lossy = HasQuality(format) && !(losslessSwitch && lossless_->isChecked());
  quality_.bar->parentWidget()->setEnabled(lossy);
  quality_.bar->setToolTip(UiText(lossy ? texts::kQualityBarHint : texts::kQualityLosslessHint));
}

void AdjustmentsPage::RefreshPercentLabels() {
  // The quality label is set in RefreshQualityPreview, so it is left out of this list.
  for (const Bar* shown : {&size_, &sepia_, &ownColourStrength_, &transparencyStrength_}) {
    const Bar& bar = *shown;
    bar.label->setText(ToQString(FormatText(texts::kPercentLabel, Translated(bar.name), bar.bar->value())));
  }
}

void AdjustmentsPage::RefreshColouringPreview() {
  colouringPreview_.Request(
      [picture = testPicture_, settings = Conversion()] { return ColouringPreview(picture, settings); },
      [this](const QImage& adjusted) { colouringAdjusted_->SetPicture(adjusted); });
}

void AdjustmentsPage::ShowOwnColour() {
  // Keeps only the low 24 bits, so that any higher bits in ownColour_ do not reach the panel
  // colour or the dialog.
  const std::uint32_t face = ownColour_ & 0xFFFFFF;
  ownColourPanel_->SetColours(ToQColor(face), ToQColor(ContrastTextColour(face)));
}

// With no dialog, or when the dialog is cancelled, the colour stays the same and no
// settingsChanged is emitted; the panel and preview are still repainted.
void AdjustmentsPage::ChooseOwnColour() {
  if (dialogs_.pickColour) {
    if (const auto picked = dialogs_.pickColour(this, ToQColor(ownColour_ & 0xFFFFFF))) {
      ownColour_ = ToColourValue(*picked);
      Changed();
    }
  }
  ShowOwnColour();
  RefreshColouringPreview();
}

void AdjustmentsPage::ShowFont() {
  // The panel's text takes the font's own colour, and its background is black or white, whichever
  // contrasts better, so the sample stays readable.
  const std::uint32_t text = PlainValue(font_.colour);
  fontPanel_->SetColours(ToQColor(ContrastTextColour(text)), ToQColor(text));
  QFont sample = platform::ToQFont(font_);
  // Only the sample is capped at 12 points; the caption still states font_.size. For example, a
  // 36-point font is drawn at 12 while the caption reads 36.
  sample.setPointSize(std::min(sample.pointSize(), kLargestPanelPoints));
  fontPanel_->setFont(sample);
  const QString caption = ToQString(FormatText(texts::kFontPanelCaption, font_.face, font_.size));
  fontPanel_->setText(caption);
  fontPanel_->setToolTip(caption);
}

// Follows the same pattern as ChooseOwnColour: settingsChanged is emitted only when a font was
// picked.
void AdjustmentsPage::ChooseFont() {
  if (dialogs_.pickFont) {
    if (const auto picked = dialogs_.pickFont(this, font_)) {
      font_ = *picked;
      Changed();
    }
  }
  ShowFont();
}

void AdjustmentsPage::ShowWatermarkPicture() {
  Bitmap shown = watermark_.picture;
  // Converts the copy, so watermark_.picture keeps its own pixel format for the run.
  if (shown.format() != PixelFormat::Bgr24 && shown.format() != PixelFormat::Bgra32) (void)shown.ConvertToBgr24();
  watermarkView_->SetPicture(ToImage(shown));
  watermarkView_->setToolTip(watermark_.file.empty() ? UiText(texts::kWatermarkImageHint)
                                                     : ToQString(watermark_.file.string()));
  // A new snapshot is made each time, so holders of the previous one keep their old bitmap.
  watermarkBitmap_ = std::make_shared<const Bitmap>(watermark_.picture);
}

void AdjustmentsPage::ChooseWatermarkPicture() {
  if (!dialogs_.openPicture) return;
  // Every file type is switched on, so the dialog offers a filter for each known type.
  FileTypeChecks all;
  all.fill(true);
  QStringList filters;
  for (const std::string& filter : OpenDialogNameFilters(all)) filters.push_back(ToQString(filter));
  const std::filesystem::path current(watermarkPictureFile_);
  // The dialog opens in the folder of the current watermark file; with no file set, that folder is
  // empty.
  const QString file = dialogs_.openPicture(this, ToQString(current.parent_path().string()), filters);
  if (file.isEmpty()) return;
  // If loading fails, the message is shown, and neither the stored file name nor the display is
  // updated, and nothing is reported as changed.
  if (Status chosen = lumivo::ChooseWatermarkPicture(ToUtf8(file), watermark_); !chosen) {
    if (dialogs_.message) dialogs_.message(this, ToQString(chosen.message()));
    return;
  }
  watermarkPictureFile_ = ToUtf8(file);
  ShowWatermarkPicture();
  Changed();
}

void AdjustmentsPage::ClearWatermarkPicture() {
  watermark_ = LogoWatermarkPicture();
  watermarkPictureFile_.clear();
  ShowWatermarkPicture();
  // ShowWatermarkPicture has just set the hint as the tool tip; the cleared view shows none.
  watermarkView_->setToolTip(QString());
  Changed();
}

}  // namespace lumivo::app
