// The controls of the adjustments page and where they stand.

#include "app/adjustments_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

#include "app/accessible_controls.h"
#include "app/command_action.h"
#include "app/contrast_colour.h"
#include "app/digits_filter.h"
#include "app/drag_strip.h"
#include "app/exclusive_group.h"
#include "app/keyboard_focus.h"
#include "app/panel_button.h"
#include "app/percent_bar.h"
#include "app/picture_view.h"
#include "app/qt_text.h"
#include "app/up_down.h"
#include "app/window_geometry.h"
#include "core/output_format.h"
#include "imaging/watermark.h"
#include "resources/texts.h"

namespace lumivo::app {

namespace {

constexpr int kStripHeight = kSubTabsHeight;
constexpr int kPageWidth = kInnerWidth;
// Below the strip sits the one-pixel sub-tab line, and the sub-page fills the rest of the page
// height.
constexpr int kSubPageHeight = kPageHeight - kStripHeight - 1;

// Only Window and WindowText are set; the face shows only on widgets with autoFillBackground on,
// as the frames and sub-pages here have.
void Paint(QWidget* widget, std::uint32_t face, std::uint32_t text) {
  QPalette colours = widget->palette();
  colours.setColor(QPalette::Window, ToQColor(face));
  colours.setColor(QPalette::WindowText, ToQColor(text));
  widget->setPalette(colours);
}

QLabel* AddLabel(QWidget* parent, std::string_view text, const QRect& geometry) {
  auto* label = new QLabel(UiText(text), parent);
  label->setGeometry(geometry);
  return label;
}

// Every page title stands at 16,8 in a 400x24 box, bold and 1.4 times the label font's point size.
QLabel* AddTitle(QWidget* page, std::string_view text) {
  QLabel* title = AddLabel(page, text, {16, 8, 400, 24});
  QFont big = title->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.4);
  title->setFont(big);
  return title;
}

QLabel* AddHeading(QWidget* parent, std::string_view text, const QRect& geometry) {
  QLabel* heading = AddLabel(parent, text, geometry);
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  return heading;
}

// A picture on a sky-blue frame, as the Start page shows its preview.
PictureView* AddPicture(QWidget* page, const char* name, std::string_view spoken, std::string_view hint,
                        PictureView::Fit fit, const QRect& geometry) {
  auto* frame = new QWidget(page);
  frame->setAutoFillBackground(true);
  Paint(frame, kSkyBlue, kBlack);
  frame->setGeometry(geometry);
  auto* view = new PictureView(name, UiText(hint), fit, frame);
  view->setAccessibleName(UiText(spoken));
  // The view is inset 2 pixels on each side, so the sky-blue frame shows as a border: a 250x220
  // frame holds a 246x216 view.
  view->setGeometry(2, 2, geometry.width() - 4, geometry.height() - 4);
  return view;
}

}  // namespace

// Builds the row of sub-page tabs and the two page-turn actions. Each tab gets an entry in
// subPages_ whose page is filled later by AddSubPage, so this must run before any sub-page is
// added.
void AdjustmentsPage::BuildSubTabs() {
  struct Tab {
    const char* name;
    std::string_view caption, hint;
  };
  const Tab tabs[] = {{"Panel_Bildqualitaet", texts::kSubTabQuality, texts::kSubTabQualityHint},
                      {"Panel_Bildgroesse", texts::kSubTabSize, texts::kSubTabSizeHint},
                      {"Panel_Faerbung", texts::kSubTabColouring, texts::kSubTabColouringHint},
                      {"Panel_H2O", texts::kSubTabWatermark, texts::kSubTabWatermarkHint}};
  // Ctrl+Page Up and Down turn the sub-pages from anywhere in the window
  // while this page is in front.
  QWidget* keys = parentWidget() != nullptr ? window() : this;
  constexpr auto kCtrl = Qt::ControlModifier;
  // The actions come before the tabs because every tab's hint names their keys through
  // HintWithKeys.
  previousSubPage_ = new CommandAction("Action_PreviousSubPage", UiText(texts::kPreviousSubPageName), QString(),
                                       {kCtrl | Qt::Key_PageUp}, keys);
  nextSubPage_ = new CommandAction("Action_NextSubPage", UiText(texts::kNextSubPageName), QString(),
                                   {kCtrl | Qt::Key_PageDown}, keys);
  // SelectNeighbourSubPage gets -1 for the previous and +1 for the next sub-page.
  connect(previousSubPage_, &QAction::triggered, this, [this] { SelectNeighbourSubPage(-1); });
  connect(nextSubPage_, &QAction::triggered, this, [this] { SelectNeighbourSubPage(1); });
  int x = 0;
  for (const Tab& tab : tabs) {
    auto* button =
        new PanelButton(tab.name, UiText(tab.caption), HintWithKeys(UiText(tab.hint), {previousSubPage_, nextSubPage_}),
                        this);
    button->setFrameStyle(QFrame::NoFrame);
    // Each tab is as wide as its caption plus 28 pixels, and the tabs stand edge to edge from x =
    // 0, with x carrying the running right edge.
    const int width = button->fontMetrics().horizontalAdvance(button->text()) + 28;
    button->setGeometry(x, 0, width, kStripHeight);
    // index is subPages_.size() before this tab's entry is pushed, so the first tab selects entry
    // 0, the second entry 1, and so on.
    connect(button, &PanelButton::clicked, this, [this, index = subPages_.size()] { SelectSubPage(index); });
    subPages_.push_back({button, nullptr});
    x += width;
  }
  // The drag strip fills the strip from the last tab's right edge to the page's right edge.
  auto* rest = new DragStrip("Panel63", QString(), this);
  rest->setGeometry(x, 0, kPageWidth - x, kStripHeight);
  Paint(rest, kWhite, kBlack);
  subTabLine_ = new QWidget(this);
  subTabLine_->setObjectName("Panel_Bildanpassungen_Sub_Linie");
  subTabLine_->setAutoFillBackground(true);
  // The line lies directly under the strip, one pixel high and as wide as the page.
  subTabLine_->setGeometry(0, kStripHeight, kPageWidth, 1);
  Paint(subTabLine_, kSubTabColour, kBlack);
}

// Makes a white sub-page below the tab line and hands it to the first tab entry that has no page
// yet. The Build...Page calls therefore have to run in tab order: quality, size, colouring,
// watermark.
QWidget* AdjustmentsPage::AddSubPage(const char* suffix) {
  auto* page = new QWidget(this);
  page->setObjectName(QString("Panel_Bildanpassungen_Sub_") + suffix);
  page->setAutoFillBackground(true);
  Paint(page, kWhite, kBlack);
  page->setGeometry(0, kStripHeight + 1, kPageWidth, kSubPageHeight);
  // The sub-pages come in the order of their tabs.
  for (SubPage& sub : subPages_) {
    // Entries already holding a page are skipped; once all four are filled, the page is still made
    // and returned but joins no entry.
    if (sub.page != nullptr) continue;
    sub.page = page;
    break;
  }
  return page;
}

// Lays out a label, a "-" button, a percent bar and a "+" button inside a frame of the given
// geometry. The buttons are squares as high as the frame. With 480x25 and labelWidth 180: step is
// 25, the "-" stands at x 186, the bar at 213 is 480 - 180 - 6 - 50 - 4 = 240 wide, ending at 453,
// and the "+" stands at 455.
AdjustmentsPage::Bar AdjustmentsPage::AddBar(QWidget* page, const char* frameName, const char* barName,
                                             const char* labelName, const std::array<const char*, 2>& stepNames,
                                             std::string_view name, std::string_view hint, int minimum, int maximum,
                                             const QRect& geometry, int labelWidth) {
  auto* frame = new QFrame(page);
  frame->setObjectName(frameName);
  frame->setGeometry(geometry);
  Bar bar;
  bar.name = name;
  bar.label = new QLabel(frame);
  bar.label->setObjectName(labelName);
  bar.label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bar.label->setAlignment(Qt::AlignCenter);
  bar.label->setGeometry(0, 0, labelWidth, geometry.height());
  const int step = geometry.height();
  const int barWidth = geometry.width() - labelWidth - 6 - 2 * step - 4;
  bar.bar = new PercentBar(barName, minimum, maximum, frame);
  bar.bar->setToolTip(UiText(hint));
  bar.bar->setAccessibleName(UiText(name));
  // The bar is inset 4 pixels above and below, so it is 8 pixels lower than the buttons and the
  // label.
  bar.bar->setGeometry(labelWidth + 6 + step + 2, 4, barWidth, geometry.height() - 8);
  std::array<PanelButton*, 2> steps{};
  for (int i = 0; i < 2; ++i) {
    const int by = i == 0 ? -1 : 1;
    auto* panel = new PanelButton(stepNames[i], UiText(i == 0 ? texts::kStepDown : texts::kStepUp), UiText(hint),
                                  frame);
    // The button shows only "-" or "+", so its spoken name comes from StepName, built from the
    // bar's name and the direction.
    panel->setAccessibleName(StepName(name, by));
    panel->setGeometry(i == 0 ? labelWidth + 6 : geometry.width() - step, 0, step, step);
    // The bar pointer and the direction are captured by value, so each button keeps stepping its
    // own bar after bar is returned by copy.
    const auto stepBar = [this, moved = bar.bar, by] {
      moved->Step(by);
      BarMoved();
    };
    connect(panel, &PanelButton::clicked, this, stepBar);
    // Both click signals run the same step, and every step goes on to BarMoved.
    connect(panel, &PanelButton::doubleClicked, this, stepBar);
    steps[static_cast<std::size_t>(i)] = panel;
  }
  ChainFocus({steps[0], bar.bar, steps[1]});  // as they stand: "-", bar, "+"
  // Changes made with the pointer on the bar itself also end in BarMoved, the same as the buttons.
  connect(bar.bar, &PercentBar::pointerUsed, this, &AdjustmentsPage::BarMoved);
  return bar;
}

QCheckBox* AdjustmentsPage::AddCheckBox(QWidget* page, const char* name, std::string_view caption,
                                        std::string_view hint, const QRect& geometry) {
  auto* box = new QCheckBox(UiText(caption), page);
  box->setObjectName(name);
  box->setToolTip(UiText(hint));
  // As wide as its caption: a click beside the text does not toggle it.
  box->setGeometry(geometry.x(), geometry.y(), std::min(box->sizeHint().width(), geometry.width()), geometry.height());
  return box;
}

// Makes a line edit that takes only digits through the page's digitsOnly_ filter and reports every
// text change, typed or set, through Changed.
QLineEdit* AdjustmentsPage::AddNumberEdit(QWidget* page, const char* name, std::string_view spoken,
                                          std::string_view hint, const QRect& geometry) {
  auto* edit = new QLineEdit(page);
  edit->setObjectName(name);
  edit->setAccessibleName(UiText(spoken));
  edit->setToolTip(UiText(hint));
  edit->setGeometry(geometry);
  // digitsOnly_ has to exist before the first number edit is made, or a null filter would be
  // installed.
  edit->installEventFilter(digitsOnly_);
  connect(edit, &QLineEdit::textChanged, this, &AdjustmentsPage::Changed);
  return edit;
}

// The quality sub-page: the quality bar, the format row below it at y 86, then the original and
// adjusted pictures side by side, with the output size label under the adjusted one.
void AdjustmentsPage::BuildQualityPage() {
  QWidget* page = AddSubPage("Bildqualitaet");
  AddTitle(page, texts::kBarQuality);
  quality_ = AddBar(page, "Panel_Rahmen_Quality", "ProgressBar_Quality", "Panel_Quality", {"Panel5", "Panel9"},
         texts::kBarQuality, texts::kQualityBarHint, kQualityRange.min, kQualityRange.max, {16, 48, 480, 25}, 180);
  BuildFormatRow(page, 86);
  AddHeading(page, texts::kOriginalHeading, {60, 124, 250, 20});
  qualityOriginal_ = AddPicture(page, "Image_Quality_O", texts::kOriginalHeading, texts::kQualityOriginalHint, PictureView::Fit::WholeZoom,
                                {60, 148, 250, 220});
  AddHeading(page, texts::kAdjustedHeading, {345, 124, 250, 20});
  qualityAdjusted_ = AddPicture(page, "Image_Quality_A", texts::kAdjustedHeading, texts::kQualityAdjustedHint, PictureView::Fit::WholeZoom,
                                {345, 148, 250, 220});
  // The byte label starts without text.
  outputBytes_ = AddLabel(page, {}, {345, 372, 250, 20});
  outputBytes_->setObjectName("Label_Quality_Bytes");
  outputBytes_->setAlignment(Qt::AlignCenter);
  outputBytes_->setToolTip(UiText(texts::kOutputBytesHint));
}

// Format, lossless switch and effort in one row below the quality bar.
void AdjustmentsPage::BuildFormatRow(QWidget* page, int y) {
  // The format row puts the label at x 16, the box at 72, the lossless box at 190 and the effort
  // field at 542, all on the row's y.
  QLabel* formatLabel = AddLabel(page, texts::kOutputFormatLabel, {16, y, 56, 24});
  format_ = new QComboBox(page);
  format_->setObjectName("ComboBox_Ausgabeformat");
  format_->setToolTip(UiText(texts::kOutputFormatHint));
  format_->setAccessibleName(UiText(texts::kOutputFormatName));
  for (const std::string_view item : texts::kOutputFormatItems) format_->addItem(UiText(item));
  format_->setGeometry(72, y, 100, 24);
  // With a buddy, the label's shortcut moves focus to the box.
  formatLabel->setBuddy(format_);
  lossless_ = AddCheckBox(page, "CheckBox_Verlustfrei", texts::kLossless, texts::kLosslessHint, {190, y + 1, 130, 22});
  QLabel* effortLabel = AddLabel(page, texts::kEffortLabel, {330, y, 206, 24});
  effortLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  effort_ = new QSpinBox(page);
  effort_->setObjectName("SpinEdit_Aufwand");
  effort_->setAccessibleName(UiText(texts::kEffortName));
  effort_->setRange(kEffortRange.min, kEffortRange.max);
  effort_->setSpecialValueText(UiText(texts::kEffortDefault));  // kDefaultEffort, the range's minimum
  effort_->setGeometry(542, y, 98, 24);
  effortLabel->setBuddy(effort_);
  ChainFocus({format_, lossless_, effort_});

  // The format choices are updated before the preview is redrawn, and Changed comes last, after
  // the preview has been started.
  const auto formatChanged = [this] {
    ShowFormatChoices();
    RefreshQualityPreview();
    Changed();
  };
  connect(format_, &QComboBox::currentIndexChanged, this, formatChanged);
  // clicked comes only from the user or click(), not from setChecked, so setting the box in code
  // does not run formatChanged.
  connect(lossless_, &QCheckBox::clicked, this, formatChanged);
  // valueChanged also fires when the value is set in code, so loading settings into the field
  // redraws the preview and reports Changed too.
  connect(effort_, &QSpinBox::valueChanged, this, [this] {
    RefreshQualityPreview();
    Changed();
  });
}

// The size sub-page: three exclusive choices (original, percent bar, own width and height), the
// fit box, a hidden note for a refused zero, and the smooth-scaling box.
void AdjustmentsPage::BuildSizePage() {
  QWidget* page = AddSubPage("Bildgroesse");
  AddTitle(page, texts::kSizeTitle);
  QCheckBox* original = AddCheckBox(page, "CheckBox_BildGroesse_Original", texts::kSizeOriginal,
                                    texts::kSizeOriginalHint, {24, 48, 400, 22});
  QCheckBox* percent = AddCheckBox(page, "CheckBox_BildGroesse_Prozent", texts::kSizePercent,
                                   texts::kSizePercentHint, {24, 80, 400, 22});
  size_ = AddBar(page, "Panel_Rahmen_BildGroesse", "ProgressBar_BildGroesse_Prozent", "Panel_BildGroesse_Prozent",
         {"Panel30", "Panel31"}, texts::kBarSize, {}, kSizePercentRange.min, kSizePercentRange.max,
         {44, 108, 480, 25}, 180);
  QCheckBox* own = AddCheckBox(page, "CheckBox_BildGroesse_EigeneGroesse", texts::kSizeOwn, texts::kSizeOwnHint,
                               {24, 152, 400, 22});
  // The three check boxes act as one exclusive choice, and a click on any of them reports through
  // the group.
  sizeGroup_ = new ExclusiveGroup({original, percent, own}, this);
  connect(sizeGroup_, &ExclusiveGroup::clicked, this, &AdjustmentsPage::Changed);
  AddLabel(page, texts::kSizeWidth, {44, 186, 80, 22});
  ownWidth_ = AddNumberEdit(page, "Edit_BildGroesse_EigeneGroesse_X", texts::kSizeWidth, texts::kSizeWidthHint, {128, 186, 80, 22});
  AddLabel(page, texts::kSizeHeight, {44, 216, 80, 22});
  ownHeight_ = AddNumberEdit(page, "Edit_BildGroesse_EigeneGroesse_Y", texts::kSizeHeight, texts::kSizeHeightHint, {128, 216, 80, 22});
  fit_ = AddCheckBox(page, "CheckBox_BildGroesse_Einpassen", texts::kSizeFit, texts::kSizeFitHint,
                     {224, 186, 380, 22});
  connect(fit_, &QCheckBox::clicked, this, &AdjustmentsPage::Changed);
  zeroHint_ = AddLabel(page, texts::kSizeZeroRefused, {224, 216, 380, 22});
  zeroHint_->setObjectName("Label_BildGroesse_KeineNull");
  zeroHint_->hide();
  // One validator is shared by both side fields; when it refuses a zero it shows the note through
  // this callback.
  auto* noZero = new NoZeroSideValidator([this] { zeroHint_->show(); }, this);
  for (QLineEdit* side : {ownWidth_, ownHeight_}) {
    side->setValidator(noZero);
    // textEdited fires only on user edits, so the note stays up until the user types again, even
    // if the text is set in code.
    connect(side, &QLineEdit::textEdited, zeroHint_, &QWidget::hide);
  }
  smooth_ = AddCheckBox(page, "CheckBox_BildGroesse_Glatt", texts::kSizeSmooth, texts::kSizeSmoothHint,
                        {24, 256, 400, 22});
  // Both previews are redrawn, as a smooth reduction shows in each.
  const auto refreshPreviews = [this] {
    RefreshQualityPreview();
    RefreshColouringPreview();
  };
  // Smooth scaling redraws the previews first and reports Changed afterwards.
  connect(smooth_, &QCheckBox::clicked, this, [this, refreshPreviews] {
    refreshPreviews();
    Changed();
  });
  // A smooth reduction shows in the previews, so they follow the size too.
  connect(sizeGroup_, &ExclusiveGroup::clicked, this, refreshPreviews);
  connect(ownWidth_, &QLineEdit::textChanged, this, refreshPreviews);
  connect(ownHeight_, &QLineEdit::textChanged, this, refreshPreviews);
}

// The colouring sub-page: none, sepia with its strength bar, or an own colour with its strength
// bar, the colour panel and the white filter, and two small pictures to compare.
void AdjustmentsPage::BuildColouringPage() {
  QWidget* page = AddSubPage("Faerbung");
  AddTitle(page, texts::kColouringTitle);
  QCheckBox* none = AddCheckBox(page, "CheckBox_Faerbung_KeineFaerbung", texts::kColouringNone,
                                texts::kColouringNoneHint, {24, 48, 290, 22});
  QCheckBox* sepia =
      AddCheckBox(page, "CheckBox_Sepia", texts::kColouringSepia, texts::kColouringSepiaHint, {24, 80, 290, 22});
  sepia_ = AddBar(page, "Panel_Rahmen_Sepia", "ProgressBar_Sepia_Prozent", "Panel_Sepia_Prozent",
         {"Panel43", "Panel44"}, texts::kBarSepia, texts::kColouringStrengthHint, kSepiaPercentRange.min,
         kSepiaPercentRange.max, {44, 106, 290, 25}, 140);
  QCheckBox* own =
      AddCheckBox(page, "CheckBox_Faerbung", texts::kColouringOwn, texts::kColouringOwnHint, {24, 150, 290, 22});
  ownColourStrength_ = AddBar(page, "Panel_Rahmen_EigeneFaerbung", "ProgressBar_EigeneFaerbung_Prozent",
         "Panel_EigeneFaerbung_Prozent", {"Panel48", "Panel49"}, texts::kBarOwnColour, texts::kColouringStrengthHint,
         kOwnColourPercentRange.min, kOwnColourPercentRange.max, {44, 176, 290, 25}, 140);
  colouringGroup_ = new ExclusiveGroup({none, sepia, own}, this);
  // A change of choice updates the percent labels, redraws the colouring preview and then reports
  // Changed.
  connect(colouringGroup_, &ExclusiveGroup::clicked, this, [this] {
    RefreshPercentLabels();
    RefreshColouringPreview();
    Changed();
  });
  ownColourPanel_ = new PanelButton("Panel_EigeneFaerbung_Farbe", UiText(texts::kOwnColourPanel),
                                    UiText(texts::kOwnColourPanelHint), page);
  ownColourPanel_->setGeometry(44, 212, 140, 25);
  connect(ownColourPanel_, &PanelButton::clicked, this, &AdjustmentsPage::ChooseOwnColour);
  whiteFilter_ =
      AddCheckBox(page, "CheckBox_WhiteFilter", texts::kWhiteFilter, texts::kWhiteFilterHint, {196, 214, 140, 22});
  // The white filter shows in the colouring preview, so that is redrawn before the change is
  // reported.
  connect(whiteFilter_, &QCheckBox::clicked, this, [this] {
    RefreshColouringPreview();
    Changed();
  });

  AddHeading(page, texts::kOriginalHeading, {350, 44, 140, 20});
  // ScaleDown here, unlike WholeZoom on the quality page, for the smaller 140x120 frames.
  colouringOriginal_ = AddPicture(page, "Image_Faerbung_O", texts::kOriginalHeading, texts::kColouringOriginalHint,
                                  PictureView::Fit::ScaleDown, {350, 66, 140, 120});
  AddHeading(page, texts::kAdjustedHeading, {500, 44, 140, 20});
  colouringAdjusted_ = AddPicture(page, "Image_Faerbung_A", texts::kAdjustedHeading, texts::kColouringAdjustedHint,
                                  PictureView::Fit::ScaleDown, {500, 66, 140, 120});
}

// The watermark sub-page: on the left the picture choice with its view, choose and clear panels,
// scale box and transparency; on the right the text choice with its font panel, the two margins
// and the position group.
void AdjustmentsPage::BuildWatermarkPage() {
  QWidget* page = AddSubPage("H2O");
  AddTitle(page, texts::kWatermarkTitle);
  QCheckBox* none =
      AddCheckBox(page, "CheckBox_H2O_None", texts::kWatermarkNone, texts::kWatermarkNoneHint, {24, 44, 290, 22});
  QCheckBox* picture = AddCheckBox(page, "CheckBox_H2O_Bild", texts::kWatermarkPicture,
                                   texts::kWatermarkPictureHint, {24, 70, 290, 22});
  // Stretch fills the 120x90 frame whatever the watermark picture's proportions.
  watermarkView_ = AddPicture(page, "Image_H2O", texts::kWatermarkPictureName, texts::kWatermarkImageHint, PictureView::Fit::Stretch,
                              {44, 98, 120, 90});
  auto* choose = new PanelButton("Panel_Chose_Pic", UiText(texts::kChoosePicture),
                                 UiText(texts::kChoosePictureHint), page);
  choose->setAccessibleName(UiText(texts::kChoosePictureName));
  choose->setGeometry(172, 98, 40, 25);
  connect(choose, &PanelButton::clicked, this, &AdjustmentsPage::ChooseWatermarkPicture);
  auto* clear = new PanelButton("RahmenPanel13", UiText(texts::kClearPicture),
                                UiText(texts::kClearPictureHint), page);
  clear->setAccessibleName(UiText(texts::kClearPictureName));
  clear->setGeometry(172, 128, 60, 25);
  connect(clear, &PanelButton::clicked, this, &AdjustmentsPage::ClearWatermarkPicture);
  scale_ = new QComboBox(page);
  scale_->setObjectName("ComboBox_H2O_ScaleBy");
  scale_->setToolTip(UiText(texts::kWatermarkScaleHint));
  scale_->setAccessibleName(UiText(texts::kWatermarkScaleName));
  // Editable with NoInsert: typed text is never added to the list of scale choices.
  scale_->setEditable(true);
  scale_->setInsertPolicy(QComboBox::NoInsert);
  for (const WatermarkScaleChoice& choice : kWatermarkScaleChoices) scale_->addItem(UiText(choice.text));
  scale_->setGeometry(44, 196, 270, 24);
  // Only a change of the selected item reports Changed.
  connect(scale_, &QComboBox::currentIndexChanged, this, &AdjustmentsPage::Changed);
  transparency_ = AddCheckBox(page, "CheckBox_H2O_Transparenz", texts::kTransparency, texts::kTransparencyHint,
                              {44, 228, 270, 22});
  connect(transparency_, &QCheckBox::clicked, this, &AdjustmentsPage::Changed);
  transparencyStrength_ = AddBar(page, "Panel_Rahmen_H2O_Transparenz", "ProgressBar_H2O_Transparenz_Prozent",
         "Panel_H2O_Transparenz_Prozent", {"Panel50", "Panel51"}, texts::kBarTransparency,
         texts::kTransparencyBarHint, kWatermarkTransparencyPercentRange.min,
         kWatermarkTransparencyPercentRange.max, {44, 254, 270, 25}, 130);

  QCheckBox* text = AddCheckBox(page, "CheckBox_H2O_Text", texts::kWatermarkText, texts::kWatermarkTextHint,
                                {340, 44, 300, 22});
  watermarkGroup_ = new ExclusiveGroup({none, picture, text}, this);
  connect(watermarkGroup_, &ExclusiveGroup::clicked, this, &AdjustmentsPage::Changed);
  watermarkText_ = new QLineEdit(page);
  watermarkText_->setObjectName("Edit_H2O");
  watermarkText_->setToolTip(UiText(texts::kWatermarkTextEditHint));
  watermarkText_->setAccessibleName(UiText(texts::kWatermarkTextName));
  watermarkText_->setGeometry(360, 70, 280, 24);
  connect(watermarkText_, &QLineEdit::textChanged, this, &AdjustmentsPage::Changed);
  fontPanel_ = new PanelButton("Panel_Font", UiText(texts::kFontPanel), QString(), page);
  fontPanel_->setGeometry(360, 100, 280, 28);
  connect(fontPanel_, &PanelButton::clicked, this, &AdjustmentsPage::ChooseFont);

  // field and buttons are references to the page's members, so the loop below fills marginXEdit_,
  // marginX_, marginYEdit_ and marginY_ directly.
  struct Margin {
    const char* edit;
    const char* upDown;
    std::string_view label, hint;
    int y;
    QLineEdit*& field;
    UpDown*& buttons;
  };
  const Margin margins[] = {{"Edit_Pos_X", "UpDown_Pos_X", texts::kMarginX, texts::kMarginXHint, 140, marginXEdit_, marginX_},
                            {"Edit_Pos_Y", "UpDown_Pos_Y", texts::kMarginY, texts::kMarginYHint, 170, marginYEdit_, marginY_}};
  for (const Margin& margin : margins) {
    AddLabel(page, margin.label, {360, margin.y, 170, 24});
    margin.field = AddNumberEdit(page, margin.edit, margin.label, margin.hint, {536, margin.y, 84, 24});
    // The UpDown is tied to its field and bounded by kWatermarkMarginRange; its spoken name comes
    // from the margin's label.
    margin.buttons = new UpDown(margin.upDown, margin.label, margin.field, kWatermarkMarginRange.min, kWatermarkMarginRange.max, page);
    margin.buttons->setGeometry(620, margin.y, 20, 24);
    // A step of the buttons reports through positionChanged, and the field's own text change
    // reports once more through AddNumberEdit's connection.
    connect(margin.buttons, &UpDown::positionChanged, this, &AdjustmentsPage::Changed);
  }

  auto* group = new QGroupBox(UiText(texts::kPositionGroup), page);
  group->setObjectName("RadioGroup_H2O_Pos");
  group->setToolTip(UiText(texts::kPositionGroupHint));
  group->setGeometry(340, 204, 300, 96);
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(10, 4, 10, 4);
  grid->setVerticalSpacing(2);
  position_ = new QButtonGroup(this);
  // Items fill a column of three before moving right: item 4 goes to row 1, column 1.
  constexpr int kRows = 3;  // two columns, filled top to bottom
  for (int i = 0; i < static_cast<int>(std::size(texts::kWatermarkPositionItems)); ++i) {
    auto* item = new QRadioButton(UiText(texts::kWatermarkPositionItems[i]), group);
    item->setObjectName(QString("RadioGroup_H2O_Pos_%1").arg(i));
    grid->addWidget(item, i % kRows, i / kRows);
    // The button's id is its index in kWatermarkPositionItems, so idClicked passes that index.
    position_->addButton(item, i);
  }
  connect(position_, &QButtonGroup::idClicked, this, &AdjustmentsPage::Changed);
}

}  // namespace lumivo::app
