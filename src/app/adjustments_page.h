#pragma once
// The page "Bildanpassungen": four sub-pages behind a strip of tab panels
// (quality, size, colouring, watermark). Every control holds one field of
// the image adjustments; the quality and colouring previews show the test
// picture as the run would convert it.

#include <QWidget>

#include <array>
#include <memory>

#include "app/adjustment_previews.h"
#include "app/background_preview.h"
#include "app/window_dialogs.h"
#include "core/bitmap.h"
#include "imaging/watermark_picture.h"
#include "settings/conversion_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace lumivo::app {

class CommandAction;
class ExclusiveGroup;
class PanelButton;
class PercentBar;
class PictureView;
class UpDown;

// The tab colour of the selected sub-page (blue 255, green 175, red 0).
inline constexpr std::uint32_t kSubTabColour = 0xFFAF00;

class AdjustmentsPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AdjustmentsPage)

 public:
  AdjustmentsPage(const WindowDialogs& dialogs, QWidget* parent = nullptr);
  ~AdjustmentsPage() override;

  // The pair: settings onto the controls (with their reactions: labels,
  // previews, panel colours), and the settings the controls hold.
  void ApplyConversion(const ConversionSettings& settings);
  void BuildConversion(ConversionSettings& settings) const;
  ConversionSettings Conversion() const;

  // RefreshAdjustmentsPage: previews, labels, the watermark picture and
  // font; at start-up also the first sub-page.
  void RefreshAdjustmentsPage(bool startUp);
  // The picture a picture watermark stamps.
  // The picture a run stamps, or why the stored file cannot be (the logo
  // shown in its place is for the screen only).
  Result<std::shared_ptr<const Bitmap>> WatermarkBitmap() const {
    if (watermark_.failure) return *watermark_.failure;
    return watermarkBitmap_;
  }

  // Shows the sub-page of the tab so named; false when there is no such tab.
  bool SelectAdjustmentsSubPage(const QString& tabName);
  QWidget* shownSubPage() const;
  // The sub-page `by` tabs to the right of the shown one, round at the ends,
  // as its tab's click selects it; nothing while the page is out of sight.
  void SelectNeighbourSubPage(int by);
  void RefreshQualityPreview();
  // The lossless switch, the effort and the quality bar as the format
  // allows them, each greyed with the reason as its hint.
  void ShowFormatChoices();
  void RefreshPercentLabels();
  void RefreshColouringPreview();
  // Panel_EigeneFaerbung_Farbe and Panel_Font, with and without their dialogs.
  void ChooseOwnColour();
  void ChooseFont();
  void ChooseWatermarkPicture();
  void ClearWatermarkPicture();

 signals:
  void settingsChanged();

 private:
  struct Bar {
    PercentBar* bar = nullptr;
    QLabel* label = nullptr;
    std::string_view name;
  };
  struct SubPage {
    PanelButton* tab;
    QWidget* page;
  };

  // A newly shown sub-page takes the keys.
  void SelectSubPage(std::size_t index);
  // After a bar moved: its label, the previews, the settings.
  void BarMoved();
  QWidget* AddSubPage(const char* suffix);
  void BuildSubTabs();
  void BuildQualityPage();
  void BuildFormatRow(QWidget* page, int y);
  void BuildSizePage();
  void BuildColouringPage();
  void BuildWatermarkPage();
  Bar AddBar(QWidget* page, const char* frameName, const char* barName, const char* labelName,
              const std::array<const char*, 2>& stepNames, std::string_view name, std::string_view hint, int minimum,
              int maximum, const QRect& geometry, int labelWidth);
  QCheckBox* AddCheckBox(QWidget* page, const char* name, std::string_view caption, std::string_view hint,
                         const QRect& geometry);
  QLineEdit* AddNumberEdit(QWidget* page, const char* name, std::string_view spoken, std::string_view hint,
                           const QRect& geometry);
  void ShowOwnColour();
  void ShowFont();
  void ShowWatermarkPicture();
  void ShowQualityPicture(const QualityPicture& adjusted);
  void Changed();

  const WindowDialogs& dialogs_;
  QObject* digitsOnly_ = nullptr;
  std::vector<SubPage> subPages_;
  QWidget* subTabLine_ = nullptr;
  CommandAction* previousSubPage_ = nullptr;
  CommandAction* nextSubPage_ = nullptr;
  Bar quality_;
  QComboBox* format_ = nullptr;
  QCheckBox* lossless_ = nullptr;
  QSpinBox* effort_ = nullptr;
  QLabel* outputBytes_ = nullptr;
  Bar size_;
  Bar sepia_;
  Bar ownColourStrength_;
  Bar transparencyStrength_;

  Bitmap testPicture_;
  PictureView* qualityOriginal_ = nullptr;
  PictureView* qualityAdjusted_ = nullptr;
  PictureView* colouringOriginal_ = nullptr;
  PictureView* colouringAdjusted_ = nullptr;
  BackgroundPreview qualityPreview_;
  BackgroundPreview colouringPreview_;

  ExclusiveGroup* sizeGroup_ = nullptr;
  ExclusiveGroup* colouringGroup_ = nullptr;
  ExclusiveGroup* watermarkGroup_ = nullptr;
  QLineEdit* ownWidth_ = nullptr;
  QLineEdit* ownHeight_ = nullptr;
  QCheckBox* smooth_ = nullptr;
  QCheckBox* fit_ = nullptr;
  QLabel* zeroHint_ = nullptr;
  PanelButton* ownColourPanel_ = nullptr;
  QCheckBox* whiteFilter_ = nullptr;
  PictureView* watermarkView_ = nullptr;
  QComboBox* scale_ = nullptr;
  QCheckBox* transparency_ = nullptr;
  QLineEdit* watermarkText_ = nullptr;
  PanelButton* fontPanel_ = nullptr;
  QLineEdit* marginXEdit_ = nullptr;
  QLineEdit* marginYEdit_ = nullptr;
  UpDown* marginX_ = nullptr;
  UpDown* marginY_ = nullptr;
  QButtonGroup* position_ = nullptr;

  // Properties of panels that no Qt control holds.
  std::uint32_t ownColour_ = kNoColour;
  FontDescription font_ = DefaultWatermarkFont();
  std::string watermarkPictureFile_;
  WatermarkPicture watermark_;
  std::shared_ptr<const Bitmap> watermarkBitmap_;
};

}  // namespace lumivo::app
