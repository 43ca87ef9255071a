/*
 * Holds the program's visible strings as compile-time string_views, grouped by page and purpose:
 * captions with their hints, names for screen readers, reader and decoder messages, report lines
 * and the command-line texts. Texts with placeholders are printf-style patterns that callers fill,
 * so each %s and %d must keep its order and kind, and a literal percent sign is written %%.
 * Several hints quote another control's caption word for word, and the item arrays are read by
 * index. A change to one text can therefore need a matching change in another.
 */
#pragma once
// Every text the user can see, in one place. German like the program, typos
// included: stored files and users' habits depend on them.

#include <string_view>

namespace lumivo::texts {

// The bare name with no trailing space, unlike kTitleName, which is one piece of the longer window
// title.
inline constexpr std::string_view kApplicationTitle = "Lumivo";
// The window's title: name, version and build date.
inline constexpr std::string_view kTitleName = "Lumivo ";
inline constexpr std::string_view kTitleVersion = "2.0.2";
// Has a space on each side, and kTitleName ends in one, so the title pieces join by plain
// concatenation (name, version, this word, then the date) with no separator added between them.
inline constexpr std::string_view kTitleDateWord = " vom ";
inline constexpr std::string_view kTitleDate = "10. Oktober 2011";

// Main window: caption strip and tabs
inline constexpr std::string_view kCaptionHint = "Halt mich fest und beweg mich. Ich folge Dir.";
// The two-character caption of the minimise button; kMinimiseName gives screen readers a spoken
// name for it.
inline constexpr std::string_view kMinimise = "__";
inline constexpr std::string_view kMinimiseHint = "Legt das Programm in die Taskleiste.";
// A one-letter caption; kCloseName is its spoken counterpart for screen readers.
inline constexpr std::string_view kClose = "X";
inline constexpr std::string_view kCloseHint = "Beendet das Programm.";
inline constexpr std::string_view kTabStart = "Start";
inline constexpr std::string_view kTabStartHint = "Startseite des Lumivo2 mit Dateiliste.";
inline constexpr std::string_view kTabAdjustments = "Bildanpassungen";
inline constexpr std::string_view kTabAdjustmentsHint = "Hier können Anpassungen für die Bilder vorgenommen werden.";
inline constexpr std::string_view kTabOptions = "Optionen";
inline constexpr std::string_view kTabOptionsHint = "Generelle Einstellungen des Programmes.";
inline constexpr std::string_view kTabProfiles = "Profile";
inline constexpr std::string_view kTabProfilesHint =
    "Profilverwaltung, mit der die Bildanpassungen geladen und gespeichert werden können.";
inline constexpr std::string_view kTabInfo = "Info";
inline constexpr std::string_view kTabInfoHint = "Kleine Informationen zum Programm sowie Impressum.";
// Our own: key names in the hints, as German keyboards label the keys.
inline constexpr std::string_view kKeyControl = "Strg";
inline constexpr std::string_view kKeyShift = "Umschalt";
inline constexpr std::string_view kKeyAlt = "Alt";
inline constexpr std::string_view kKeyDelete = "Entf";
inline constexpr std::string_view kKeyPageUp = "Bild auf";
inline constexpr std::string_view kKeyPageDown = "Bild ab";
inline constexpr std::string_view kKeyEscape = "Esc";

// Start page
inline constexpr std::string_view kOpen = "Öffnen..";
inline constexpr std::string_view kOpenHint =
    "Linksklick öffnet Dateien. Rechtsklick öffnet ganze Verzeichnisse und Unterverzeichnisse.";
inline constexpr std::string_view kClearList = "Liste leeren";
inline constexpr std::string_view kClearListHint = "Entfernt alle Einträge aus der Dateiliste";
inline constexpr std::string_view kSaveToFolder = "Speichern im Ordner ..";
inline constexpr std::string_view kSaveToFolderHint = "Speichert alles in einem bestimmten Ordner";
inline constexpr std::string_view kSaveBeside = "Speichern";
inline constexpr std::string_view kSaveBesideHint =
    "Speichert alles im gleichen Ordner wie die Originaldatei. Die Originaldatei wird nicht überschrieben.";
inline constexpr std::string_view kLog = "Log";
inline constexpr std::string_view kLogHint = "Zeigt den Bericht an.";
// This caption is quoted inside kRunInProgress and kProfileWhileRunning, so renaming the button
// means changing those two texts as well.
inline constexpr std::string_view kStop = "Stopp";
inline constexpr std::string_view kStopHint = "Stoppt eine laufende Dateiumwandlung.";
inline constexpr std::string_view kPreviewSwitch = "Vorschau";
inline constexpr std::string_view kPreviewSwitchHint = "Zeigt im Vorschaufenster die Bilder an.";
inline constexpr std::string_view kPreviewHint = "Vorschaubild in verkleinerter Form.";
inline constexpr std::string_view kFileListHint = "Hier stehen die Dateien, welche zur Umwandlung bereit sind.";
inline constexpr std::string_view kCounterWord = "Bild";
// Filled with kCounterWord, the current entry's number and the list's length in that order:
// "Bild", 3 and 12 give "Bild 3 / 12".
inline constexpr std::string_view kCounter = "%s %d / %d";
inline constexpr std::string_view kCounterHint = "Akuteller Eintrag der Dateiliste  / Summe aller Einträge.";
inline constexpr std::string_view kNameLineHint = "Aktueller Name vom markierten Eintag der Dateiliste.";
// Ends in a space so the detail can be appended directly after the colon.
inline constexpr std::string_view kFileError = "Dateifehler: ";
inline constexpr std::string_view kProgressBarHint = "Bearbeitungsvorgang  als Fortschrittsbalken.";
// The zero value of kProgressDone written out in full, so the label has the same shape before a
// run as during one.
inline constexpr std::string_view kProgressStart = "Fertig 0,00 %";
inline constexpr std::string_view kProgressHint = "Zeigt an, wieviel Prozent der aktuellen Aufgabe bearbeitet wurde.";
inline constexpr std::string_view kTimeLineHint = "Zeigt die Dauer und die geschätzte verbleibende Zeit an.";
inline constexpr std::string_view kOpenFolderTitle = "Ordner mit Bildern auswählen";
inline constexpr std::string_view kSaveFolderTitle = "Ordner zum Speichern auswählen";
// Our own: the picture preview beside the open dialog's list.
inline constexpr std::string_view kDialogNoPreview = "Keine Vorschau";
// Our own: a second run while one is in progress, or a list that would shrink under it.
inline constexpr std::string_view kRunInProgress =
    "Es läuft gerade eine Umwandlung. Bitte warten Sie, bis sie fertig ist, oder drücken Sie \"Stopp\".";
// Our own: a folder or drop that added nothing, in the line below the list.
inline constexpr std::string_view kNoPicturesOfCheckedType =
    "Keine Bilder gefunden: kein passender Dateityp gewählt (Optionen)";
// The other empty result beside kNoPicturesOfCheckedType: here no files were found at all, rather
// than only files of unchecked types.
inline constexpr std::string_view kNoFilesFound = "Keine Bilder gefunden: hier liegen keine Dateien";
// Our own: closing the window while a run is in progress.
inline constexpr std::string_view kCloseWhileRunning =
    "Die Umwandlung läuft noch. Soll sie nach den Bildern in Arbeit gestoppt und das Programm beendet werden?";
// Our own: an entry of the list that failed in the last run (its reason follows).
inline constexpr std::string_view kEntryFailed = "Fehlgeschlagen: %s";

// Adjustments page: sub-page tabs, bars, switches and their hints
inline constexpr std::string_view kSubTabQuality = "Bildqualität";
// The suggested 60% is on the same 0 to 100 scale as the quality bar and the --quality option in
// kCliHelp.
inline constexpr std::string_view kSubTabQualityHint =
    "Hier wird die Qualität der Bilder festgelegt. Ein guter Wert bei Digitalbildern liegt bei etwa 60%.";
inline constexpr std::string_view kSubTabSize = "Bildgröße / Zuschneiden";
inline constexpr std::string_view kSubTabSizeHint =
    "Die Bildgröße kann in verschiedenen Varianten festgelegt werden. Die prozentuale Anpassung ist die "
    "günstigste, da Bildbreite und Bildhöhe im Verhältnis gleich bleiben. ";
inline constexpr std::string_view kSubTabColouring = "Färbung";
inline constexpr std::string_view kSubTabColouringHint =
    "Die Färbung ist nett, um Bilder altern zu lassen, oder um Helligkeitsabstufungen vorzunehmen.";
inline constexpr std::string_view kSubTabWatermark = "Wasserzeichen";
inline constexpr std::string_view kSubTabWatermarkHint =
    "Das Wasserzeichen kann ein Bild oder ein Text sein und wird in das Ausgabebild eingebunden.";
// Filled with a bar's name and its value; %% prints one percent sign, so kBarQuality and 60 give
// "Bildqualität: 60%".
inline constexpr std::string_view kPercentLabel = "%s: %d%%";
// The bar names also fill kStepDownName and kStepUpName, which name the step arrows of the same
// bar.
inline constexpr std::string_view kBarQuality = "Bildqualität";
inline constexpr std::string_view kBarSize = "Bildgröße";
inline constexpr std::string_view kBarSepia = "Sepiafärbung";
inline constexpr std::string_view kBarOwnColour = "Färbung";
inline constexpr std::string_view kBarTransparency = "Transparenz";
// Single-character captions; kStepDownName and kStepUpName give the spoken names of the arrows
// beside each bar.
inline constexpr std::string_view kStepDown = "-";
inline constexpr std::string_view kStepUp = "+";
inline constexpr std::string_view kQualityBarHint = "Hier legt man die Qualität für die Ausgabe fest.";
inline constexpr std::string_view kOriginalHeading = "Original";
inline constexpr std::string_view kAdjustedHeading = "Angepasst";
inline constexpr std::string_view kQualityOriginalHint = "Originalbild.";
inline constexpr std::string_view kQualityAdjustedHint = "Angepasstes Bild mit eingestellter Bildqualität.";
// Our own: the output format with its lossless switch and effort, and the
// size of the test picture in that format.
inline constexpr std::string_view kOutputFormatLabel = "Format:";
inline constexpr std::string_view kOutputFormatName = "Ausgabeformat";
inline constexpr std::string_view kOutputFormatHint =
    "Das Dateiformat der Ausgabebilder. JPEG öffnet jedes Programm; WebP, AVIF und JPEG XL werden bei gleicher "
    "Qualität kleiner und behalten die Transparenz; PNG speichert verlustfrei.";
// The output format box, read by index from 0 for JPEG to 4 for PNG. The same five formats, in the
// same order, appear in kCliHelp's --format list and in kCliBadFormat as jpeg, webp, avif, jxl and
// png.
inline constexpr std::string_view kOutputFormatItems[] = {"JPEG", "WebP", "AVIF", "JPEG XL", "PNG"};
inline constexpr std::string_view kLossless = "Verlustfrei";
inline constexpr std::string_view kLosslessHint =
    "Das Bild wird ohne jeden Verlust gespeichert: die Datei wird größer, die Bildqualität gilt dann nicht.";
// The two formats the lossless switch does not apply to: JPEG never stores losslessly and PNG
// always does. The help text likewise limits --lossless to WebP, AVIF and JPEG XL.
inline constexpr std::string_view kLosslessJpegHint = "JPEG kennt keine verlustfreie Speicherung.";
inline constexpr std::string_view kLosslessPngHint = "PNG speichert immer verlustfrei.";
// The range 0 to 9 matches --effort in kCliHelp; the "…" is a single ellipsis character, not three
// dots.
inline constexpr std::string_view kEffortLabel = "Aufwand (0 schnell … 9 klein):";
inline constexpr std::string_view kEffortName = "Aufwand";
// This word is quoted in kEffortHint, so the two must change together.
inline constexpr std::string_view kEffortDefault = "Standard";
inline constexpr std::string_view kEffortHint =
    "Wie lange nach einer kleineren Datei gesucht wird: 0 am schnellsten, 9 am kleinsten. \"Standard\" nimmt den "
    "üblichen Wert des Formats.";
inline constexpr std::string_view kEffortJpegHint = "Für JPEG gibt es keinen Aufwand einzustellen.";
// Counterpart of kLosslessHint for the quality bar: once lossless storage is on, the quality value
// has no effect.
inline constexpr std::string_view kQualityLosslessHint = "Verlustfrei gespeicherte Bilder haben keine Bildqualität.";
// Takes the byte count already turned into text, so any digit grouping is applied before this
// pattern is filled.
inline constexpr std::string_view kOutputBytes = "%s Bytes";
inline constexpr std::string_view kOutputBytesHint = "So groß wird das Testbild im gewählten Format.";
inline constexpr std::string_view kSizeTitle = "Bildgröße";
inline constexpr std::string_view kSizeOriginal = "Originalgröße";
inline constexpr std::string_view kSizeOriginalHint = "Dieser Schalter legt fest, dass die Bildgröße gleich bleibt.";
// The percent mode keeps the aspect ratio and may enlarge; the command line's --size P% accepts 1
// to 500, per kCliHelp and kCliBadSize.
inline constexpr std::string_view kSizePercent = "Anpassung in Prozent";
inline constexpr std::string_view kSizePercentHint =
    "Die Bildgröße wird proportional geändert. Die Bildbreite bleibt im Verhältnis gleich zur Bildhöhe. Eine "
    "Bildvergrößerung ist auch möglich.";
// Sets width and height independently, which can distort the picture; kSizeFit is the mode that
// fits the picture into the box without distortion.
inline constexpr std::string_view kSizeOwn = "Eigene Bildgröße";
inline constexpr std::string_view kSizeOwnHint =
    "Schaltet den Modus für die eigenen Bildmaße ein. Die Bildbreite und Bildhöhe  wird auf diese Maße "
    "festgelegt, eine Bildverzerrung ist hier jedoch meistens der Fall.";
inline constexpr std::string_view kSizeWidth = "Breite";
inline constexpr std::string_view kSizeWidthHint = "Bildbreite in Pixel.";
inline constexpr std::string_view kSizeHeight = "Höhe";
inline constexpr std::string_view kSizeHeightHint = "Bildhöhe in Pixel.";
// Our own: own size as a box the picture is fitted into, as lumivo-batch --fit does.
inline constexpr std::string_view kSizeFit = "Einpassen, Seitenverhältnis bleibt";
inline constexpr std::string_view kSizeFitHint =
    "Das Bild wird so verkleinert, dass es in Breite und Höhe passt; das Seitenverhältnis bleibt erhalten, "
    "es wird nicht verzerrt. Kleinere Bilder bleiben, wie sie sind.";
// The same floor of one pixel holds on the command line, where kCliBadFit allows 1 to 65500 for
// each side.
inline constexpr std::string_view kSizeZeroRefused = "Mindestens 1 Pixel: eine 0 wird nicht übernommen.";
inline constexpr std::string_view kSizeSmooth = "Glatt skalieren";
// Describes the same choice as --smooth and --no-smooth in kCliHelp, which also names the Lanczos
// filter for the smooth case.
inline constexpr std::string_view kSizeSmoothHint =
    "Beim Verkleinern fließen alle Pixel in das Ergebnis ein (Lanczos-Filter): feine Muster ergeben kein "
    "Moiré und schräge Kanten keine Treppen. Beim Vergrößern entstehen weiche Übergänge statt Blöcken. "
    "Ausgeschaltet werden Pixel nur weggelassen oder wiederholt (etwas schneller).";
inline constexpr std::string_view kColouringTitle = "Färbung";
// The first of the three colouring choices that the command line offers as --no-colouring, --sepia
// N and --tint.
inline constexpr std::string_view kColouringNone = "Keine Färbung";
inline constexpr std::string_view kColouringNoneHint = "Färbung für Bilder ausschalten.";
inline constexpr std::string_view kColouringSepia = "Sepia-Färbung";
inline constexpr std::string_view kColouringSepiaHint =
    "Sepia-Färbung für Bilder einschalten (Verblasste Schwarz-Weiß-Fotografien, deren \"Schwarz\"-Anteil "
    "bräunlich geworden ist und deren Weiß auf dem Papier mit der Zeit gelblich-creme erscheint. Die meisten "
    "Fotografie-Abzüge, die 60 Jahre und älter sind, zeigen die Sepia-Charakteristik. Heutzutage sind für "
    "diesen Effekt auch eigens spezielle Sepia-Filme käuflich.)";
inline constexpr std::string_view kColouringStrengthHint = "Die Stärke der Färbung.";
// On the command line this is --tint RRGGBB, with red given first and a strength of 1 to 100 that
// defaults to 25 per kCliHelp.
inline constexpr std::string_view kColouringOwn = "Eigene Färbung";
inline constexpr std::string_view kColouringOwnHint = "Eine eigene Farb - Färbung für Bilder einschalten.";
inline constexpr std::string_view kOwnColourPanel = "Farbe";
inline constexpr std::string_view kOwnColourPanelHint =
    "Hier wird die Farbe für die eigene Färbung ausgewählt. Nicht jede Farbe führt zu einer direkten Färbung im "
    "Testbild. Eigene Tests sind sicherlich aufschlußreicher.";
// Switched on from the command line by the :white suffix of --tint, as kCliHelp and kCliBadTint
// show.
inline constexpr std::string_view kWhiteFilter = "Weißfilter";
inline constexpr std::string_view kWhiteFilterHint =
    "Durch den Weißfilter hellen die weißen Bereiche nicht weiter auf.";
inline constexpr std::string_view kColouringOriginalHint = "Das ist das Originalbild.";
inline constexpr std::string_view kColouringAdjustedHint = "Dies ist das Testbild mit der eingestellten Färbung.";
inline constexpr std::string_view kWatermarkTitle = "Wasserzeichen";
// The command line's counterpart is --no-watermark.
inline constexpr std::string_view kWatermarkNone = "Kein Wasserzeichen";
inline constexpr std::string_view kWatermarkNoneHint = "Schaltet alle Wasserzeichen aus.";
inline constexpr std::string_view kWatermarkPicture = "Bild - Wasserzeichen verwenden";
inline constexpr std::string_view kWatermarkPictureHint = "Schaltet das Bild-Wasserzeichen an.";
inline constexpr std::string_view kWatermarkImageHint = "Dies ist das aktuelle Bild-Wasserzeichen.";
inline constexpr std::string_view kChoosePicture = "...";
inline constexpr std::string_view kChoosePictureHint = "Wasserzeichenbild aussuchen.";
inline constexpr std::string_view kClearPicture = "Clear";
inline constexpr std::string_view kClearPictureHint = "Wasserzeichenbild auf Standard zurücksetzen.";
// The scale box lists kWatermarkScaleItems, seven entries where index i scales by two to the power
// i minus 3: 0 is 1/8, 3 is normal size and 6 is eight-fold. --scale 0..6 in kCliHelp uses the
// same numbering.
inline constexpr std::string_view kWatermarkScaleHint = "Wasserzeichengröße im Ausgabebild.";
inline constexpr std::string_view kTransparency = "Transparenz";
inline constexpr std::string_view kTransparencyHint =
    "Hiermit wird die Transparenz für das Bild-Wasserzeichen ein- oder ausgeschaltet.";
inline constexpr std::string_view kTransparencyBarHint = "Tranparenzwert des Bild-Wasserzeichens.";
inline constexpr std::string_view kWatermarkText = "Text - Wasserzeichen verwenden";
inline constexpr std::string_view kWatermarkTextHint = "Schaltet das Text-Wasserzeichen an.";
inline constexpr std::string_view kWatermarkTextEditHint =
    "Hier steht der Text, welcher im Bild als Wasserzeichen eingefügt wird.";
inline constexpr std::string_view kFontPanel = "Schriftart";
// Filled with a text and then a number, written after a colon.
inline constexpr std::string_view kFontPanelCaption = "%s: %d";
// Both margins take -225 to 225 pixels on the command line, as --margin in kCliHelp and
// kCliBadMargin state.
inline constexpr std::string_view kMarginX = "Abstand links/rechts";
inline constexpr std::string_view kMarginXHint = "Abstand zum linken bzw. rechten Rand des Bildes";
inline constexpr std::string_view kMarginY = "Abstand oben/unten";
inline constexpr std::string_view kMarginYHint = "Abstand zum oberen bzw. unteren Rand des Bildes";
inline constexpr std::string_view kPositionGroup = " Wasserzeichen - Position";
inline constexpr std::string_view kPositionGroupHint = "Dies legt die Position des Wasserzeichen fest.";
// Our own: the font dialog's title and its colour row.
inline constexpr std::string_view kFontDialogTitle = "Schriftart";
inline constexpr std::string_view kFontDialogColour = "Farbe:";

// Options page
inline constexpr std::string_view kMouseHints = "Mauszeigertipps im Programm";
inline constexpr std::string_view kMouseHintsHint = "Im ganzen Programm sind die Mauszeigertipps sichtbar.";
inline constexpr std::string_view kFileListHints = "Mauszeigertipps in der Dateiliste";
inline constexpr std::string_view kFileListHintsHint = "Für die Dateiliste gibt es mehr Informationen zum Bild.";
inline constexpr std::string_view kShowErrors = "Programmfehler anzeigen";
inline constexpr std::string_view kShowErrorsHint =
    "Bei der Verarbeitung werden Programmfehler angezeigt, wenn dieser Schalter aktiv ist.";
inline constexpr std::string_view kKeepFolderStructure = "Ordnerstrukturen beibehalten";
inline constexpr std::string_view kKeepFolderStructureHint =
    "Die Ordnerstruktur wird mitgespeichert, beginnend bei dem 1. Ordner des Pfades.";
// This caption is quoted word for word in kSkipExistingNumberedHint, so renaming it means editing
// that hint too.
inline constexpr std::string_view kAlwaysNumber = "Dateinamen-Nummer";
inline constexpr std::string_view kAlwaysNumberHint =
    "Die Dateinamen werden immer mit einer aufsteigenden Nummer durchnummeriert, wenn der Dateiname schon "
    "vorhanden ist. Diese Option ermöglicht nur, dass IMMER eine Nummer vergeben wird.";
inline constexpr std::string_view kOnlyFileNames = "Nur Dateinamen in Dateiliste";
inline constexpr std::string_view kOnlyFileNamesHint =
    "Es werden nur die Dateinamen der Bilder in der Liste angezeigt, nicht die Verzeichnisse davor. Der "
    "komplette Pfad bleibt als Mauszeigertipp weiterhin sichtbar.";
// Quoted word for word in kRemoveLocationOffHint; the odd capitals belong to the caption and must
// match there.
inline constexpr std::string_view kKeepExif = "EXiF aus JPG/JPEG oder TiFF behalten";
inline constexpr std::string_view kKeepExifHint = "Die Metadaten aus einigen Dateiformaten bleiben im neuen Bild erhalten.";
// Our own: skipping an entry whose output exists, for repeated runs into one folder.
inline constexpr std::string_view kSkipExisting = "Vorhandene überspringen";
inline constexpr std::string_view kSkipExistingHint =
    "Ein Bild, dessen Ausgabedatei schon vorhanden ist, wird übersprungen: für wiederholte Läufe in denselben "
    "Ordner.";
// The reason skipping can never apply while numbering is always on; kCliSkipWithAlwaysNumber gives
// the same rule for --skip-existing together with --always-number.
inline constexpr std::string_view kSkipExistingNumberedHint =
    "Solange \"Dateinamen-Nummer\" an ist, bekommt jedes Bild einen neuen Namen und trifft nie auf eine "
    "vorhandene Datei: dann gibt es nichts zu überspringen.";
// Our own: the kept metadata without where the picture was taken.
inline constexpr std::string_view kRemoveLocation = "Ortsangaben entfernen";
// On the command line this is --no-location and --location, which likewise keep camera, date and
// author.
inline constexpr std::string_view kRemoveLocationHint =
    "Die GPS-Daten und die Ortsangaben (Stadt, Land, Ort) werden aus den übernommenen Metadaten entfernt; "
    "Kamera, Datum, Belichtung und Urheber bleiben.";
// Explains why the location switch has no effect while kKeepExif is off, quoting that caption.
inline constexpr std::string_view kRemoveLocationOffHint =
    "Solange \"EXiF aus JPG/JPEG oder TiFF behalten\" aus ist, werden keine Metadaten übernommen: dann gibt es "
    "keine Ortsangaben zu entfernen.";
// Our own: pictures with a profile of their own made sRGB, for the web.
inline constexpr std::string_view kConvertToSrgb = "In sRGB umwandeln";
// The --srgb and --no-srgb options describe the same conversion, including the output carrying no
// profile afterwards.
inline constexpr std::string_view kConvertToSrgbHint =
    "Bilder mit eigenem Farbprofil (Adobe RGB, Display P3 …) werden nach sRGB umgerechnet; die Ausgabe trägt dann "
    "kein Profil. Für das Web empfohlen.";
inline constexpr std::string_view kAutoSave = "Einstellungen automatisch speichern";
inline constexpr std::string_view kAutoSaveHint = "Alle Einstellungen werden beim Beenden automatisch gespeichert.";
inline constexpr std::string_view kFileTypeHeading = "Auswahl";
// The three selection buttons act on the file type list; on the command line, --types and
// --checked-types choose the types instead.
inline constexpr std::string_view kFileTypeAll = "Alle";
inline constexpr std::string_view kFileTypeAllHint = "Alle Dateitypen werden für die Dateiliste benutzt.";
inline constexpr std::string_view kFileTypeNone = "Keine";
inline constexpr std::string_view kFileTypeNoneHint = "Keine Dateitypen werden markiert.";
inline constexpr std::string_view kFileTypeReverse = "Umkehren";
inline constexpr std::string_view kFileTypeReverseHint =
    "Die komplette Auswahl wird umgekerht. Markierte Elemente sind dann nicht mehr markiert und umgekehrt  :)";
// The checked types decide what a folder or drop adds; kNoPicturesOfCheckedType is the result when
// none of the found files has a checked type.
inline constexpr std::string_view kFileTypeListHint =
    "Diese hier markierten Dateitypen werden bei einer Dateiauswahl per Drag und Drop (Ordner in das Programm "
    "legen) eingelesen. Nicht markierte Dateitypen werden ignoriert.";

// Profile page
inline constexpr std::string_view kProfilesTitle = "Profilverwaltung";
inline constexpr std::string_view kActivateProfile = "Ausgewähltes Profil aktivieren";
inline constexpr std::string_view kActivateProfileHint = "Das markierte Profil in der Liste wird aktiviert.";
inline constexpr std::string_view kCreateProfile = "Neues Profil erstellen";
// Stored profiles are also read by lumivo-batch's --profile and listed by --list-profiles, per
// kCliHelp.
inline constexpr std::string_view kCreateProfileHint =
    "Das aktuelle Profil wird in einer eigenen Datei im Programmverzeichnis gespeichert.";
inline constexpr std::string_view kDeleteProfile = "Profil löschen";
inline constexpr std::string_view kDeleteProfileHint = "Das markierte Profil wird endgültig gelöscht.";
// A two-character arrow caption with no spoken name of its own in this file.
inline constexpr std::string_view kProfileArrow = "<-";
inline constexpr std::string_view kProfileListHint =
    "Hier werden alle gespeicherten Profile aufgelistet. Ein Klick auf einen Eintrag zeigt die Bildanpassungen "
    "des Profils in der Vorschau an.";
inline constexpr std::string_view kProfileOverviewHint =
    "Dieses Feld zeigt die Profileinstellungen des ausgewählten Profils oder der aktuellen Einstellungen des "
    "Programmes knapp an.";
// Our own: activating a profile would empty the list a run works through.
inline constexpr std::string_view kProfileWhileRunning =
    "Während einer Umwandlung kann kein Profil aktiviert werden. Bitte warten Sie, bis sie fertig ist, oder "
    "drücken Sie \"Stopp\".";
// Our own: a profile file is never replaced or lost without the user knowing.
inline constexpr std::string_view kProfileDamagedMark = " (beschädigt)";
// Filled with the profile's name; kReplaceDamagedProfileQuestion is the variant used when the
// existing file cannot be read.
inline constexpr std::string_view kReplaceProfileQuestion =
    "Ein Profil mit dem Namen %s ist schon vorhanden. Soll es durch die aktuellen Einstellungen ersetzt werden?";
inline constexpr std::string_view kReplaceDamagedProfileQuestion =
    "Das Profil %s ist beschädigt und kann nicht gelesen werden. Soll die Datei durch ein neues Profil mit den "
    "aktuellen Einstellungen ersetzt werden?";
// The first %s is the profile's name; the second is a further text appended after the closing
// sentence.
inline constexpr std::string_view kProfileDamaged =
    "Das Profil %s ist beschädigt und kann nicht geladen werden; die Einstellungen und die Datei bleiben, wie sie "
    "sind. %s";
// Two rows of the overview, each short enough for its width.
inline constexpr std::string_view kProfileDamagedOverview = "Beschädigt: die Datei kann nicht gelesen werden.";
// The overview's second row under kProfileDamagedOverview, pointing to the two ways out: delete
// the profile or create a new one under the same name.
inline constexpr std::string_view kProfileDamagedAdvice = "Löschen oder unter demselben Namen neu erstellen.";

// Info page
inline constexpr std::string_view kLogoHint = "Das ist das Programmlogo.";
inline constexpr std::string_view kAboutHint = "Impressum.";
inline constexpr std::string_view kCreditsHint = "Danke :)";
// Uses "\n\n" for an empty line between paragraphs; the line breaks are part of the text.
inline constexpr std::string_view kAbout =
    "Lumivo wandelt ganze Listen von Bildern in JPEG-Dateien um:\n"
    "Größe, Qualität, Färbung und Wasserzeichen für alle auf einmal.\n\n"
    "Die Originaldateien bleiben unverändert.";
inline constexpr std::string_view kCredits =
    "Danke an alle, die Fehler gemeldet, Ideen geschickt und Bilder getestet haben,\n"
    "und an die Menschen hinter Qt, libjpeg-turbo, zlib und pugixml.";

// Our own: what screen readers call the controls that show no caption.
inline constexpr std::string_view kFileListName = "Dateiliste";
// Each spoken name belongs to a control whose caption is empty or is a symbol, such as the
// preview, the file list or the step arrows.
inline constexpr std::string_view kPreviewName = "Vorschaubild";
inline constexpr std::string_view kProgressBarName = "Fortschritt";
inline constexpr std::string_view kReportName = "Bericht";
inline constexpr std::string_view kWatermarkPictureName = "Wasserzeichenbild";
inline constexpr std::string_view kWatermarkTextName = "Wasserzeichentext";
inline constexpr std::string_view kWatermarkScaleName = "Wasserzeichengröße";
inline constexpr std::string_view kFileTypeListName = "Dateitypen";
inline constexpr std::string_view kProfileListName = "Profile";
inline constexpr std::string_view kProfileOverviewName = "Übersicht der Bildanpassungen";
inline constexpr std::string_view kLogoName = "Programmlogo";
// Spoken name of the caption strip that kCaptionHint describes.
inline constexpr std::string_view kDragStripName = "Fenster verschieben";
inline constexpr std::string_view kPagesName = "Seiten";
// Spoken counterparts of the "__" and "X" captions of kMinimise and kClose.
inline constexpr std::string_view kMinimiseName = "Minimieren";
inline constexpr std::string_view kCloseName = "Schließen";
inline constexpr std::string_view kChoosePictureName = "Wasserzeichenbild wählen";
inline constexpr std::string_view kClearPictureName = "Wasserzeichenbild zurücksetzen";
inline constexpr std::string_view kOpenFolderCommandName = "Ordner öffnen";
inline constexpr std::string_view kRemoveEntriesName = "Markierte Einträge entfernen";
inline constexpr std::string_view kPreviousSubPageName = "Vorige Unterseite";
inline constexpr std::string_view kNextSubPageName = "Nächste Unterseite";
// A step panel or arrow, filled with the name of what it steps.
inline constexpr std::string_view kStepDownName = "%s: weniger";
// Filled with what the control steps: kBarQuality gives "Bildqualität: mehr", and the matching
// down arrow gives "Bildqualität: weniger".
inline constexpr std::string_view kStepUpName = "%s: mehr";

// Reader registry and readers
inline constexpr std::string_view kRegisterTwice = "Attempt to register %s twice.";
// Details for kCorruptPicture
inline constexpr std::string_view kUnexpectedEnd = "unerwartetes Dateiende";
// Like kUnexpectedEnd, this fills the %s of kCorruptPicture, giving "Die Bilddaten sind
// beschädigt: ungültige LZW-Codegröße".
inline constexpr std::string_view kBadLzwCodeSize = "ungültige LZW-Codegröße";

// Readers' messages, filled with the format's name
inline constexpr std::string_view kInvalidImageFormat = "Cannot load image. Invalid or unexpected %s image format.";
// Takes the scheme first and the format's name second, e.g. "Cannot load image. LZW not supported
// for TIFF files."
inline constexpr std::string_view kSchemeNotSupported = "Cannot load image. %s not supported for %s files.";
inline constexpr std::string_view kCompressionSchemeIs = "The compression scheme is";
inline constexpr std::string_view kInvalidColorFormat = "Invalid color format in %s file.";
inline constexpr std::string_view kStreamReadError = "Stream read error in %s file.";
// These readers' messages each take the format's name once, e.g. "PNG" gives "Cannot load image.
// CRC error found in PNG file."
inline constexpr std::string_view kCrcError = "Cannot load image. CRC error found in %s file.";
inline constexpr std::string_view kInvalidPalette = "Cannot load image. Palette in %s file is invalid.";
inline constexpr std::string_view kCompressionError = "Cannot load image. Compression error found in %s file.";
inline constexpr std::string_view kExtraCompressedData = "Cannot load image. Extra compressed data found in %s file.";
// The only reader message here without a placeholder, since it names its format in its own words.
inline constexpr std::string_view kPngCriticalChunk = "Cannot load PNG image. Unexpected but critical chunk detected.";
// Unlike the English messages around it, this one is German and fills the format's name before
// "-Datei", e.g. "Die Bilddaten der TIFF-Datei enden …".
inline constexpr std::string_view kImageDataEndsEarly = "Die Bilddaten der %s-Datei enden vor dem Ende des Bildes.";
// A format library's refusal, with its own (English) reason.
inline constexpr std::string_view kDecoderFoundDamage = "Die %s-Datei ist beschädigt (%s).";
// The format's name comes first and the library's own reason second, inside the parentheses.
inline constexpr std::string_view kDecoderMissing = "Für diese %s-Datei fehlt der Decoder (%s).";
inline constexpr std::string_view kDecoderLimit = "Die %s-Datei überschreitet die Sicherheitsgrenzen des Decoders (%s).";
// Takes the format's name, the number of parts the file lists and the number that is read, in that
// order.
inline constexpr std::string_view kTooManyItems = "Die %s-Datei listet %d Bildteile, mehr als gelesen werden (%d).";
inline constexpr std::string_view kFormatDataBroken = "Die Bilddaten der %s-Datei sind beschädigt.";

// Decoders
inline constexpr std::string_view kLZ77Error = "LZ77 decompression error.";

// Colour conversion
inline constexpr std::string_view kColorDepthInvalid =
    "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
// States the relation between samples per pixel and colour scheme without giving either value, so
// the message carries no placeholder.
inline constexpr std::string_view kSampleCountInvalid =
    "Sample count per pixel does not correspond to the given color scheme.";
inline constexpr std::string_view kIndexedConversion =
    "Conversion between indexed and non-indexed pixel formats is not supported.";
inline constexpr std::string_view kNoConversionMethod = "Color conversion failed. Could not find a proper method.";
// Allowed horizontal values are 1, 2 and 4, with the vertical value never above the horizontal
// one: 2 by 1 passes, while 1 by 2 is refused by kVerticalSubsampling.
inline constexpr std::string_view kSubsamplingInvalid = "Subsampling value is invalid. Allowed are 1, 2 and 4.";
inline constexpr std::string_view kVerticalSubsampling =
    "Vertical subsampling value must be <= horizontal subsampling value.";
inline constexpr std::string_view kRowTooShort = "Eine Bildzeile ist kürzer als ihre Pixel.";

// Picture loading and output; our own wording where the program had none
inline constexpr std::string_view kFileNotFound = "Die Datei '%s' wurde nicht gefunden.";
// File texts in this group take the path in single quotes, which the patterns supply themselves.
inline constexpr std::string_view kFileNotReadable = "Die Datei '%s' kann nicht gelesen werden.";
// A source cut short by another program while it was read.
inline constexpr std::string_view kFileChangedWhileRead = "Die Datei '%s' wurde verändert, während sie gelesen wurde.";
// A path that names no regular file, and what it names instead.
inline constexpr std::string_view kNotARegularFile = "'%s' ist keine normale Datei (%s).";
// The kind texts fill the second %s of kNotARegularFile: "'Fotos' ist keine normale Datei (ein
// Ordner)."
inline constexpr std::string_view kKindPipe = "eine Pipe";
inline constexpr std::string_view kKindDevice = "ein Gerät";
inline constexpr std::string_view kKindSocket = "ein Socket";
inline constexpr std::string_view kKindFolder = "ein Ordner";
inline constexpr std::string_view kKindOther = "etwas anderes";
inline constexpr std::string_view kFileTooLarge = "Die Datei '%s' ist zu groß.";
inline constexpr std::string_view kNotAPicture = "Die Datei '%s' ist kein lesbares Bild.";
// Has no file name, for data refused without a path, whereas kNotAPicture names the file.
inline constexpr std::string_view kNotAPictureData = "Die Daten sind kein lesbares Bild.";
inline constexpr std::string_view kPictureTooSmall = "Das Bild ist leer (kein Pixel breit oder hoch).";
// Takes width then height, separated by a multiplication sign, not by the letter x that
// kOutputTooLargeForFormat uses.
inline constexpr std::string_view kPictureTooLarge = "Das Bild ist zu groß (%d × %d Pixel).";
// Both numbers are in MiB: first what the picture needs, then what the run has.
inline constexpr std::string_view kPictureOverMemoryBudget =
    "Das Bild braucht etwa %d MiB Arbeitsspeicher, mehr als der Lauf hat (%d MiB).";
inline constexpr std::string_view kOutOfMemory = "Nicht genug Arbeitsspeicher für das Bild.";
inline constexpr std::string_view kReaderNotAvailable = "Das Format '%s' kann noch nicht gelesen werden.";
// The %s takes a detail such as kUnexpectedEnd or kBadLzwCodeSize.
inline constexpr std::string_view kCorruptPicture = "Die Bilddaten sind beschädigt: %s";
inline constexpr std::string_view kMetafileNeedsGui = "Metadateien können ohne grafische Oberfläche nicht gezeichnet werden.";
// Filled either with one of the kJpeg texts below or with the library's own report.
inline constexpr std::string_view kJpegError = "JPEG-Fehler: %s";
// What libjpeg reports, in our words; other reports keep the library's text.
inline constexpr std::string_view kJpegCutShort = "Die Datei endet vor dem Ende der Bilddaten (abgeschnitten).";
inline constexpr std::string_view kJpegSegmentCut = "Beschädigte Daten: ein Datenabschnitt endet zu früh.";
inline constexpr std::string_view kJpegExtraneousBytes = "Beschädigte Daten: überzählige Bytes vor einer Marke.";
inline constexpr std::string_view kJpegBadHuffmanCode = "Beschädigte Daten: ungültiger Huffman-Code.";
inline constexpr std::string_view kJpegBadArithmeticCode = "Beschädigte Daten: ungültiger arithmetischer Code.";
inline constexpr std::string_view kJpegRestartLost = "Beschädigte Daten: eine Neustartmarke fehlt.";
inline constexpr std::string_view kJpegBadTable = "Beschädigte Daten: eine Tabelle fehlt oder ist ungültig.";
inline constexpr std::string_view kJpegBadStructure = "Der Aufbau der JPEG-Datei ist ungültig.";
inline constexpr std::string_view kJpegNotJpeg = "Die Datei ist keine JPEG-Datei.";
inline constexpr std::string_view kJpegEmptyFile = "Die Datei ist leer.";
inline constexpr std::string_view kJpegUnsupported = "Diese Art JPEG-Datei wird nicht unterstützt.";
// Of the JPEG texts here, only kJpegRowsMissing and kJpegTooManyScans carry a placeholder, one
// number each.
inline constexpr std::string_view kJpegTooLarge = "Das Bild ist größer, als JPEG es erlaubt.";
// An output whose last rows never came (a fault of ours, not the file's).
inline constexpr std::string_view kJpegRowsMissing = "Dem Bild fehlen die letzten %d Zeilen.";
// A progressive file that announces more scans than any real one has.
inline constexpr std::string_view kJpegTooManyScans = "Die Datei kündigt mehr als %d Durchläufe an.";
inline constexpr std::string_view kCannotWriteFile = "Die Datei '%s' kann nicht geschrieben werden.";
// Filled with the path and a reason such as kReasonNoSpace: "Die Datei 'a.jpg' kann nicht
// geschrieben werden: kein Speicherplatz mehr frei."
inline constexpr std::string_view kCannotWriteFileBecause = "Die Datei '%s' kann nicht geschrieben werden: %s.";
// Why a write failed, filled into the texts above and below.
inline constexpr std::string_view kReasonNoSpace = "kein Speicherplatz mehr frei";
// The reasons are lower-case and end without a period, because the outer patterns supply the
// closing ": %s." themselves.
inline constexpr std::string_view kReasonQuota = "das Speicherkontingent ist erschöpft";
inline constexpr std::string_view kReasonReadOnly = "das Dateisystem ist schreibgeschützt";
inline constexpr std::string_view kReasonNoPermission = "keine Berechtigung";
inline constexpr std::string_view kReasonPathMissing = "ein Teil des Pfades ist nicht vorhanden";
inline constexpr std::string_view kReasonNotAFolder = "ein Teil des Pfades ist kein Ordner";
inline constexpr std::string_view kReasonNameTooLong = "der Name ist zu lang";
inline constexpr std::string_view kReasonDevice = "ein Ein-/Ausgabefehler des Datenträgers";
// Filled with the system's error number before the result goes into an outer text, e.g. 5 gives
// "Systemfehler 5".
inline constexpr std::string_view kReasonSystem = "Systemfehler %d";

// Batch run: output names, writing, progress and time line
// Part of output names: never translated.
inline constexpr std::string_view kNumberPrefix = "[%4.4d]";
// Part of output names: never translated.
inline constexpr std::string_view kTooLongName = "_zuLang";
// Both folder texts take the folder's path and then one of the kReason texts.
inline constexpr std::string_view kCannotCreateFolder = "Der Ordner '%s' kann nicht angelegt werden: %s.";
inline constexpr std::string_view kCannotWriteIntoFolder = "In den Ordner '%s' kann nicht geschrieben werden: %s.";
// The number arrives formatted as "%3.2f" with the user's decimal separator.
inline constexpr std::string_view kProgressDone = "Fertig %s %%";
// Six numbers: hours, minutes and seconds of the time so far, then of the estimated time left.
// Each is padded to at least two digits, so 3725 seconds shows as "01:02:05"; 100 hours or more
// shows three digits.
inline constexpr std::string_view kTimeLine = "Dauer: %2.2d:%2.2d:%2.2d / %2.2d:%2.2d:%2.2d";

// Batch run: messages and report
inline constexpr std::string_view kNoFiles = "Es sind keine Dateien vorhanden.";
inline constexpr std::string_view kNotAnIntegerValue = "'%s' ist kein gültiger Integerwert";
// Filled with the source and then the output; kFailureLine is the same shape behind "! ", so
// failed entries stand out at the start of the line.
inline constexpr std::string_view kReportLine = "%s -> %s";
inline constexpr std::string_view kFailureLine = "! %s -> %s";
// A failure's reason on the line below its failure line; a reason of
// several lines goes on under its first.
inline constexpr std::string_view kFailureReasonLine = "    Grund: %s";
// Its eleven spaces are as wide as "    Grund: ", so each further line of a reason starts under
// the first line's text.
inline constexpr std::string_view kFailureReasonMoreLine = "           %s";
// Filled with a count and one of the next two texts; kOneFileFailed is worded for one file,
// kFilesFailed for several: "3 Dateien konnten nicht verarbeitet werden."
inline constexpr std::string_view kFailureSummary = "%d %s";
inline constexpr std::string_view kOneFileFailed = "Datei konnte nicht verarbeitet werden.";
inline constexpr std::string_view kFilesFailed = "Dateien konnten nicht verarbeitet werden.";
inline constexpr std::string_view kEntryCounter = "%d / %d";
// Our own: the first line of each run in the report, with its start date
// and time, and the line of a run ended by "Stopp".
inline constexpr std::string_view kRunStartedLine = "Umwandlung gestartet: %s";
// Filled with the entries left undone and then the list's total, e.g. "Gestoppt: 7 von 20
// Einträgen nicht bearbeitet."
inline constexpr std::string_view kRunStoppedLine = "Gestoppt: %d von %d Einträgen nicht bearbeitet.";
// Takes width, height and name in that order; the "\n\n" breaks set the file's details apart from
// the message.
inline constexpr std::string_view kWriteFailed =
    "Ein Fehler ist aufgetreten, bitte den Speicherordner prüfen. Der Vorgang wird angehalten.\n\n"
    "Der Fehler betrifft folgende Datei:\n\nBreite: %d Höhe: %d Name: %s";
inline constexpr std::string_view kEmptyOutputPicture = "Das Bild '%s' ist leer.";
inline constexpr std::string_view kSourceEmpty = "Die Datei '%s' ist leer.";
// These texts take the file's path inside the single quotes that the pattern supplies.
inline constexpr std::string_view kSourceLocked = "Die Datei '%s' wird von einem anderen Programm benutzt.";

// Settings file, profiles, file types
inline constexpr std::string_view kPatternNotSet = "Pattern not set";
inline constexpr std::string_view kSettingsFileTooLarge = "Die Datei '%s' ist zu groß für eine Einstellungsdatei.";
inline constexpr std::string_view kSettingsFileTooDeep = "Die Datei '%s' ist zu tief verschachtelt für eine Einstellungsdatei.";
// The number is the position in the file at which the XML parser stopped.
inline constexpr std::string_view kSettingsFileDamaged = "Die Datei '%s' ist keine gültige XML-Datei (Fehler an Position %d).";
// The value, the section and key ("BildQuality/ProgressBar_Quality"), the file.
inline constexpr std::string_view kNotAnInteger = "Der Wert '%s' von %s in der Datei '%s' ist keine gültige Ganzzahl.";
// Takes the file's path and then two numbers of characters.
inline constexpr std::string_view kWatermarkTextShortened =
    "Der Wasserzeichentext in '%s' ist länger als %d Zeichen; nur die ersten %d Zeichen werden verwendet.";
inline constexpr std::string_view kSettingsFolderNotCreated = "Der Einstellungsordner '%s' kann nicht angelegt werden.";
inline constexpr std::string_view kFilterAll = "Alle";
// The part before the bar is the label and the part after it is the wildcard pattern, so the bar
// must stay.
inline constexpr std::string_view kFilterAllFiles = "Alle Dateien (*.*)|*.*";
inline constexpr std::string_view kNewProfileTitle = "Neues Profil";
// Ends with a colon and a space, so the typed name follows it directly.
inline constexpr std::string_view kNewProfilePrompt = "Bitte geben Sie einen Profilnamen ein: ";
inline constexpr std::string_view kProfileNameNotAllowed = "Dieser Dateiname ist nicht erlaubt.";
inline constexpr std::string_view kProfileExists = "Ein Profil unter diesem Namen ist schon vorhanden.";
inline constexpr std::string_view kProfileNotSaved = "Das Profil %s konnte nicht gespeichert werden. %s";
inline constexpr std::string_view kProfileDeleted = "Das Profil wurde gelöscht.";
inline constexpr std::string_view kProfileLoaded = "Das Profil %s wurde geladen.";
inline constexpr std::string_view kOverviewSelectedProfile = "Ausgewähltes Profil";
inline constexpr std::string_view kOverviewNoProfile = "Kein Profil ausgewählt";
inline constexpr std::string_view kOverviewQuality = "Bildqualität (in %)";
inline constexpr std::string_view kOverviewFormat = "Ausgabeformat";
inline constexpr std::string_view kOverviewLossless = "Verlustfrei";
inline constexpr std::string_view kOverviewEffort = "Aufwand";
inline constexpr std::string_view kOverviewOriginalSize = "Originale Bildgröße";
inline constexpr std::string_view kOverviewPercentSize = "Prozentuale Anpassung";
inline constexpr std::string_view kOverviewSizePercent = "Anpassung (in %)";
inline constexpr std::string_view kOverviewOwnSize = "Eigene Größenanpassung";
inline constexpr std::string_view kOverviewWidth = "Breite (in Pixel)";
inline constexpr std::string_view kOverviewHeight = "Höhe (in Pixel)";
inline constexpr std::string_view kOverviewSmooth = "Glatt skalieren";
inline constexpr std::string_view kOverviewFit = "Einpassen";
inline constexpr std::string_view kOverviewNoColouring = "Keine Färbung";
inline constexpr std::string_view kOverviewSepia = "Sepiafärbung";
inline constexpr std::string_view kOverviewColouringPercent = "Färbung (in %)";
inline constexpr std::string_view kOverviewOwnColour = "Eigene Farbe";
inline constexpr std::string_view kOverviewWhiteFilter = "Weißfilter";
inline constexpr std::string_view kOverviewNoWatermark = "Kein Wasserzeichen";
inline constexpr std::string_view kOverviewPictureWatermark = "Wasserzeichenbild";
inline constexpr std::string_view kOverviewWatermarkFile = "Ausgewähltes Wasserzeichen";
inline constexpr std::string_view kOverviewBuiltinPicture = "Programminternes Bild";
inline constexpr std::string_view kOverviewWatermarkScale = "Größe des Wasserzeichens";
inline constexpr std::string_view kOverviewTransparency = "Transparenz";
inline constexpr std::string_view kOverviewTransparencyPercent = "Wasserzeichentranparenz (in %)";
inline constexpr std::string_view kOverviewTextWatermark = "Wasserzeichenschrift";
inline constexpr std::string_view kOverviewWatermarkText = "Wasserzeichentext";
inline constexpr std::string_view kOverviewFontFace = "Schriftart";
inline constexpr std::string_view kOverviewMarginX = "Horizontale Position (in Pixel)";
inline constexpr std::string_view kOverviewMarginY = "Vertikale Position (in Pixel)";
inline constexpr std::string_view kOverviewPosition = "Postion des Wasserzeichen";
// The on and off values that stand beside the overview's switch rows.
inline constexpr std::string_view kOverviewOn = "An";
inline constexpr std::string_view kOverviewOff = "Aus";
// Item texts of the watermark scale box and the position group, by index.
inline constexpr std::string_view kWatermarkScaleItems[] = {
    "1/8 [ 0,125 ] - fache Verkleinerung", "1/4 [ 0,25 ] - fache Verkleinerung", "1/2 [ 0,5 ] - fache Verkleinerung",
    "normale Größe", "2 - fache Größe", "4 - fache Größe", "8 - fache Größe"};
// Five positions read by index; the order left top, left bottom, right top, right bottom, middle
// is the same as --position tl, bl, tr, br and c.
inline constexpr std::string_view kWatermarkPositionItems[] = {"Links oben", "Links unten", "Rechts oben",
                                                               "Rechts unten", "Mitte"};

// Colouring and watermark
inline constexpr std::string_view kWatermarkPictureMissing = "Es ist kein Wasserzeichen-Bild geladen.";
// The %s is a message that stands on its own line, followed by the fixed sentence after the line
// break.
inline constexpr std::string_view kWatermarkPictureKept = "%s\nDas bisherige Wasserzeichen-Bild bleibt erhalten.";
// A run refuses to start rather than stamp the logo in place of this picture.
inline constexpr std::string_view kWatermarkPictureUnloadable = "Das Wasserzeichenbild '%s' kann nicht geladen werden: %s";
inline constexpr std::string_view kStretchInvalid = "Das Bild kann nicht auf diese Größe gebracht werden.";
// The text watermark, like metafiles in kMetafileNeedsGui, is only drawn where a graphical
// interface is present.
inline constexpr std::string_view kTextNeedsGui = "Der Wasserzeichen-Text kann ohne grafische Oberfläche nicht gezeichnet werden.";
inline constexpr std::string_view kTextNotDrawn = "Der Wasserzeichen-Text kann nicht gezeichnet werden.";

// lumivo-batch: help, usage errors and run messages
inline constexpr std::string_view kCliPrefix = "lumivo-batch: %s";
inline constexpr std::string_view kCliVersion = "lumivo-batch %s";
// Uses German quotation marks, low opening and high closing, as typed characters rather than
// escapes.
inline constexpr std::string_view kCliHelpHint = "„lumivo-batch --help“ zeigt alle Optionen.";
// Descriptions start at column 24, and continuation lines are indented by 24 spaces to line up
// under them. Ranges given here also appear in the error texts, e.g. --margin -225..225 in
// kCliBadMargin and --fit 1..65500 in kCliBadFit, so they change together. The single percent sign
// in "P% (1..500)" is not doubled, unlike in kCliBadSize, so this text has to be written out as it
// stands rather than filled as a printf pattern.
inline constexpr std::string_view kCliHelp =
    "Aufruf: lumivo-batch [OPTION]... PFAD...\n"
    "Wandelt Bilddateien in JPEG-Dateien um, mit den Einstellungen von Lumivo.\n"
    "PFAD ist eine Datei oder ein Ordner; Ordner werden mit allen Unterordnern\n"
    "gesammelt.\n"
    "\n"
    "  -o, --dest ORDNER     unterhalb von ORDNER speichern (wird angelegt);\n"
    "                        ohne: neben jeder Originaldatei\n"
    "      --relative        die Ordnerstruktur erst ab jedem angegebenen Ordner\n"
    "                        nachbilden (~/Fotos/2024 -> ORDNER/2024/...)\n"
    "  -j, --jobs N          so viele Dateien gleichzeitig vorbereiten;\n"
    "                        ohne: eine je Prozessorkern\n"
    "      --memory GRÖSSE   die gleichzeitig vorbereiteten Dateien teilen sich\n"
    "                        so viel Arbeitsspeicher (z. B. 512M, 4G); ein Bild,\n"
    "                        das nicht mehr hineinpasst, wartet; ohne: die Hälfte\n"
    "                        des Arbeitsspeichers\n"
    "      --settings DATEI  Einstellungen aus DATEI (im Format von setup.xml);\n"
    "                        ohne: setup.xml des Einstellungsordners\n"
    "      --defaults        mit den Werten des ersten Programmstarts beginnen\n"
    "  -p, --profile NAME    die Bildeinstellungen eines gespeicherten Profils\n"
    "                        anwenden\n"
    "  -f, --format FORMAT   jpeg, webp, avif, jxl oder png (ohne: wie eingestellt);\n"
    "                        nur JPEG legt Transparenz auf Weiß\n"
    "  -q, --quality N       Qualität 0..100 (bei PNG ohne Wirkung)\n"
    "      --lossless, --lossy\n"
    "                        WebP, AVIF und JPEG XL verlustfrei oder nicht\n"
    "      --effort N        Aufwand 0..9: höher ist langsamer und kleiner\n"
    "                        (ohne: WebP 4, AVIF 3, JPEG XL 7, PNG 6)\n"
    "      --size GRÖSSE     original | P% (1..500) | BREITExHÖHE\n"
    "      --fit BREITExHÖHE | --fit N\n"
    "                        in das Feld einpassen (N: NxN), das Seitenverhältnis\n"
    "                        bleibt; kleinere Bilder bleiben, wie sie sind\n"
    "      --enlarge         mit --fit auch kleinere Bilder vergrößern\n"
    "      --smooth, --no-smooth\n"
    "                        glatt skalieren (Lanczos-Filter) oder Pixel nur\n"
    "                        weglassen und wiederholen\n"
    "      --sepia N         Sepiafärbung mit der Stärke 1..100\n"
    "      --tint RRGGBB[:N][:white]\n"
    "                        eigene Farbe (Rot zuerst), Stärke 1..100 (ohne: 25),\n"
    "                        mit Weißfilter\n"
    "      --no-colouring    keine Färbung\n"
    "      --text TEXT       Wasserzeichentext\n"
    "      --font \"NAME,PUNKTE[,bold][,italic][,underline][,strikeout][,#RRGGBB]\"\n"
    "                        Schrift des Wasserzeichentexts\n"
    "      --picture DATEI   Wasserzeichenbild; \"logo\": das Programmlogo\n"
    "      --scale 0..6      Größe des Wasserzeichenbilds: 0 = 1/8, 1 = 1/4,\n"
    "                        2 = 1/2, 3 = normale Größe, 4 = 2-fach, 5 = 4-fach,\n"
    "                        6 = 8-fach\n"
    "      --transparency N  Transparenz des Wasserzeichenbilds 0..100 %\n"
    "      --position tl|bl|tr|br|c\n"
    "                        Lage des Wasserzeichens: links oben, links unten,\n"
    "                        rechts oben, rechts unten, Mitte\n"
    "      --margin X,Y      Abstand des Wasserzeichens in Pixel (-225..225)\n"
    "      --no-watermark    kein Wasserzeichen\n"
    "      --keep-structure  die Ordnerstruktur unterhalb von ORDNER nachbilden\n"
    "      --flat            alle Dateien direkt in ORDNER speichern\n"
    "      --always-number   Dateinamen immer nummerieren ([0001]_name.jpg)\n"
    "      --number-on-collision\n"
    "                        nur nummerieren, wenn der Name schon vergeben ist\n"
    "      --skip-existing, --no-skip-existing\n"
    "                        eine Datei überspringen, deren Ausgabe es schon gibt\n"
    "                        (nummeriert nur bei Namensgleichheit), oder nicht\n"
    "      --exif, --no-exif EXIF und XMP übernehmen oder nicht\n"
    "      --no-location, --location\n"
    "                        beim Übernehmen GPS-Daten und Ortsangaben weglassen\n"
    "                        (Kamera, Datum und Urheber bleiben), oder nicht\n"
    "      --srgb, --no-srgb Bilder mit eigenem Farbprofil nach sRGB umrechnen\n"
    "                        (die Ausgabe trägt dann kein Profil), oder nicht\n"
    "      --types LISTE     Dateitypen, die aus Ordnern genommen werden,\n"
    "                        z. B. jpg,png,tif (ohne: alle angebotenen Typen)\n"
    "      --checked-types   die in den Einstellungen markierten Dateitypen\n"
    "  -n, --dry-run         nur anzeigen, welche Dateien entstünden; nichts\n"
    "                        schreiben und keinen Ordner anlegen\n"
    "      --report DATEI    je Datei ein JSON-Objekt als Zeile in DATEI\n"
    "                        (source, output, ok, reason, kind, width, height,\n"
    "                        bytes, milliseconds; skipped bei übersprungenen)\n"
    "  -v, --verbose         zu jeder Datei Ergebnis und Dauer auf der\n"
    "                        Fehlerausgabe, auch bei Erfolg\n"
    "      --quiet           keine Fortschrittsanzeige\n"
    "      --language de|en  Sprache der Meldungen und der Hilfe; ohne:\n"
    "                        LUMIVO_LANGUAGE, sonst die Sprache des Systems\n"
    "      --no-sync         Dateien nicht auf die Platte zwingen, bevor sie ihren\n"
    "                        Namen bekommen: schneller bei vielen kleinen Dateien,\n"
    "                        aber ein Stromausfall kann gemeldete Dateien leeren\n"
    "      --list-profiles   die gespeicherten Profile zeigen, eines je Zeile\n"
    "      --show-settings   die Einstellungen zeigen, mit denen umgewandelt würde\n"
    "  -h, --help            diese Hilfe anzeigen\n"
    "      --version         die Versionsnummer anzeigen\n"
    "\n"
    "Zuerst gelten die Einstellungsdatei, dann das Profil, dann die Optionen in\n"
    "ihrer Reihenfolge; spätere Optionen ersetzen frühere. Der Einstellungsordner\n"
    "ist LUMIVO_CONFIG_DIR, wenn gesetzt. Eine Datei, die mehrfach angegeben ist,\n"
    "wird einmal umgewandelt. Strg+C hält nach der laufenden Datei an, ein zweites\n"
    "Strg+C sofort.\n"
    "\n"
    "Rückgabewert: 0, wenn jede Datei umgewandelt wurde; 1, wenn eine Datei nicht\n"
    "verarbeitet werden konnte; 2 bei einem falschen Aufruf; 130 nach Strg+C.\n";
// Each usage error names the option as it was typed, inside single quotes.
inline constexpr std::string_view kCliUnknownOption = "Unbekannte Option '%s'.";
inline constexpr std::string_view kCliMissingValue = "Die Option '%s' braucht einen Wert.";
inline constexpr std::string_view kCliNoValueAllowed = "Die Option '%s' nimmt keinen Wert.";
// Accepts plain bytes or a K, M, G or T suffix, with 16M as the smallest size; kCliHelp's examples
// are 512M and 4G.
inline constexpr std::string_view kCliBadMemory =
    "'%s' ist keine gültige Speichergröße für --memory (Bytes oder mit K, M, G, T; mindestens 16M).";
// Filled with the value, the option and the bounds: "'x' ist kein gültiger Wert für --quality
// (erlaubt: 0 bis 100)."
inline constexpr std::string_view kCliBadNumber = "'%s' ist kein gültiger Wert für %s (erlaubt: %d bis %d).";
// The doubled %% prints as one percent sign, so the user sees "P%".
inline constexpr std::string_view kCliBadSize =
    "'%s' ist keine gültige Größe für --size (original, P%% mit P von 1 bis 500 oder BREITExHÖHE).";
inline constexpr std::string_view kCliBadTint =
    "'%s' ist keine gültige Färbung für --tint (RRGGBB[:N][:white], N von 1 bis 100).";
inline constexpr std::string_view kCliBadFont =
    "'%s' ist keine gültige Schrift für --font (\"NAME,PUNKTE[,bold][,italic][,underline][,strikeout][,#RRGGBB]\").";
// Lists the five position codes in the same order as kWatermarkPositionItems.
inline constexpr std::string_view kCliBadPosition = "'%s' ist keine gültige Lage für --position (tl, bl, tr, br oder c).";
inline constexpr std::string_view kCliBadMargin = "'%s' ist kein gültiger Abstand für --margin (X,Y von -225 bis 225).";
inline constexpr std::string_view kCliBadTypes = "'%s' ist kein angebotener Dateityp für --types.";
inline constexpr std::string_view kCliEmptyValue = "Die Option '%s' braucht einen nicht leeren Wert.";
inline constexpr std::string_view kCliNoPaths = "Es wurde keine Datei und kein Ordner angegeben.";
inline constexpr std::string_view kCliSettingsMissing = "Die Einstellungsdatei '%s' wurde nicht gefunden.";
// The first %s is the settings file's path; the second is a further text appended after the
// sentence.
inline constexpr std::string_view kCliSettingsUnreadable =
    "Die Einstellungsdatei '%s' kann nicht gelesen werden (mit --defaults ohne sie beginnen). %s";
inline constexpr std::string_view kCliProfileMissing = "Das Profil '%s' ist nicht vorhanden oder nicht lesbar. %s";
inline constexpr std::string_view kCliPathMissing = "'%s' wurde nicht gefunden.";
inline constexpr std::string_view kCliDestinationNotFolder = "Der Zielordner '%s' kann nicht angelegt werden.";
inline constexpr std::string_view kCliStopRequested =
    "Abbruch: die laufende Datei wird noch fertig; ein zweites Strg+C bricht sofort ab.";
// Filled with the files done and then the total.
inline constexpr std::string_view kCliStopped = "Angehalten nach %d von %d Dateien.";
inline constexpr std::string_view kCliOutputFailed = "Die Standardausgabe kann nicht geschrieben werden: %s.";
inline constexpr std::string_view kCliBadFit =
    "'%s' ist keine gültige Größe für --fit (BREITExHÖHE oder N, jeweils 1 bis 65500).";
inline constexpr std::string_view kCliBadLanguage = "'%s' ist keine gültige Sprache für --language (de oder en).";
inline constexpr std::string_view kTranslationMissing =
    "Die Übersetzung wurde nicht gefunden (%s); die Texte bleiben deutsch.";
// Filled with the value of the LUMIVO_SIMD environment variable; the four names in parentheses are
// the ones the text accepts.
inline constexpr std::string_view kSimdLevelUnknown =
    "LUMIVO_SIMD=%s ist unbekannt (none, sse2, avx2 oder avx512); es gilt, was der Prozessor kann.";
// These two texts state option dependencies that kCliHelp describes: --enlarge only together with
// --fit, and --relative only with --dest.
inline constexpr std::string_view kCliEnlargeWithoutFit = "Die Option '--enlarge' gilt nur zusammen mit --fit.";
inline constexpr std::string_view kCliRelativeWithoutDest = "Die Option '--relative' braucht einen Zielordner (--dest).";
inline constexpr std::string_view kCliReportFailed = "Der Bericht '%s' kann nicht geschrieben werden: %s.";
// The per-file success line of --verbose: source, output, width, height, bytes and milliseconds,
// in that order.
inline constexpr std::string_view kCliEntryWritten = "%s -> %s: %d x %d Pixel, %d Bytes, %d ms";
// The failure counterpart: source, reason and milliseconds.
inline constexpr std::string_view kCliEntryFailed = "%s: %s (%d ms)";
inline constexpr std::string_view kCliOverviewKeepAspect = "Seitenverhältnis beibehalten";
inline constexpr std::string_view kCliOverviewEnlarge = "Kleinere Bilder vergrößern";

// The output formats beside JPEG: what an encoder answers.
inline constexpr std::string_view kEncoderUnavailable = "Das Ausgabeformat %s kann nicht geschrieben werden: %s.";
// Both encoder texts take the format's name first and then the encoder's reason.
inline constexpr std::string_view kEncoderFailed = "Das Bild kann nicht als %s gespeichert werden: %s.";
// Width and height come first and the format's name last.
inline constexpr std::string_view kOutputTooLargeForFormat = "Das Bild (%d x %d Pixel) ist für %s zu groß.";

// An entry not converted because its output exists (skip existing).
inline constexpr std::string_view kSkippedLine = "%s übersprungen: %s gibt es schon";
inline constexpr std::string_view kCliBadFormat = "'%s' ist kein Ausgabeformat für --format (jpeg, webp, avif, jxl oder png).";
// States the same rule for the command line that kSkipExistingNumberedHint states for the switches
// on the options page.
inline constexpr std::string_view kCliSkipWithAlwaysNumber =
    "--skip-existing trifft nie auf einen vorhandenen Namen, solange jede Ausgabe nummeriert wird (--always-number).";

}  // namespace lumivo::texts
