<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>texts</name>
    <message>
        <extracomment>kApplicationTitle</extracomment>
        <source>Lumivo</source>
        <translation>Lumivo</translation>
    </message>
    <message>
        <extracomment>kTitleName</extracomment>
        <source>Lumivo </source>
        <translation>Lumivo </translation>
    </message>
    <message>
        <extracomment>kTitleVersion</extracomment>
        <source>2.0.2</source>
        <translation>2.0.2</translation>
    </message>
    <message>
        <extracomment>kTitleDateWord</extracomment>
        <source> vom </source>
        <translation> of </translation>
    </message>
    <message>
        <extracomment>kTitleDate</extracomment>
        <source>10. Oktober 2011</source>
        <translation>10 October 2011</translation>
    </message>
    <message>
        <extracomment>kCaptionHint</extracomment>
        <source>Halt mich fest und beweg mich. Ich folge Dir.</source>
        <translation>Hold me and move me. I will follow you.</translation>
    </message>
    <message>
        <extracomment>kMinimise</extracomment>
        <source>__</source>
        <translation>__</translation>
    </message>
    <message>
        <extracomment>kMinimiseHint</extracomment>
        <source>Legt das Programm in die Taskleiste.</source>
        <translation>Puts the program into the taskbar.</translation>
    </message>
    <message>
        <extracomment>kClose</extracomment>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <extracomment>kCloseHint</extracomment>
        <source>Beendet das Programm.</source>
        <translation>Ends the program.</translation>
    </message>
    <message>
        <extracomment>kTabStart</extracomment>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <extracomment>kTabStartHint</extracomment>
        <source>Startseite des Lumivo2 mit Dateiliste.</source>
        <translation>Start page of Lumivo2 with the file list.</translation>
    </message>
    <message>
        <extracomment>kTabAdjustments</extracomment>
        <source>Bildanpassungen</source>
        <translation>Adjustments</translation>
    </message>
    <message>
        <extracomment>kTabAdjustmentsHint</extracomment>
        <source>Hier können Anpassungen für die Bilder vorgenommen werden.</source>
        <translation>Here the pictures' adjustments are set.</translation>
    </message>
    <message>
        <extracomment>kTabOptions</extracomment>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <extracomment>kTabOptionsHint</extracomment>
        <source>Generelle Einstellungen des Programmes.</source>
        <translation>General settings of the program.</translation>
    </message>
    <message>
        <extracomment>kTabProfiles</extracomment>
        <source>Profile</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <extracomment>kTabProfilesHint</extracomment>
        <source>Profilverwaltung, mit der die Bildanpassungen geladen und gespeichert werden können.</source>
        <translation>Profile management: store the adjustments and load them again.</translation>
    </message>
    <message>
        <extracomment>kTabInfo</extracomment>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <extracomment>kTabInfoHint</extracomment>
        <source>Kleine Informationen zum Programm sowie Impressum.</source>
        <translation>A little about the program, and the imprint.</translation>
    </message>
    <message>
        <extracomment>kKeyControl</extracomment>
        <source>Strg</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <extracomment>kKeyShift</extracomment>
        <source>Umschalt</source>
        <translation>Shift</translation>
    </message>
    <message>
        <extracomment>kKeyAlt</extracomment>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <extracomment>kKeyDelete</extracomment>
        <source>Entf</source>
        <translation>Del</translation>
    </message>
    <message>
        <extracomment>kKeyPageUp</extracomment>
        <source>Bild auf</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <extracomment>kKeyPageDown</extracomment>
        <source>Bild ab</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <extracomment>kKeyEscape</extracomment>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <extracomment>kOpen</extracomment>
        <source>Öffnen..</source>
        <translation>Open..</translation>
    </message>
    <message>
        <extracomment>kOpenHint</extracomment>
        <source>Linksklick öffnet Dateien. Rechtsklick öffnet ganze Verzeichnisse und Unterverzeichnisse.</source>
        <translation>Left click opens files. Right click opens whole folders with their subfolders.</translation>
    </message>
    <message>
        <extracomment>kClearList</extracomment>
        <source>Liste leeren</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <extracomment>kClearListHint</extracomment>
        <source>Entfernt alle Einträge aus der Dateiliste</source>
        <translation>Removes every entry from the file list</translation>
    </message>
    <message>
        <extracomment>kSaveToFolder</extracomment>
        <source>Speichern im Ordner ..</source>
        <translation>Save in folder ..</translation>
    </message>
    <message>
        <extracomment>kSaveToFolderHint</extracomment>
        <source>Speichert alles in einem bestimmten Ordner</source>
        <translation>Saves everything in a folder of your choice</translation>
    </message>
    <message>
        <extracomment>kSaveBeside</extracomment>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <extracomment>kSaveBesideHint</extracomment>
        <source>Speichert alles im gleichen Ordner wie die Originaldatei. Die Originaldatei wird nicht überschrieben.</source>
        <translation>Saves everything in the same folder as the original file. The original file is not overwritten.</translation>
    </message>
    <message>
        <extracomment>kLog</extracomment>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <extracomment>kLogHint</extracomment>
        <source>Zeigt den Bericht an.</source>
        <translation>Shows the report.</translation>
    </message>
    <message>
        <extracomment>kStop</extracomment>
        <source>Stopp</source>
        <translation>Stop</translation>
    </message>
    <message>
        <extracomment>kStopHint</extracomment>
        <source>Stoppt eine laufende Dateiumwandlung.</source>
        <translation>Stops a running conversion.</translation>
    </message>
    <message>
        <extracomment>kPreviewSwitch</extracomment>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <extracomment>kPreviewSwitchHint</extracomment>
        <source>Zeigt im Vorschaufenster die Bilder an.</source>
        <translation>Shows the pictures in the preview.</translation>
    </message>
    <message>
        <extracomment>kPreviewHint</extracomment>
        <source>Vorschaubild in verkleinerter Form.</source>
        <translation>Preview of the picture, reduced.</translation>
    </message>
    <message>
        <extracomment>kFileListHint</extracomment>
        <source>Hier stehen die Dateien, welche zur Umwandlung bereit sind.</source>
        <translation>The files ready for conversion.</translation>
    </message>
    <message>
        <extracomment>kCounterWord</extracomment>
        <source>Bild</source>
        <translation>Picture</translation>
    </message>
    <message>
        <extracomment>kCounter</extracomment>
        <source>%s %d / %d</source>
        <translation>%s %d / %d</translation>
    </message>
    <message>
        <extracomment>kCounterHint</extracomment>
        <source>Akuteller Eintrag der Dateiliste  / Summe aller Einträge.</source>
        <translation>Current entry of the file list / number of all entries.</translation>
    </message>
    <message>
        <extracomment>kNameLineHint</extracomment>
        <source>Aktueller Name vom markierten Eintag der Dateiliste.</source>
        <translation>Name of the selected entry of the file list.</translation>
    </message>
    <message>
        <extracomment>kFileError</extracomment>
        <source>Dateifehler: </source>
        <translation>File error: </translation>
    </message>
    <message>
        <extracomment>kProgressBarHint</extracomment>
        <source>Bearbeitungsvorgang  als Fortschrittsbalken.</source>
        <translation>Progress of the conversion.</translation>
    </message>
    <message>
        <extracomment>kProgressStart</extracomment>
        <source>Fertig 0,00 %</source>
        <translation>Done 0.00%</translation>
    </message>
    <message>
        <extracomment>kProgressHint</extracomment>
        <source>Zeigt an, wieviel Prozent der aktuellen Aufgabe bearbeitet wurde.</source>
        <translation>Shows how many percent of the current task are done.</translation>
    </message>
    <message>
        <extracomment>kTimeLineHint</extracomment>
        <source>Zeigt die Dauer und die geschätzte verbleibende Zeit an.</source>
        <translation>Shows the time taken and the estimated time left.</translation>
    </message>
    <message>
        <extracomment>kOpenFolderTitle</extracomment>
        <source>Ordner mit Bildern auswählen</source>
        <translation>Choose a folder with pictures</translation>
    </message>
    <message>
        <extracomment>kSaveFolderTitle</extracomment>
        <source>Ordner zum Speichern auswählen</source>
        <translation>Choose the folder to save in</translation>
    </message>
    <message>
        <extracomment>kDialogNoPreview</extracomment>
        <source>Keine Vorschau</source>
        <translation>No preview</translation>
    </message>
    <message>
        <extracomment>kRunInProgress</extracomment>
        <source>Es läuft gerade eine Umwandlung. Bitte warten Sie, bis sie fertig ist, oder drücken Sie "Stopp".</source>
        <translation>A conversion is running. Please wait until it has finished, or press "Stop".</translation>
    </message>
    <message>
        <extracomment>kNoPicturesOfCheckedType</extracomment>
        <source>Keine Bilder gefunden: kein passender Dateityp gewählt (Optionen)</source>
        <translation>No pictures found: no matching file type checked (Options)</translation>
    </message>
    <message>
        <extracomment>kNoFilesFound</extracomment>
        <source>Keine Bilder gefunden: hier liegen keine Dateien</source>
        <translation>No pictures found: there are no files here</translation>
    </message>
    <message>
        <extracomment>kCloseWhileRunning</extracomment>
        <source>Die Umwandlung läuft noch. Soll sie nach den Bildern in Arbeit gestoppt und das Programm beendet werden?</source>
        <translation>The conversion is still running. Stop it after the pictures in progress and quit?</translation>
    </message>
    <message>
        <extracomment>kEntryFailed</extracomment>
        <source>Fehlgeschlagen: %s</source>
        <translation>Failed: %s</translation>
    </message>
    <message>
        <extracomment>kSubTabQuality</extracomment>
        <source>Bildqualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <extracomment>kSubTabQualityHint</extracomment>
        <source>Hier wird die Qualität der Bilder festgelegt. Ein guter Wert bei Digitalbildern liegt bei etwa 60%.</source>
        <translation>Here the quality of the pictures is set. A good value for digital photos is about 60%.</translation>
    </message>
    <message>
        <extracomment>kSubTabSize</extracomment>
        <source>Bildgröße / Zuschneiden</source>
        <translation>Size / Cropping</translation>
    </message>
    <message>
        <extracomment>kSubTabSizeHint</extracomment>
        <source>Die Bildgröße kann in verschiedenen Varianten festgelegt werden. Die prozentuale Anpassung ist die günstigste, da Bildbreite und Bildhöhe im Verhältnis gleich bleiben. </source>
        <translation>The picture size can be set in several ways. Percent is the best choice, since width and height keep their proportion. </translation>
    </message>
    <message>
        <extracomment>kSubTabColouring</extracomment>
        <source>Färbung</source>
        <translation>Tint</translation>
    </message>
    <message>
        <extracomment>kSubTabColouringHint</extracomment>
        <source>Die Färbung ist nett, um Bilder altern zu lassen, oder um Helligkeitsabstufungen vorzunehmen.</source>
        <translation>A tint is nice to make pictures look old, or to shift their brightness.</translation>
    </message>
    <message>
        <extracomment>kSubTabWatermark</extracomment>
        <source>Wasserzeichen</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <extracomment>kSubTabWatermarkHint</extracomment>
        <source>Das Wasserzeichen kann ein Bild oder ein Text sein und wird in das Ausgabebild eingebunden.</source>
        <translation>The watermark can be a picture or a text; it is put into the output picture.</translation>
    </message>
    <message>
        <extracomment>kPercentLabel</extracomment>
        <source>%s: %d%%</source>
        <translation>%s: %d%%</translation>
    </message>
    <message>
        <extracomment>kBarSize</extracomment>
        <source>Bildgröße</source>
        <translation>Size</translation>
    </message>
    <message>
        <extracomment>kBarSepia</extracomment>
        <source>Sepiafärbung</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <extracomment>kBarTransparency</extracomment>
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <extracomment>kStepDown</extracomment>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <extracomment>kStepUp</extracomment>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <extracomment>kQualityBarHint</extracomment>
        <source>Hier legt man die Qualität für die Ausgabe fest.</source>
        <translation>Sets the quality of the output.</translation>
    </message>
    <message>
        <extracomment>kOriginalHeading</extracomment>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <extracomment>kAdjustedHeading</extracomment>
        <source>Angepasst</source>
        <translation>Adjusted</translation>
    </message>
    <message>
        <extracomment>kQualityOriginalHint</extracomment>
        <source>Originalbild.</source>
        <translation>Original picture.</translation>
    </message>
    <message>
        <extracomment>kQualityAdjustedHint</extracomment>
        <source>Angepasstes Bild mit eingestellter Bildqualität.</source>
        <translation>Adjusted picture at the chosen quality.</translation>
    </message>
    <message>
        <extracomment>kOutputFormatLabel</extracomment>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <extracomment>kOutputFormatName</extracomment>
        <source>Ausgabeformat</source>
        <translation>Output format</translation>
    </message>
    <message>
        <extracomment>kOutputFormatHint</extracomment>
        <source>Das Dateiformat der Ausgabebilder. JPEG öffnet jedes Programm; WebP, AVIF und JPEG XL werden bei gleicher Qualität kleiner und behalten die Transparenz; PNG speichert verlustfrei.</source>
        <translation>The file format of the output pictures. Every program opens JPEG; WebP, AVIF and JPEG XL are smaller at the same quality and keep transparency; PNG is lossless.</translation>
    </message>
    <message>
        <extracomment>kOutputFormatItems[0]</extracomment>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <extracomment>kOutputFormatItems[1]</extracomment>
        <source>WebP</source>
        <translation>WebP</translation>
    </message>
    <message>
        <extracomment>kOutputFormatItems[2]</extracomment>
        <source>AVIF</source>
        <translation>AVIF</translation>
    </message>
    <message>
        <extracomment>kOutputFormatItems[3]</extracomment>
        <source>JPEG XL</source>
        <translation>JPEG XL</translation>
    </message>
    <message>
        <extracomment>kOutputFormatItems[4]</extracomment>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <extracomment>kLossless</extracomment>
        <source>Verlustfrei</source>
        <translation>Lossless</translation>
    </message>
    <message>
        <extracomment>kLosslessHint</extracomment>
        <source>Das Bild wird ohne jeden Verlust gespeichert: die Datei wird größer, die Bildqualität gilt dann nicht.</source>
        <translation>The picture is stored without any loss: the file gets larger, and the quality does not apply.</translation>
    </message>
    <message>
        <extracomment>kLosslessJpegHint</extracomment>
        <source>JPEG kennt keine verlustfreie Speicherung.</source>
        <translation>JPEG has no lossless mode.</translation>
    </message>
    <message>
        <extracomment>kLosslessPngHint</extracomment>
        <source>PNG speichert immer verlustfrei.</source>
        <translation>PNG is always lossless.</translation>
    </message>
    <message>
        <extracomment>kEffortLabel</extracomment>
        <source>Aufwand (0 schnell … 9 klein):</source>
        <translation>Effort (0 fast … 9 small):</translation>
    </message>
    <message>
        <extracomment>kEffortName</extracomment>
        <source>Aufwand</source>
        <translation>Effort</translation>
    </message>
    <message>
        <extracomment>kEffortDefault</extracomment>
        <source>Standard</source>
        <translation>Default</translation>
    </message>
    <message>
        <extracomment>kEffortHint</extracomment>
        <source>Wie lange nach einer kleineren Datei gesucht wird: 0 am schnellsten, 9 am kleinsten. "Standard" nimmt den üblichen Wert des Formats.</source>
        <translation>How long the encoder looks for a smaller file: 0 is fastest, 9 smallest. "Default" takes the format's usual value.</translation>
    </message>
    <message>
        <extracomment>kEffortJpegHint</extracomment>
        <source>Für JPEG gibt es keinen Aufwand einzustellen.</source>
        <translation>JPEG has no effort to set.</translation>
    </message>
    <message>
        <extracomment>kQualityLosslessHint</extracomment>
        <source>Verlustfrei gespeicherte Bilder haben keine Bildqualität.</source>
        <translation>Pictures stored lossless have no quality setting.</translation>
    </message>
    <message>
        <extracomment>kOutputBytes</extracomment>
        <source>%s Bytes</source>
        <translation>%s bytes</translation>
    </message>
    <message>
        <extracomment>kOutputBytesHint</extracomment>
        <source>So groß wird das Testbild im gewählten Format.</source>
        <translation>The size of the test picture in the chosen format.</translation>
    </message>
    <message>
        <extracomment>kSizeOriginal</extracomment>
        <source>Originalgröße</source>
        <translation>Original size</translation>
    </message>
    <message>
        <extracomment>kSizeOriginalHint</extracomment>
        <source>Dieser Schalter legt fest, dass die Bildgröße gleich bleibt.</source>
        <translation>With this switch the picture keeps its size.</translation>
    </message>
    <message>
        <extracomment>kSizePercent</extracomment>
        <source>Anpassung in Prozent</source>
        <translation>Size in percent</translation>
    </message>
    <message>
        <extracomment>kSizePercentHint</extracomment>
        <source>Die Bildgröße wird proportional geändert. Die Bildbreite bleibt im Verhältnis gleich zur Bildhöhe. Eine Bildvergrößerung ist auch möglich.</source>
        <translation>The size changes in proportion: width and height keep their ratio. Enlarging is possible too.</translation>
    </message>
    <message>
        <extracomment>kSizeOwn</extracomment>
        <source>Eigene Bildgröße</source>
        <translation>Own size</translation>
    </message>
    <message>
        <extracomment>kSizeOwnHint</extracomment>
        <source>Schaltet den Modus für die eigenen Bildmaße ein. Die Bildbreite und Bildhöhe  wird auf diese Maße festgelegt, eine Bildverzerrung ist hier jedoch meistens der Fall.</source>
        <translation>Switches to your own width and height. The picture gets exactly these sizes, which mostly distorts it.</translation>
    </message>
    <message>
        <extracomment>kSizeWidth</extracomment>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <extracomment>kSizeWidthHint</extracomment>
        <source>Bildbreite in Pixel.</source>
        <translation>Width in pixels.</translation>
    </message>
    <message>
        <extracomment>kSizeHeight</extracomment>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <extracomment>kSizeHeightHint</extracomment>
        <source>Bildhöhe in Pixel.</source>
        <translation>Height in pixels.</translation>
    </message>
    <message>
        <extracomment>kSizeFit</extracomment>
        <source>Einpassen, Seitenverhältnis bleibt</source>
        <translation>Fit inside, keep proportions</translation>
    </message>
    <message>
        <extracomment>kSizeFitHint</extracomment>
        <source>Das Bild wird so verkleinert, dass es in Breite und Höhe passt; das Seitenverhältnis bleibt erhalten, es wird nicht verzerrt. Kleinere Bilder bleiben, wie sie sind.</source>
        <translation>The picture is reduced until it fits the width and the height; its proportions stay, it is not distorted. Smaller pictures stay as they are.</translation>
    </message>
    <message>
        <extracomment>kSizeZeroRefused</extracomment>
        <source>Mindestens 1 Pixel: eine 0 wird nicht übernommen.</source>
        <translation>At least 1 pixel: a 0 is not taken.</translation>
    </message>
    <message>
        <extracomment>kSizeSmooth</extracomment>
        <source>Glatt skalieren</source>
        <translation>Smooth scaling</translation>
    </message>
    <message>
        <extracomment>kSizeSmoothHint</extracomment>
        <source>Beim Verkleinern fließen alle Pixel in das Ergebnis ein (Lanczos-Filter): feine Muster ergeben kein Moiré und schräge Kanten keine Treppen. Beim Vergrößern entstehen weiche Übergänge statt Blöcken. Ausgeschaltet werden Pixel nur weggelassen oder wiederholt (etwas schneller).</source>
        <translation>When reducing, every pixel counts towards the result (Lanczos filter): fine patterns give no moiré and slanted edges no stairs. When enlarging, transitions are soft instead of blocky. Switched off, pixels are only left out or repeated (a little faster).</translation>
    </message>
    <message>
        <extracomment>kColouringNone</extracomment>
        <source>Keine Färbung</source>
        <translation>No tint</translation>
    </message>
    <message>
        <extracomment>kColouringNoneHint</extracomment>
        <source>Färbung für Bilder ausschalten.</source>
        <translation>Switches tinting off.</translation>
    </message>
    <message>
        <extracomment>kColouringSepia</extracomment>
        <source>Sepia-Färbung</source>
        <translation>Sepia tint</translation>
    </message>
    <message>
        <extracomment>kColouringSepiaHint</extracomment>
        <source>Sepia-Färbung für Bilder einschalten (Verblasste Schwarz-Weiß-Fotografien, deren "Schwarz"-Anteil bräunlich geworden ist und deren Weiß auf dem Papier mit der Zeit gelblich-creme erscheint. Die meisten Fotografie-Abzüge, die 60 Jahre und älter sind, zeigen die Sepia-Charakteristik. Heutzutage sind für diesen Effekt auch eigens spezielle Sepia-Filme käuflich.)</source>
        <translation>Switches the sepia tint on (faded black-and-white photographs whose "black" has turned brownish and whose white paper has become yellowish cream over time. Most photographic prints 60 years and older show the sepia look. Today there are even special sepia films for this effect.)</translation>
    </message>
    <message>
        <extracomment>kColouringStrengthHint</extracomment>
        <source>Die Stärke der Färbung.</source>
        <translation>The strength of the tint.</translation>
    </message>
    <message>
        <extracomment>kColouringOwn</extracomment>
        <source>Eigene Färbung</source>
        <translation>Own colour</translation>
    </message>
    <message>
        <extracomment>kColouringOwnHint</extracomment>
        <source>Eine eigene Farb - Färbung für Bilder einschalten.</source>
        <translation>Switches a tint in a colour of your own on.</translation>
    </message>
    <message>
        <extracomment>kOwnColourPanel</extracomment>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <extracomment>kOwnColourPanelHint</extracomment>
        <source>Hier wird die Farbe für die eigene Färbung ausgewählt. Nicht jede Farbe führt zu einer direkten Färbung im Testbild. Eigene Tests sind sicherlich aufschlußreicher.</source>
        <translation>Here the colour of your own tint is chosen. Not every colour tints the test picture visibly. Your own tests will tell more.</translation>
    </message>
    <message>
        <extracomment>kWhiteFilter</extracomment>
        <source>Weißfilter</source>
        <translation>White filter</translation>
    </message>
    <message>
        <extracomment>kWhiteFilterHint</extracomment>
        <source>Durch den Weißfilter hellen die weißen Bereiche nicht weiter auf.</source>
        <translation>With the white filter, white areas get no brighter.</translation>
    </message>
    <message>
        <extracomment>kColouringOriginalHint</extracomment>
        <source>Das ist das Originalbild.</source>
        <translation>This is the original picture.</translation>
    </message>
    <message>
        <extracomment>kColouringAdjustedHint</extracomment>
        <source>Dies ist das Testbild mit der eingestellten Färbung.</source>
        <translation>This is the test picture with the chosen tint.</translation>
    </message>
    <message>
        <extracomment>kWatermarkNone</extracomment>
        <source>Kein Wasserzeichen</source>
        <translation>No watermark</translation>
    </message>
    <message>
        <extracomment>kWatermarkNoneHint</extracomment>
        <source>Schaltet alle Wasserzeichen aus.</source>
        <translation>Switches every watermark off.</translation>
    </message>
    <message>
        <extracomment>kWatermarkPicture</extracomment>
        <source>Bild - Wasserzeichen verwenden</source>
        <translation>Use a picture watermark</translation>
    </message>
    <message>
        <extracomment>kWatermarkPictureHint</extracomment>
        <source>Schaltet das Bild-Wasserzeichen an.</source>
        <translation>Switches the picture watermark on.</translation>
    </message>
    <message>
        <extracomment>kWatermarkImageHint</extracomment>
        <source>Dies ist das aktuelle Bild-Wasserzeichen.</source>
        <translation>This is the current watermark picture.</translation>
    </message>
    <message>
        <extracomment>kChoosePicture</extracomment>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <extracomment>kChoosePictureHint</extracomment>
        <source>Wasserzeichenbild aussuchen.</source>
        <translation>Choose the watermark picture.</translation>
    </message>
    <message>
        <extracomment>kClearPicture</extracomment>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <extracomment>kClearPictureHint</extracomment>
        <source>Wasserzeichenbild auf Standard zurücksetzen.</source>
        <translation>Resets the watermark picture to the default.</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleHint</extracomment>
        <source>Wasserzeichengröße im Ausgabebild.</source>
        <translation>Size of the watermark in the output picture.</translation>
    </message>
    <message>
        <extracomment>kTransparencyHint</extracomment>
        <source>Hiermit wird die Transparenz für das Bild-Wasserzeichen ein- oder ausgeschaltet.</source>
        <translation>Switches the transparency of the picture watermark on or off.</translation>
    </message>
    <message>
        <extracomment>kTransparencyBarHint</extracomment>
        <source>Tranparenzwert des Bild-Wasserzeichens.</source>
        <translation>Transparency of the picture watermark.</translation>
    </message>
    <message>
        <extracomment>kWatermarkText</extracomment>
        <source>Text - Wasserzeichen verwenden</source>
        <translation>Use a text watermark</translation>
    </message>
    <message>
        <extracomment>kWatermarkTextHint</extracomment>
        <source>Schaltet das Text-Wasserzeichen an.</source>
        <translation>Switches the text watermark on.</translation>
    </message>
    <message>
        <extracomment>kWatermarkTextEditHint</extracomment>
        <source>Hier steht der Text, welcher im Bild als Wasserzeichen eingefügt wird.</source>
        <translation>The text that is put into the picture as a watermark.</translation>
    </message>
    <message>
        <extracomment>kFontPanel</extracomment>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <extracomment>kFontPanelCaption</extracomment>
        <source>%s: %d</source>
        <translation>%s: %d</translation>
    </message>
    <message>
        <extracomment>kMarginX</extracomment>
        <source>Abstand links/rechts</source>
        <translation>Margin left/right</translation>
    </message>
    <message>
        <extracomment>kMarginXHint</extracomment>
        <source>Abstand zum linken bzw. rechten Rand des Bildes</source>
        <translation>Distance from the left or right edge of the picture</translation>
    </message>
    <message>
        <extracomment>kMarginY</extracomment>
        <source>Abstand oben/unten</source>
        <translation>Margin top/bottom</translation>
    </message>
    <message>
        <extracomment>kMarginYHint</extracomment>
        <source>Abstand zum oberen bzw. unteren Rand des Bildes</source>
        <translation>Distance from the top or bottom edge of the picture</translation>
    </message>
    <message>
        <extracomment>kPositionGroup</extracomment>
        <source> Wasserzeichen - Position</source>
        <translation> Watermark position</translation>
    </message>
    <message>
        <extracomment>kPositionGroupHint</extracomment>
        <source>Dies legt die Position des Wasserzeichen fest.</source>
        <translation>This sets the position of the watermark.</translation>
    </message>
    <message>
        <extracomment>kFontDialogColour</extracomment>
        <source>Farbe:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <extracomment>kMouseHints</extracomment>
        <source>Mauszeigertipps im Programm</source>
        <translation>Mouse hints in the program</translation>
    </message>
    <message>
        <extracomment>kMouseHintsHint</extracomment>
        <source>Im ganzen Programm sind die Mauszeigertipps sichtbar.</source>
        <translation>Mouse hints are shown throughout the program.</translation>
    </message>
    <message>
        <extracomment>kFileListHints</extracomment>
        <source>Mauszeigertipps in der Dateiliste</source>
        <translation>Mouse hints in the file list</translation>
    </message>
    <message>
        <extracomment>kFileListHintsHint</extracomment>
        <source>Für die Dateiliste gibt es mehr Informationen zum Bild.</source>
        <translation>The file list tells more about each picture.</translation>
    </message>
    <message>
        <extracomment>kShowErrors</extracomment>
        <source>Programmfehler anzeigen</source>
        <translation>Show program errors</translation>
    </message>
    <message>
        <extracomment>kShowErrorsHint</extracomment>
        <source>Bei der Verarbeitung werden Programmfehler angezeigt, wenn dieser Schalter aktiv ist.</source>
        <translation>With this switch on, program errors are shown while converting.</translation>
    </message>
    <message>
        <extracomment>kKeepFolderStructure</extracomment>
        <source>Ordnerstrukturen beibehalten</source>
        <translation>Keep folder structures</translation>
    </message>
    <message>
        <extracomment>kKeepFolderStructureHint</extracomment>
        <source>Die Ordnerstruktur wird mitgespeichert, beginnend bei dem 1. Ordner des Pfades.</source>
        <translation>The folder structure is saved too, starting at the first folder of the path.</translation>
    </message>
    <message>
        <extracomment>kAlwaysNumber</extracomment>
        <source>Dateinamen-Nummer</source>
        <translation>File name number</translation>
    </message>
    <message>
        <extracomment>kAlwaysNumberHint</extracomment>
        <source>Die Dateinamen werden immer mit einer aufsteigenden Nummer durchnummeriert, wenn der Dateiname schon vorhanden ist. Diese Option ermöglicht nur, dass IMMER eine Nummer vergeben wird.</source>
        <translation>File names always get a rising number when the name is already taken. This option makes a number ALWAYS be given.</translation>
    </message>
    <message>
        <extracomment>kOnlyFileNames</extracomment>
        <source>Nur Dateinamen in Dateiliste</source>
        <translation>Only file names in the file list</translation>
    </message>
    <message>
        <extracomment>kOnlyFileNamesHint</extracomment>
        <source>Es werden nur die Dateinamen der Bilder in der Liste angezeigt, nicht die Verzeichnisse davor. Der komplette Pfad bleibt als Mauszeigertipp weiterhin sichtbar.</source>
        <translation>The list shows only the pictures' file names, not the folders before them. The complete path stays visible as a mouse hint.</translation>
    </message>
    <message>
        <extracomment>kKeepExif</extracomment>
        <source>EXiF aus JPG/JPEG oder TiFF behalten</source>
        <translation>Keep EXIF from JPG/JPEG or TIFF</translation>
    </message>
    <message>
        <extracomment>kKeepExifHint</extracomment>
        <source>Die Metadaten aus einigen Dateiformaten bleiben im neuen Bild erhalten.</source>
        <translation>The metadata of some file formats is kept in the new picture.</translation>
    </message>
    <message>
        <extracomment>kSkipExisting</extracomment>
        <source>Vorhandene überspringen</source>
        <translation>Skip existing</translation>
    </message>
    <message>
        <extracomment>kSkipExistingHint</extracomment>
        <source>Ein Bild, dessen Ausgabedatei schon vorhanden ist, wird übersprungen: für wiederholte Läufe in denselben Ordner.</source>
        <translation>A picture whose output file exists already is skipped: for repeated runs into the same folder.</translation>
    </message>
    <message>
        <extracomment>kSkipExistingNumberedHint</extracomment>
        <source>Solange "Dateinamen-Nummer" an ist, bekommt jedes Bild einen neuen Namen und trifft nie auf eine vorhandene Datei: dann gibt es nichts zu überspringen.</source>
        <translation>While "File name number" is on, every picture gets a new name and never meets an existing file: there is nothing to skip.</translation>
    </message>
    <message>
        <extracomment>kRemoveLocation</extracomment>
        <source>Ortsangaben entfernen</source>
        <translation>Remove location</translation>
    </message>
    <message>
        <extracomment>kRemoveLocationHint</extracomment>
        <source>Die GPS-Daten und die Ortsangaben (Stadt, Land, Ort) werden aus den übernommenen Metadaten entfernt; Kamera, Datum, Belichtung und Urheber bleiben.</source>
        <translation>GPS data and places (city, country, location) are removed from the carried metadata; camera, date, exposure and copyright stay.</translation>
    </message>
    <message>
        <extracomment>kRemoveLocationOffHint</extracomment>
        <source>Solange "EXiF aus JPG/JPEG oder TiFF behalten" aus ist, werden keine Metadaten übernommen: dann gibt es keine Ortsangaben zu entfernen.</source>
        <translation>While "Keep EXIF from JPG/JPEG or TIFF" is off, no metadata is carried: there is no location to remove.</translation>
    </message>
    <message>
        <extracomment>kConvertToSrgb</extracomment>
        <source>In sRGB umwandeln</source>
        <translation>Convert to sRGB</translation>
    </message>
    <message>
        <extracomment>kConvertToSrgbHint</extracomment>
        <source>Bilder mit eigenem Farbprofil (Adobe RGB, Display P3 …) werden nach sRGB umgerechnet; die Ausgabe trägt dann kein Profil. Für das Web empfohlen.</source>
        <translation>Pictures with a colour profile of their own (Adobe RGB, Display P3 …) are converted to sRGB; the output then carries no profile. Recommended for the web.</translation>
    </message>
    <message>
        <extracomment>kAutoSave</extracomment>
        <source>Einstellungen automatisch speichern</source>
        <translation>Save settings automatically</translation>
    </message>
    <message>
        <extracomment>kAutoSaveHint</extracomment>
        <source>Alle Einstellungen werden beim Beenden automatisch gespeichert.</source>
        <translation>All settings are saved automatically on closing.</translation>
    </message>
    <message>
        <extracomment>kFileTypeHeading</extracomment>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
    <message>
        <extracomment>kFileTypeAll</extracomment>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <extracomment>kFileTypeAllHint</extracomment>
        <source>Alle Dateitypen werden für die Dateiliste benutzt.</source>
        <translation>All file types are used for the file list.</translation>
    </message>
    <message>
        <extracomment>kFileTypeNone</extracomment>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <extracomment>kFileTypeNoneHint</extracomment>
        <source>Keine Dateitypen werden markiert.</source>
        <translation>No file type is checked.</translation>
    </message>
    <message>
        <extracomment>kFileTypeReverse</extracomment>
        <source>Umkehren</source>
        <translation>Invert</translation>
    </message>
    <message>
        <extracomment>kFileTypeReverseHint</extracomment>
        <source>Die komplette Auswahl wird umgekerht. Markierte Elemente sind dann nicht mehr markiert und umgekehrt  :)</source>
        <translation>The whole selection is inverted. Checked items are then unchecked and the other way round  :)</translation>
    </message>
    <message>
        <extracomment>kFileTypeListHint</extracomment>
        <source>Diese hier markierten Dateitypen werden bei einer Dateiauswahl per Drag und Drop (Ordner in das Programm legen) eingelesen. Nicht markierte Dateitypen werden ignoriert.</source>
        <translation>The file types checked here are read when folders are dragged and dropped onto the program. File types not checked are ignored.</translation>
    </message>
    <message>
        <extracomment>kProfilesTitle</extracomment>
        <source>Profilverwaltung</source>
        <translation>Profile management</translation>
    </message>
    <message>
        <extracomment>kActivateProfile</extracomment>
        <source>Ausgewähltes Profil aktivieren</source>
        <translation>Activate selected profile</translation>
    </message>
    <message>
        <extracomment>kActivateProfileHint</extracomment>
        <source>Das markierte Profil in der Liste wird aktiviert.</source>
        <translation>The profile selected in the list is activated.</translation>
    </message>
    <message>
        <extracomment>kCreateProfile</extracomment>
        <source>Neues Profil erstellen</source>
        <translation>Create new profile</translation>
    </message>
    <message>
        <extracomment>kCreateProfileHint</extracomment>
        <source>Das aktuelle Profil wird in einer eigenen Datei im Programmverzeichnis gespeichert.</source>
        <translation>The current profile is saved in a file of its own in the program folder.</translation>
    </message>
    <message>
        <extracomment>kDeleteProfile</extracomment>
        <source>Profil löschen</source>
        <translation>Delete profile</translation>
    </message>
    <message>
        <extracomment>kDeleteProfileHint</extracomment>
        <source>Das markierte Profil wird endgültig gelöscht.</source>
        <translation>The selected profile is deleted for good.</translation>
    </message>
    <message>
        <extracomment>kProfileArrow</extracomment>
        <source>&lt;-</source>
        <translation>&lt;-</translation>
    </message>
    <message>
        <extracomment>kProfileListHint</extracomment>
        <source>Hier werden alle gespeicherten Profile aufgelistet. Ein Klick auf einen Eintrag zeigt die Bildanpassungen des Profils in der Vorschau an.</source>
        <translation>All stored profiles are listed here. A click on an entry shows the profile's adjustments in the preview.</translation>
    </message>
    <message>
        <extracomment>kProfileOverviewHint</extracomment>
        <source>Dieses Feld zeigt die Profileinstellungen des ausgewählten Profils oder der aktuellen Einstellungen des Programmes knapp an.</source>
        <translation>This field briefly shows the settings of the selected profile or the program's current settings.</translation>
    </message>
    <message>
        <extracomment>kProfileWhileRunning</extracomment>
        <source>Während einer Umwandlung kann kein Profil aktiviert werden. Bitte warten Sie, bis sie fertig ist, oder drücken Sie "Stopp".</source>
        <translation>No profile can be activated during a conversion. Please wait until it has finished, or press "Stop".</translation>
    </message>
    <message>
        <extracomment>kProfileDamagedMark</extracomment>
        <source> (beschädigt)</source>
        <translation> (damaged)</translation>
    </message>
    <message>
        <extracomment>kReplaceProfileQuestion</extracomment>
        <source>Ein Profil mit dem Namen %s ist schon vorhanden. Soll es durch die aktuellen Einstellungen ersetzt werden?</source>
        <translation>A profile named %s already exists. Shall the current settings replace it?</translation>
    </message>
    <message>
        <extracomment>kReplaceDamagedProfileQuestion</extracomment>
        <source>Das Profil %s ist beschädigt und kann nicht gelesen werden. Soll die Datei durch ein neues Profil mit den aktuellen Einstellungen ersetzt werden?</source>
        <translation>The profile %s is damaged and cannot be read. Shall a new profile with the current settings replace the file?</translation>
    </message>
    <message>
        <extracomment>kProfileDamaged</extracomment>
        <source>Das Profil %s ist beschädigt und kann nicht geladen werden; die Einstellungen und die Datei bleiben, wie sie sind. %s</source>
        <translation>The profile %s is damaged and cannot be loaded; the settings and the file stay as they are. %s</translation>
    </message>
    <message>
        <extracomment>kProfileDamagedOverview</extracomment>
        <source>Beschädigt: die Datei kann nicht gelesen werden.</source>
        <translation>Damaged: the file cannot be read.</translation>
    </message>
    <message>
        <extracomment>kProfileDamagedAdvice</extracomment>
        <source>Löschen oder unter demselben Namen neu erstellen.</source>
        <translation>Delete it or create it anew under the same name.</translation>
    </message>
    <message>
        <extracomment>kLogoHint</extracomment>
        <source>Das ist das Programmlogo.</source>
        <translation>This is the program logo.</translation>
    </message>
    <message>
        <extracomment>kAboutHint</extracomment>
        <source>Impressum.</source>
        <translation>Imprint.</translation>
    </message>
    <message>
        <extracomment>kCreditsHint</extracomment>
        <source>Danke :)</source>
        <translation>Thanks :)</translation>
    </message>
    <message>
        <extracomment>kAbout</extracomment>
        <source>Lumivo wandelt ganze Listen von Bildern in JPEG-Dateien um:
Größe, Qualität, Färbung und Wasserzeichen für alle auf einmal.

Die Originaldateien bleiben unverändert.</source>
        <translation>Lumivo turns whole lists of pictures into JPEG files:
size, quality, tint and watermark for all of them at once.

The original files stay unchanged.</translation>
    </message>
    <message>
        <extracomment>kCredits</extracomment>
        <source>Danke an alle, die Fehler gemeldet, Ideen geschickt und Bilder getestet haben,
und an die Menschen hinter Qt, libjpeg-turbo, zlib und pugixml.</source>
        <translation>Thanks to everyone who reported faults, sent ideas and tested pictures,
and to the people behind Qt, libjpeg-turbo, zlib and pugixml.</translation>
    </message>
    <message>
        <extracomment>kFileListName</extracomment>
        <source>Dateiliste</source>
        <translation>File list</translation>
    </message>
    <message>
        <extracomment>kPreviewName</extracomment>
        <source>Vorschaubild</source>
        <translation>Preview picture</translation>
    </message>
    <message>
        <extracomment>kProgressBarName</extracomment>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <extracomment>kReportName</extracomment>
        <source>Bericht</source>
        <translation>Report</translation>
    </message>
    <message>
        <extracomment>kWatermarkPictureName</extracomment>
        <source>Wasserzeichenbild</source>
        <translation>Watermark picture</translation>
    </message>
    <message>
        <extracomment>kWatermarkTextName</extracomment>
        <source>Wasserzeichentext</source>
        <translation>Watermark text</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleName</extracomment>
        <source>Wasserzeichengröße</source>
        <translation>Watermark size</translation>
    </message>
    <message>
        <extracomment>kFileTypeListName</extracomment>
        <source>Dateitypen</source>
        <translation>File types</translation>
    </message>
    <message>
        <extracomment>kProfileOverviewName</extracomment>
        <source>Übersicht der Bildanpassungen</source>
        <translation>Overview of the adjustments</translation>
    </message>
    <message>
        <extracomment>kLogoName</extracomment>
        <source>Programmlogo</source>
        <translation>Program logo</translation>
    </message>
    <message>
        <extracomment>kDragStripName</extracomment>
        <source>Fenster verschieben</source>
        <translation>Move window</translation>
    </message>
    <message>
        <extracomment>kPagesName</extracomment>
        <source>Seiten</source>
        <translation>Pages</translation>
    </message>
    <message>
        <extracomment>kMinimiseName</extracomment>
        <source>Minimieren</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <extracomment>kCloseName</extracomment>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <extracomment>kChoosePictureName</extracomment>
        <source>Wasserzeichenbild wählen</source>
        <translation>Choose watermark picture</translation>
    </message>
    <message>
        <extracomment>kClearPictureName</extracomment>
        <source>Wasserzeichenbild zurücksetzen</source>
        <translation>Reset watermark picture</translation>
    </message>
    <message>
        <extracomment>kOpenFolderCommandName</extracomment>
        <source>Ordner öffnen</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <extracomment>kRemoveEntriesName</extracomment>
        <source>Markierte Einträge entfernen</source>
        <translation>Remove the selected entries</translation>
    </message>
    <message>
        <extracomment>kPreviousSubPageName</extracomment>
        <source>Vorige Unterseite</source>
        <translation>Previous sub-page</translation>
    </message>
    <message>
        <extracomment>kNextSubPageName</extracomment>
        <source>Nächste Unterseite</source>
        <translation>Next sub-page</translation>
    </message>
    <message>
        <extracomment>kStepDownName</extracomment>
        <source>%s: weniger</source>
        <translation>%s: less</translation>
    </message>
    <message>
        <extracomment>kStepUpName</extracomment>
        <source>%s: mehr</source>
        <translation>%s: more</translation>
    </message>
    <message>
        <extracomment>kRegisterTwice</extracomment>
        <source>Attempt to register %s twice.</source>
        <translation>Attempt to register %s twice.</translation>
    </message>
    <message>
        <extracomment>kUnexpectedEnd</extracomment>
        <source>unerwartetes Dateiende</source>
        <translation>unexpected end of file</translation>
    </message>
    <message>
        <extracomment>kBadLzwCodeSize</extracomment>
        <source>ungültige LZW-Codegröße</source>
        <translation>invalid LZW code size</translation>
    </message>
    <message>
        <extracomment>kInvalidImageFormat</extracomment>
        <source>Cannot load image. Invalid or unexpected %s image format.</source>
        <translation>Cannot load image. Invalid or unexpected %s image format.</translation>
    </message>
    <message>
        <extracomment>kSchemeNotSupported</extracomment>
        <source>Cannot load image. %s not supported for %s files.</source>
        <translation>Cannot load image. %s not supported for %s files.</translation>
    </message>
    <message>
        <extracomment>kCompressionSchemeIs</extracomment>
        <source>The compression scheme is</source>
        <translation>The compression scheme is</translation>
    </message>
    <message>
        <extracomment>kInvalidColorFormat</extracomment>
        <source>Invalid color format in %s file.</source>
        <translation>Invalid color format in %s file.</translation>
    </message>
    <message>
        <extracomment>kStreamReadError</extracomment>
        <source>Stream read error in %s file.</source>
        <translation>Stream read error in %s file.</translation>
    </message>
    <message>
        <extracomment>kCrcError</extracomment>
        <source>Cannot load image. CRC error found in %s file.</source>
        <translation>Cannot load image. CRC error found in %s file.</translation>
    </message>
    <message>
        <extracomment>kInvalidPalette</extracomment>
        <source>Cannot load image. Palette in %s file is invalid.</source>
        <translation>Cannot load image. Palette in %s file is invalid.</translation>
    </message>
    <message>
        <extracomment>kCompressionError</extracomment>
        <source>Cannot load image. Compression error found in %s file.</source>
        <translation>Cannot load image. Compression error found in %s file.</translation>
    </message>
    <message>
        <extracomment>kExtraCompressedData</extracomment>
        <source>Cannot load image. Extra compressed data found in %s file.</source>
        <translation>Cannot load image. Extra compressed data found in %s file.</translation>
    </message>
    <message>
        <extracomment>kPngCriticalChunk</extracomment>
        <source>Cannot load PNG image. Unexpected but critical chunk detected.</source>
        <translation>Cannot load PNG image. Unexpected but critical chunk detected.</translation>
    </message>
    <message>
        <extracomment>kImageDataEndsEarly</extracomment>
        <source>Die Bilddaten der %s-Datei enden vor dem Ende des Bildes.</source>
        <translation>The picture data of the %s file end before the picture does.</translation>
    </message>
    <message>
        <extracomment>kDecoderFoundDamage</extracomment>
        <source>Die %s-Datei ist beschädigt (%s).</source>
        <translation>The %s file is damaged (%s).</translation>
    </message>
    <message>
        <extracomment>kDecoderMissing</extracomment>
        <source>Für diese %s-Datei fehlt der Decoder (%s).</source>
        <translation>The decoder for this %s file is missing (%s).</translation>
    </message>
    <message>
        <extracomment>kDecoderLimit</extracomment>
        <source>Die %s-Datei überschreitet die Sicherheitsgrenzen des Decoders (%s).</source>
        <translation>The %s file exceeds the decoder's safety limits (%s).</translation>
    </message>
    <message>
        <extracomment>kTooManyItems</extracomment>
        <source>Die %s-Datei listet %d Bildteile, mehr als gelesen werden (%d).</source>
        <translation>The %s file lists %d picture parts, more than are read (%d).</translation>
    </message>
    <message>
        <extracomment>kFormatDataBroken</extracomment>
        <source>Die Bilddaten der %s-Datei sind beschädigt.</source>
        <translation>The picture data of the %s file are damaged.</translation>
    </message>
    <message>
        <extracomment>kLZ77Error</extracomment>
        <source>LZ77 decompression error.</source>
        <translation>LZ77 decompression error.</translation>
    </message>
    <message>
        <extracomment>kColorDepthInvalid</extracomment>
        <source>Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.</source>
        <translation>Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.</translation>
    </message>
    <message>
        <extracomment>kSampleCountInvalid</extracomment>
        <source>Sample count per pixel does not correspond to the given color scheme.</source>
        <translation>Sample count per pixel does not correspond to the given color scheme.</translation>
    </message>
    <message>
        <extracomment>kIndexedConversion</extracomment>
        <source>Conversion between indexed and non-indexed pixel formats is not supported.</source>
        <translation>Conversion between indexed and non-indexed pixel formats is not supported.</translation>
    </message>
    <message>
        <extracomment>kNoConversionMethod</extracomment>
        <source>Color conversion failed. Could not find a proper method.</source>
        <translation>Color conversion failed. Could not find a proper method.</translation>
    </message>
    <message>
        <extracomment>kSubsamplingInvalid</extracomment>
        <source>Subsampling value is invalid. Allowed are 1, 2 and 4.</source>
        <translation>Subsampling value is invalid. Allowed are 1, 2 and 4.</translation>
    </message>
    <message>
        <extracomment>kVerticalSubsampling</extracomment>
        <source>Vertical subsampling value must be &lt;= horizontal subsampling value.</source>
        <translation>Vertical subsampling value must be &lt;= horizontal subsampling value.</translation>
    </message>
    <message>
        <extracomment>kRowTooShort</extracomment>
        <source>Eine Bildzeile ist kürzer als ihre Pixel.</source>
        <translation>A picture row is shorter than its pixels.</translation>
    </message>
    <message>
        <extracomment>kFileNotFound</extracomment>
        <source>Die Datei '%s' wurde nicht gefunden.</source>
        <translation>The file '%s' was not found.</translation>
    </message>
    <message>
        <extracomment>kFileNotReadable</extracomment>
        <source>Die Datei '%s' kann nicht gelesen werden.</source>
        <translation>The file '%s' cannot be read.</translation>
    </message>
    <message>
        <extracomment>kFileChangedWhileRead</extracomment>
        <source>Die Datei '%s' wurde verändert, während sie gelesen wurde.</source>
        <translation>The file '%s' was changed while it was read.</translation>
    </message>
    <message>
        <extracomment>kNotARegularFile</extracomment>
        <source>'%s' ist keine normale Datei (%s).</source>
        <translation>'%s' is not a regular file (%s).</translation>
    </message>
    <message>
        <extracomment>kKindPipe</extracomment>
        <source>eine Pipe</source>
        <translation>a pipe</translation>
    </message>
    <message>
        <extracomment>kKindDevice</extracomment>
        <source>ein Gerät</source>
        <translation>a device</translation>
    </message>
    <message>
        <extracomment>kKindSocket</extracomment>
        <source>ein Socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <extracomment>kKindFolder</extracomment>
        <source>ein Ordner</source>
        <translation>a folder</translation>
    </message>
    <message>
        <extracomment>kKindOther</extracomment>
        <source>etwas anderes</source>
        <translation>something else</translation>
    </message>
    <message>
        <extracomment>kFileTooLarge</extracomment>
        <source>Die Datei '%s' ist zu groß.</source>
        <translation>The file '%s' is too large.</translation>
    </message>
    <message>
        <extracomment>kNotAPicture</extracomment>
        <source>Die Datei '%s' ist kein lesbares Bild.</source>
        <translation>The file '%s' is not a readable picture.</translation>
    </message>
    <message>
        <extracomment>kNotAPictureData</extracomment>
        <source>Die Daten sind kein lesbares Bild.</source>
        <translation>The data are not a readable picture.</translation>
    </message>
    <message>
        <extracomment>kPictureTooSmall</extracomment>
        <source>Das Bild ist leer (kein Pixel breit oder hoch).</source>
        <translation>The picture is empty (no pixel wide or high).</translation>
    </message>
    <message>
        <extracomment>kPictureTooLarge</extracomment>
        <source>Das Bild ist zu groß (%d × %d Pixel).</source>
        <translation>The picture is too large (%d × %d pixels).</translation>
    </message>
    <message>
        <extracomment>kPictureOverMemoryBudget</extracomment>
        <source>Das Bild braucht etwa %d MiB Arbeitsspeicher, mehr als der Lauf hat (%d MiB).</source>
        <translation>The picture needs about %d MiB of memory, more than the run has (%d MiB).</translation>
    </message>
    <message>
        <extracomment>kOutOfMemory</extracomment>
        <source>Nicht genug Arbeitsspeicher für das Bild.</source>
        <translation>Not enough memory for the picture.</translation>
    </message>
    <message>
        <extracomment>kReaderNotAvailable</extracomment>
        <source>Das Format '%s' kann noch nicht gelesen werden.</source>
        <translation>The format '%s' cannot be read yet.</translation>
    </message>
    <message>
        <extracomment>kCorruptPicture</extracomment>
        <source>Die Bilddaten sind beschädigt: %s</source>
        <translation>The picture data are damaged: %s</translation>
    </message>
    <message>
        <extracomment>kMetafileNeedsGui</extracomment>
        <source>Metadateien können ohne grafische Oberfläche nicht gezeichnet werden.</source>
        <translation>Metafiles cannot be drawn without a graphical display.</translation>
    </message>
    <message>
        <extracomment>kJpegError</extracomment>
        <source>JPEG-Fehler: %s</source>
        <translation>JPEG error: %s</translation>
    </message>
    <message>
        <extracomment>kJpegCutShort</extracomment>
        <source>Die Datei endet vor dem Ende der Bilddaten (abgeschnitten).</source>
        <translation>The file ends before the end of the picture data (cut short).</translation>
    </message>
    <message>
        <extracomment>kJpegSegmentCut</extracomment>
        <source>Beschädigte Daten: ein Datenabschnitt endet zu früh.</source>
        <translation>Damaged data: a data segment ends too early.</translation>
    </message>
    <message>
        <extracomment>kJpegExtraneousBytes</extracomment>
        <source>Beschädigte Daten: überzählige Bytes vor einer Marke.</source>
        <translation>Damaged data: extra bytes before a marker.</translation>
    </message>
    <message>
        <extracomment>kJpegBadHuffmanCode</extracomment>
        <source>Beschädigte Daten: ungültiger Huffman-Code.</source>
        <translation>Damaged data: invalid Huffman code.</translation>
    </message>
    <message>
        <extracomment>kJpegBadArithmeticCode</extracomment>
        <source>Beschädigte Daten: ungültiger arithmetischer Code.</source>
        <translation>Damaged data: invalid arithmetic code.</translation>
    </message>
    <message>
        <extracomment>kJpegRestartLost</extracomment>
        <source>Beschädigte Daten: eine Neustartmarke fehlt.</source>
        <translation>Damaged data: a restart marker is missing.</translation>
    </message>
    <message>
        <extracomment>kJpegBadTable</extracomment>
        <source>Beschädigte Daten: eine Tabelle fehlt oder ist ungültig.</source>
        <translation>Damaged data: a table is missing or invalid.</translation>
    </message>
    <message>
        <extracomment>kJpegBadStructure</extracomment>
        <source>Der Aufbau der JPEG-Datei ist ungültig.</source>
        <translation>The structure of the JPEG file is invalid.</translation>
    </message>
    <message>
        <extracomment>kJpegNotJpeg</extracomment>
        <source>Die Datei ist keine JPEG-Datei.</source>
        <translation>The file is not a JPEG file.</translation>
    </message>
    <message>
        <extracomment>kJpegEmptyFile</extracomment>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <extracomment>kJpegUnsupported</extracomment>
        <source>Diese Art JPEG-Datei wird nicht unterstützt.</source>
        <translation>This kind of JPEG file is not supported.</translation>
    </message>
    <message>
        <extracomment>kJpegTooLarge</extracomment>
        <source>Das Bild ist größer, als JPEG es erlaubt.</source>
        <translation>The picture is larger than JPEG allows.</translation>
    </message>
    <message>
        <extracomment>kJpegRowsMissing</extracomment>
        <source>Dem Bild fehlen die letzten %d Zeilen.</source>
        <translation>The picture lacks its last %d rows.</translation>
    </message>
    <message>
        <extracomment>kJpegTooManyScans</extracomment>
        <source>Die Datei kündigt mehr als %d Durchläufe an.</source>
        <translation>The file announces more than %d scans.</translation>
    </message>
    <message>
        <extracomment>kCannotWriteFile</extracomment>
        <source>Die Datei '%s' kann nicht geschrieben werden.</source>
        <translation>The file '%s' cannot be written.</translation>
    </message>
    <message>
        <extracomment>kCannotWriteFileBecause</extracomment>
        <source>Die Datei '%s' kann nicht geschrieben werden: %s.</source>
        <translation>The file '%s' cannot be written: %s.</translation>
    </message>
    <message>
        <extracomment>kReasonNoSpace</extracomment>
        <source>kein Speicherplatz mehr frei</source>
        <translation>no space left</translation>
    </message>
    <message>
        <extracomment>kReasonQuota</extracomment>
        <source>das Speicherkontingent ist erschöpft</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <extracomment>kReasonReadOnly</extracomment>
        <source>das Dateisystem ist schreibgeschützt</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <extracomment>kReasonNoPermission</extracomment>
        <source>keine Berechtigung</source>
        <translation>no permission</translation>
    </message>
    <message>
        <extracomment>kReasonPathMissing</extracomment>
        <source>ein Teil des Pfades ist nicht vorhanden</source>
        <translation>a part of the path does not exist</translation>
    </message>
    <message>
        <extracomment>kReasonNotAFolder</extracomment>
        <source>ein Teil des Pfades ist kein Ordner</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <extracomment>kReasonNameTooLong</extracomment>
        <source>der Name ist zu lang</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <extracomment>kReasonDevice</extracomment>
        <source>ein Ein-/Ausgabefehler des Datenträgers</source>
        <translation>an input/output error of the disk</translation>
    </message>
    <message>
        <extracomment>kReasonSystem</extracomment>
        <source>Systemfehler %d</source>
        <translation>system error %d</translation>
    </message>
    <message>
        <extracomment>kCannotCreateFolder</extracomment>
        <source>Der Ordner '%s' kann nicht angelegt werden: %s.</source>
        <translation>The folder '%s' cannot be created: %s.</translation>
    </message>
    <message>
        <extracomment>kCannotWriteIntoFolder</extracomment>
        <source>In den Ordner '%s' kann nicht geschrieben werden: %s.</source>
        <translation>The folder '%s' cannot be written into: %s.</translation>
    </message>
    <message>
        <extracomment>kProgressDone</extracomment>
        <source>Fertig %s %%</source>
        <translation>Done %s%%</translation>
    </message>
    <message>
        <extracomment>kTimeLine</extracomment>
        <source>Dauer: %2.2d:%2.2d:%2.2d / %2.2d:%2.2d:%2.2d</source>
        <translation>Time: %2.2d:%2.2d:%2.2d / %2.2d:%2.2d:%2.2d</translation>
    </message>
    <message>
        <extracomment>kNoFiles</extracomment>
        <source>Es sind keine Dateien vorhanden.</source>
        <translation>There are no files.</translation>
    </message>
    <message>
        <extracomment>kNotAnIntegerValue</extracomment>
        <source>'%s' ist kein gültiger Integerwert</source>
        <translation>'%s' is not a valid integer value</translation>
    </message>
    <message>
        <extracomment>kReportLine</extracomment>
        <source>%s -&gt; %s</source>
        <translation>%s -&gt; %s</translation>
    </message>
    <message>
        <extracomment>kFailureLine</extracomment>
        <source>! %s -&gt; %s</source>
        <translation>! %s -&gt; %s</translation>
    </message>
    <message>
        <extracomment>kFailureReasonLine</extracomment>
        <source>    Grund: %s</source>
        <translation>    Reason: %s</translation>
    </message>
    <message>
        <extracomment>kFailureReasonMoreLine</extracomment>
        <source>           %s</source>
        <translation>            %s</translation>
    </message>
    <message>
        <extracomment>kFailureSummary</extracomment>
        <source>%d %s</source>
        <translation>%d %s</translation>
    </message>
    <message>
        <extracomment>kOneFileFailed</extracomment>
        <source>Datei konnte nicht verarbeitet werden.</source>
        <translation>file could not be processed.</translation>
    </message>
    <message>
        <extracomment>kFilesFailed</extracomment>
        <source>Dateien konnten nicht verarbeitet werden.</source>
        <translation>files could not be processed.</translation>
    </message>
    <message>
        <extracomment>kEntryCounter</extracomment>
        <source>%d / %d</source>
        <translation>%d / %d</translation>
    </message>
    <message>
        <extracomment>kRunStartedLine</extracomment>
        <source>Umwandlung gestartet: %s</source>
        <translation>Conversion started: %s</translation>
    </message>
    <message>
        <extracomment>kRunStoppedLine</extracomment>
        <source>Gestoppt: %d von %d Einträgen nicht bearbeitet.</source>
        <translation>Stopped: %d of %d entries not converted.</translation>
    </message>
    <message>
        <extracomment>kWriteFailed</extracomment>
        <source>Ein Fehler ist aufgetreten, bitte den Speicherordner prüfen. Der Vorgang wird angehalten.

Der Fehler betrifft folgende Datei:

Breite: %d Höhe: %d Name: %s</source>
        <translation>An error occurred, please check the folder to save in. The run is stopped.

The error concerns this file:

Width: %d Height: %d Name: %s</translation>
    </message>
    <message>
        <extracomment>kEmptyOutputPicture</extracomment>
        <source>Das Bild '%s' ist leer.</source>
        <translation>The picture '%s' is empty.</translation>
    </message>
    <message>
        <extracomment>kSourceEmpty</extracomment>
        <source>Die Datei '%s' ist leer.</source>
        <translation>The file '%s' is empty.</translation>
    </message>
    <message>
        <extracomment>kSourceLocked</extracomment>
        <source>Die Datei '%s' wird von einem anderen Programm benutzt.</source>
        <translation>The file '%s' is in use by another program.</translation>
    </message>
    <message>
        <extracomment>kPatternNotSet</extracomment>
        <source>Pattern not set</source>
        <translation>Pattern not set</translation>
    </message>
    <message>
        <extracomment>kSettingsFileTooLarge</extracomment>
        <source>Die Datei '%s' ist zu groß für eine Einstellungsdatei.</source>
        <translation>The file '%s' is too large for a settings file.</translation>
    </message>
    <message>
        <extracomment>kSettingsFileTooDeep</extracomment>
        <source>Die Datei '%s' ist zu tief verschachtelt für eine Einstellungsdatei.</source>
        <translation>The file '%s' is nested too deeply for a settings file.</translation>
    </message>
    <message>
        <extracomment>kSettingsFileDamaged</extracomment>
        <source>Die Datei '%s' ist keine gültige XML-Datei (Fehler an Position %d).</source>
        <translation>The file '%s' is no valid XML file (error at position %d).</translation>
    </message>
    <message>
        <extracomment>kNotAnInteger</extracomment>
        <source>Der Wert '%s' von %s in der Datei '%s' ist keine gültige Ganzzahl.</source>
        <translation>The value '%s' of %s in the file '%s' is not a valid integer.</translation>
    </message>
    <message>
        <extracomment>kWatermarkTextShortened</extracomment>
        <source>Der Wasserzeichentext in '%s' ist länger als %d Zeichen; nur die ersten %d Zeichen werden verwendet.</source>
        <translation>The watermark text in '%s' is longer than %d characters; only the first %d characters are used.</translation>
    </message>
    <message>
        <extracomment>kSettingsFolderNotCreated</extracomment>
        <source>Der Einstellungsordner '%s' kann nicht angelegt werden.</source>
        <translation>The settings folder '%s' cannot be created.</translation>
    </message>
    <message>
        <extracomment>kFilterAllFiles</extracomment>
        <source>Alle Dateien (*.*)|*.*</source>
        <translation>All files (*.*)|*.*</translation>
    </message>
    <message>
        <extracomment>kNewProfileTitle</extracomment>
        <source>Neues Profil</source>
        <translation>New profile</translation>
    </message>
    <message>
        <extracomment>kNewProfilePrompt</extracomment>
        <source>Bitte geben Sie einen Profilnamen ein: </source>
        <translation>Please enter a profile name: </translation>
    </message>
    <message>
        <extracomment>kProfileNameNotAllowed</extracomment>
        <source>Dieser Dateiname ist nicht erlaubt.</source>
        <translation>This file name is not allowed.</translation>
    </message>
    <message>
        <extracomment>kProfileExists</extracomment>
        <source>Ein Profil unter diesem Namen ist schon vorhanden.</source>
        <translation>A profile of this name already exists.</translation>
    </message>
    <message>
        <extracomment>kProfileNotSaved</extracomment>
        <source>Das Profil %s konnte nicht gespeichert werden. %s</source>
        <translation>The profile %s could not be saved. %s</translation>
    </message>
    <message>
        <extracomment>kProfileDeleted</extracomment>
        <source>Das Profil wurde gelöscht.</source>
        <translation>The profile was deleted.</translation>
    </message>
    <message>
        <extracomment>kProfileLoaded</extracomment>
        <source>Das Profil %s wurde geladen.</source>
        <translation>The profile %s was loaded.</translation>
    </message>
    <message>
        <extracomment>kOverviewSelectedProfile</extracomment>
        <source>Ausgewähltes Profil</source>
        <translation>Selected profile</translation>
    </message>
    <message>
        <extracomment>kOverviewNoProfile</extracomment>
        <source>Kein Profil ausgewählt</source>
        <translation>No profile selected</translation>
    </message>
    <message>
        <extracomment>kOverviewQuality</extracomment>
        <source>Bildqualität (in %)</source>
        <translation>Quality (in %)</translation>
    </message>
    <message>
        <extracomment>kOverviewOriginalSize</extracomment>
        <source>Originale Bildgröße</source>
        <translation>Original size</translation>
    </message>
    <message>
        <extracomment>kOverviewPercentSize</extracomment>
        <source>Prozentuale Anpassung</source>
        <translation>Size in percent</translation>
    </message>
    <message>
        <extracomment>kOverviewSizePercent</extracomment>
        <source>Anpassung (in %)</source>
        <translation>Size (in %)</translation>
    </message>
    <message>
        <extracomment>kOverviewOwnSize</extracomment>
        <source>Eigene Größenanpassung</source>
        <translation>Own size</translation>
    </message>
    <message>
        <extracomment>kOverviewWidth</extracomment>
        <source>Breite (in Pixel)</source>
        <translation>Width (in pixels)</translation>
    </message>
    <message>
        <extracomment>kOverviewHeight</extracomment>
        <source>Höhe (in Pixel)</source>
        <translation>Height (in pixels)</translation>
    </message>
    <message>
        <extracomment>kOverviewFit</extracomment>
        <source>Einpassen</source>
        <translation>Fit inside</translation>
    </message>
    <message>
        <extracomment>kOverviewColouringPercent</extracomment>
        <source>Färbung (in %)</source>
        <translation>Tint (in %)</translation>
    </message>
    <message>
        <extracomment>kOverviewOwnColour</extracomment>
        <source>Eigene Farbe</source>
        <translation>Own colour</translation>
    </message>
    <message>
        <extracomment>kOverviewWatermarkFile</extracomment>
        <source>Ausgewähltes Wasserzeichen</source>
        <translation>Selected watermark</translation>
    </message>
    <message>
        <extracomment>kOverviewBuiltinPicture</extracomment>
        <source>Programminternes Bild</source>
        <translation>Built-in picture</translation>
    </message>
    <message>
        <extracomment>kOverviewWatermarkScale</extracomment>
        <source>Größe des Wasserzeichens</source>
        <translation>Size of the watermark</translation>
    </message>
    <message>
        <extracomment>kOverviewTransparencyPercent</extracomment>
        <source>Wasserzeichentranparenz (in %)</source>
        <translation>Watermark transparency (in %)</translation>
    </message>
    <message>
        <extracomment>kOverviewTextWatermark</extracomment>
        <source>Wasserzeichenschrift</source>
        <translation>Text watermark</translation>
    </message>
    <message>
        <extracomment>kOverviewMarginX</extracomment>
        <source>Horizontale Position (in Pixel)</source>
        <translation>Horizontal position (in pixels)</translation>
    </message>
    <message>
        <extracomment>kOverviewMarginY</extracomment>
        <source>Vertikale Position (in Pixel)</source>
        <translation>Vertical position (in pixels)</translation>
    </message>
    <message>
        <extracomment>kOverviewPosition</extracomment>
        <source>Postion des Wasserzeichen</source>
        <translation>Position of the watermark</translation>
    </message>
    <message>
        <extracomment>kOverviewOn</extracomment>
        <source>An</source>
        <translation>On</translation>
    </message>
    <message>
        <extracomment>kOverviewOff</extracomment>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleItems[0]</extracomment>
        <source>1/8 [ 0,125 ] - fache Verkleinerung</source>
        <translation>1/8 [ 0.125 ] reduction</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleItems[1]</extracomment>
        <source>1/4 [ 0,25 ] - fache Verkleinerung</source>
        <translation>1/4 [ 0.25 ] reduction</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleItems[2]</extracomment>
        <source>1/2 [ 0,5 ] - fache Verkleinerung</source>
        <translation>1/2 [ 0.5 ] reduction</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleItems[3]</extracomment>
        <source>normale Größe</source>
        <translation>normal size</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleItems[4]</extracomment>
        <source>2 - fache Größe</source>
        <translation>2 times the size</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleItems[5]</extracomment>
        <source>4 - fache Größe</source>
        <translation>4 times the size</translation>
    </message>
    <message>
        <extracomment>kWatermarkScaleItems[6]</extracomment>
        <source>8 - fache Größe</source>
        <translation>8 times the size</translation>
    </message>
    <message>
        <extracomment>kWatermarkPositionItems[0]</extracomment>
        <source>Links oben</source>
        <translation>Top left</translation>
    </message>
    <message>
        <extracomment>kWatermarkPositionItems[1]</extracomment>
        <source>Links unten</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <extracomment>kWatermarkPositionItems[2]</extracomment>
        <source>Rechts oben</source>
        <translation>Top right</translation>
    </message>
    <message>
        <extracomment>kWatermarkPositionItems[3]</extracomment>
        <source>Rechts unten</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <extracomment>kWatermarkPositionItems[4]</extracomment>
        <source>Mitte</source>
        <translation>Centre</translation>
    </message>
    <message>
        <extracomment>kWatermarkPictureMissing</extracomment>
        <source>Es ist kein Wasserzeichen-Bild geladen.</source>
        <translation>No watermark picture is loaded.</translation>
    </message>
    <message>
        <extracomment>kWatermarkPictureKept</extracomment>
        <source>%s
Das bisherige Wasserzeichen-Bild bleibt erhalten.</source>
        <translation>%s
The previous watermark picture is kept.</translation>
    </message>
    <message>
        <extracomment>kWatermarkPictureUnloadable</extracomment>
        <source>Das Wasserzeichenbild '%s' kann nicht geladen werden: %s</source>
        <translation>The watermark picture '%s' cannot be loaded: %s</translation>
    </message>
    <message>
        <extracomment>kStretchInvalid</extracomment>
        <source>Das Bild kann nicht auf diese Größe gebracht werden.</source>
        <translation>The picture cannot be brought to this size.</translation>
    </message>
    <message>
        <extracomment>kTextNeedsGui</extracomment>
        <source>Der Wasserzeichen-Text kann ohne grafische Oberfläche nicht gezeichnet werden.</source>
        <translation>The watermark text cannot be drawn without a graphical display.</translation>
    </message>
    <message>
        <extracomment>kTextNotDrawn</extracomment>
        <source>Der Wasserzeichen-Text kann nicht gezeichnet werden.</source>
        <translation>The watermark text cannot be drawn.</translation>
    </message>
    <message>
        <extracomment>kCliPrefix</extracomment>
        <source>lumivo-batch: %s</source>
        <translation>lumivo-batch: %s</translation>
    </message>
    <message>
        <extracomment>kCliVersion</extracomment>
        <source>lumivo-batch %s</source>
        <translation>lumivo-batch %s</translation>
    </message>
    <message>
        <extracomment>kCliHelpHint</extracomment>
        <source>„lumivo-batch --help“ zeigt alle Optionen.</source>
        <translation>“lumivo-batch --help” lists every option.</translation>
    </message>
    <message>
        <extracomment>kCliHelp</extracomment>
        <source>Aufruf: lumivo-batch [OPTION]... PFAD...
Wandelt Bilddateien in JPEG-Dateien um, mit den Einstellungen von Lumivo.
PFAD ist eine Datei oder ein Ordner; Ordner werden mit allen Unterordnern
gesammelt.

  -o, --dest ORDNER     unterhalb von ORDNER speichern (wird angelegt);
                        ohne: neben jeder Originaldatei
      --relative        die Ordnerstruktur erst ab jedem angegebenen Ordner
                        nachbilden (~/Fotos/2024 -&gt; ORDNER/2024/...)
  -j, --jobs N          so viele Dateien gleichzeitig vorbereiten;
                        ohne: eine je Prozessorkern
      --memory GRÖSSE   die gleichzeitig vorbereiteten Dateien teilen sich
                        so viel Arbeitsspeicher (z. B. 512M, 4G); ein Bild,
                        das nicht mehr hineinpasst, wartet; ohne: die Hälfte
                        des Arbeitsspeichers
      --settings DATEI  Einstellungen aus DATEI (im Format von setup.xml);
                        ohne: setup.xml des Einstellungsordners
      --defaults        mit den Werten des ersten Programmstarts beginnen
  -p, --profile NAME    die Bildeinstellungen eines gespeicherten Profils
                        anwenden
  -f, --format FORMAT   jpeg, webp, avif, jxl oder png (ohne: wie eingestellt);
                        nur JPEG legt Transparenz auf Weiß
  -q, --quality N       Qualität 0..100 (bei PNG ohne Wirkung)
      --lossless, --lossy
                        WebP, AVIF und JPEG XL verlustfrei oder nicht
      --effort N        Aufwand 0..9: höher ist langsamer und kleiner
                        (ohne: WebP 4, AVIF 3, JPEG XL 7, PNG 6)
      --size GRÖSSE     original | P% (1..500) | BREITExHÖHE
      --fit BREITExHÖHE | --fit N
                        in das Feld einpassen (N: NxN), das Seitenverhältnis
                        bleibt; kleinere Bilder bleiben, wie sie sind
      --enlarge         mit --fit auch kleinere Bilder vergrößern
      --smooth, --no-smooth
                        glatt skalieren (Lanczos-Filter) oder Pixel nur
                        weglassen und wiederholen
      --sepia N         Sepiafärbung mit der Stärke 1..100
      --tint RRGGBB[:N][:white]
                        eigene Farbe (Rot zuerst), Stärke 1..100 (ohne: 25),
                        mit Weißfilter
      --no-colouring    keine Färbung
      --text TEXT       Wasserzeichentext
      --font "NAME,PUNKTE[,bold][,italic][,underline][,strikeout][,#RRGGBB]"
                        Schrift des Wasserzeichentexts
      --picture DATEI   Wasserzeichenbild; "logo": das Programmlogo
      --scale 0..6      Größe des Wasserzeichenbilds: 0 = 1/8, 1 = 1/4,
                        2 = 1/2, 3 = normale Größe, 4 = 2-fach, 5 = 4-fach,
                        6 = 8-fach
      --transparency N  Transparenz des Wasserzeichenbilds 0..100 %
      --position tl|bl|tr|br|c
                        Lage des Wasserzeichens: links oben, links unten,
                        rechts oben, rechts unten, Mitte
      --margin X,Y      Abstand des Wasserzeichens in Pixel (-225..225)
      --no-watermark    kein Wasserzeichen
      --keep-structure  die Ordnerstruktur unterhalb von ORDNER nachbilden
      --flat            alle Dateien direkt in ORDNER speichern
      --always-number   Dateinamen immer nummerieren ([0001]_name.jpg)
      --number-on-collision
                        nur nummerieren, wenn der Name schon vergeben ist
      --skip-existing, --no-skip-existing
                        eine Datei überspringen, deren Ausgabe es schon gibt
                        (nummeriert nur bei Namensgleichheit), oder nicht
      --exif, --no-exif EXIF und XMP übernehmen oder nicht
      --no-location, --location
                        beim Übernehmen GPS-Daten und Ortsangaben weglassen
                        (Kamera, Datum und Urheber bleiben), oder nicht
      --srgb, --no-srgb Bilder mit eigenem Farbprofil nach sRGB umrechnen
                        (die Ausgabe trägt dann kein Profil), oder nicht
      --types LISTE     Dateitypen, die aus Ordnern genommen werden,
                        z. B. jpg,png,tif (ohne: alle angebotenen Typen)
      --checked-types   die in den Einstellungen markierten Dateitypen
  -n, --dry-run         nur anzeigen, welche Dateien entstünden; nichts
                        schreiben und keinen Ordner anlegen
      --report DATEI    je Datei ein JSON-Objekt als Zeile in DATEI
                        (source, output, ok, reason, kind, width, height,
                        bytes, milliseconds; skipped bei übersprungenen)
  -v, --verbose         zu jeder Datei Ergebnis und Dauer auf der
                        Fehlerausgabe, auch bei Erfolg
      --quiet           keine Fortschrittsanzeige
      --language de|en  Sprache der Meldungen und der Hilfe; ohne:
                        LUMIVO_LANGUAGE, sonst die Sprache des Systems
      --no-sync         Dateien nicht auf die Platte zwingen, bevor sie ihren
                        Namen bekommen: schneller bei vielen kleinen Dateien,
                        aber ein Stromausfall kann gemeldete Dateien leeren
      --list-profiles   die gespeicherten Profile zeigen, eines je Zeile
      --show-settings   die Einstellungen zeigen, mit denen umgewandelt würde
  -h, --help            diese Hilfe anzeigen
      --version         die Versionsnummer anzeigen

Zuerst gelten die Einstellungsdatei, dann das Profil, dann die Optionen in
ihrer Reihenfolge; spätere Optionen ersetzen frühere. Der Einstellungsordner
ist LUMIVO_CONFIG_DIR, wenn gesetzt. Eine Datei, die mehrfach angegeben ist,
wird einmal umgewandelt. Strg+C hält nach der laufenden Datei an, ein zweites
Strg+C sofort.

Rückgabewert: 0, wenn jede Datei umgewandelt wurde; 1, wenn eine Datei nicht
verarbeitet werden konnte; 2 bei einem falschen Aufruf; 130 nach Strg+C.
</source>
        <translation>Usage: lumivo-batch [OPTION]... PATH...
Converts picture files into JPEG files, with Lumivo's settings.
PATH is a file or a folder; folders are collected with all their
subfolders.

  -o, --dest FOLDER     save below FOLDER (created when missing);
                        without: beside each original file
      --relative        rebuild the folder structure only from each given
                        folder on (~/Photos/2024 -&gt; FOLDER/2024/...)
  -j, --jobs N          prepare this many files at once;
                        without: one per processor core
      --memory SIZE     the files prepared at once share this much
                        memory (e.g. 512M, 4G); a picture that no longer
                        fits waits; without: half of the memory
      --settings FILE   settings from FILE (in the format of setup.xml);
                        without: setup.xml of the settings folder
      --defaults        start from the values of the first program start
  -p, --profile NAME    apply the picture settings of a stored profile
  -f, --format FORMAT   jpeg, webp, avif, jxl or png (without: as set);
                        only JPEG lays transparency on white
  -q, --quality N       quality 0..100 (no effect on PNG)
      --lossless, --lossy
                        WebP, AVIF and JPEG XL lossless or not
      --effort N        effort 0..9: higher is slower and smaller
                        (without: WebP 4, AVIF 3, JPEG XL 7, PNG 6)
      --size SIZE       original | P% (1..500) | WIDTHxHEIGHT
      --fit WIDTHxHEIGHT | --fit N
                        fit into the box (N: NxN), keeping the aspect
                        ratio; smaller pictures stay as they are
      --enlarge         with --fit, enlarge smaller pictures too
      --smooth, --no-smooth
                        scale smoothly (Lanczos filter) or only leave out
                        and repeat pixels
      --sepia N         sepia tint of strength 1..100
      --tint RRGGBB[:N][:white]
                        own colour (red first), strength 1..100 (without:
                        25), with the white filter
      --no-colouring    no tint
      --text TEXT       watermark text
      --font "NAME,POINTS[,bold][,italic][,underline][,strikeout][,#RRGGBB]"
                        font of the watermark text
      --picture FILE    watermark picture; "logo": the program logo
      --scale 0..6      size of the watermark picture: 0 = 1/8, 1 = 1/4,
                        2 = 1/2, 3 = normal size, 4 = 2 times, 5 = 4 times,
                        6 = 8 times
      --transparency N  transparency of the watermark picture 0..100%
      --position tl|bl|tr|br|c
                        place of the watermark: top left, bottom left,
                        top right, bottom right, centre
      --margin X,Y      distance of the watermark in pixels (-225..225)
      --no-watermark    no watermark
      --keep-structure  rebuild the folder structure below FOLDER
      --flat            save every file straight into FOLDER
      --always-number   always number file names ([0001]_name.jpg)
      --number-on-collision
                        number only when the name is already taken
      --skip-existing, --no-skip-existing
                        skip a file whose output exists already
                        (numbers only on a name clash), or not
      --exif, --no-exif carry EXIF and XMP or not
      --no-location, --location
                        leave out GPS data and places when carrying them
                        (camera, date and copyright stay), or not
      --srgb, --no-srgb convert pictures with a colour profile of their own
                        to sRGB (the output then carries no profile), or not
      --types LIST      file types taken from folders,
                        e.g. jpg,png,tif (without: all offered types)
      --checked-types   the file types checked in the settings
  -n, --dry-run         only show which files would be made; write
                        nothing and create no folder
      --report FILE     one JSON object per file as a line in FILE
                        (source, output, ok, reason, kind, width, height,
                        bytes, milliseconds; skipped for skipped ones)
  -v, --verbose         each file's result and time on standard error,
                        also when it succeeded
      --quiet           no progress line
      --language de|en  language of messages and help; without:
                        LUMIVO_LANGUAGE, else the system's language
      --no-sync         do not force files onto the disk before they get
                        their names: faster with many small files, but
                        a power loss can empty reported files
      --list-profiles   show the stored profiles, one per line
      --show-settings   show the settings a conversion would use
  -h, --help            show this help
      --version         show the version number

First the settings file applies, then the profile, then the options in
their order; later options replace earlier ones. The settings folder is
LUMIVO_CONFIG_DIR when set. A file given more than once is converted
once. Ctrl+C stops after the current file, a second Ctrl+C at once.

Exit status: 0 when every file was converted; 1 when a file could not
be processed; 2 for wrong usage; 130 after Ctrl+C.
</translation>
    </message>
    <message>
        <extracomment>kCliUnknownOption</extracomment>
        <source>Unbekannte Option '%s'.</source>
        <translation>Unknown option '%s'.</translation>
    </message>
    <message>
        <extracomment>kCliMissingValue</extracomment>
        <source>Die Option '%s' braucht einen Wert.</source>
        <translation>The option '%s' needs a value.</translation>
    </message>
    <message>
        <extracomment>kCliNoValueAllowed</extracomment>
        <source>Die Option '%s' nimmt keinen Wert.</source>
        <translation>The option '%s' takes no value.</translation>
    </message>
    <message>
        <extracomment>kCliBadMemory</extracomment>
        <source>'%s' ist keine gültige Speichergröße für --memory (Bytes oder mit K, M, G, T; mindestens 16M).</source>
        <translation>'%s' is no valid memory size for --memory (bytes, or with K, M, G, T; at least 16M).</translation>
    </message>
    <message>
        <extracomment>kCliBadNumber</extracomment>
        <source>'%s' ist kein gültiger Wert für %s (erlaubt: %d bis %d).</source>
        <translation>'%s' is no valid value for %s (allowed: %d to %d).</translation>
    </message>
    <message>
        <extracomment>kCliBadSize</extracomment>
        <source>'%s' ist keine gültige Größe für --size (original, P%% mit P von 1 bis 500 oder BREITExHÖHE).</source>
        <translation>'%s' is no valid size for --size (original, P%% with P from 1 to 500, or WIDTHxHEIGHT).</translation>
    </message>
    <message>
        <extracomment>kCliBadTint</extracomment>
        <source>'%s' ist keine gültige Färbung für --tint (RRGGBB[:N][:white], N von 1 bis 100).</source>
        <translation>'%s' is no valid tint for --tint (RRGGBB[:N][:white], N from 1 to 100).</translation>
    </message>
    <message>
        <extracomment>kCliBadFont</extracomment>
        <source>'%s' ist keine gültige Schrift für --font ("NAME,PUNKTE[,bold][,italic][,underline][,strikeout][,#RRGGBB]").</source>
        <translation>'%s' is no valid font for --font ("NAME,POINTS[,bold][,italic][,underline][,strikeout][,#RRGGBB]").</translation>
    </message>
    <message>
        <extracomment>kCliBadPosition</extracomment>
        <source>'%s' ist keine gültige Lage für --position (tl, bl, tr, br oder c).</source>
        <translation>'%s' is no valid position for --position (tl, bl, tr, br or c).</translation>
    </message>
    <message>
        <extracomment>kCliBadMargin</extracomment>
        <source>'%s' ist kein gültiger Abstand für --margin (X,Y von -225 bis 225).</source>
        <translation>'%s' is no valid margin for --margin (X,Y from -225 to 225).</translation>
    </message>
    <message>
        <extracomment>kCliBadTypes</extracomment>
        <source>'%s' ist kein angebotener Dateityp für --types.</source>
        <translation>'%s' is not an offered file type for --types.</translation>
    </message>
    <message>
        <extracomment>kCliEmptyValue</extracomment>
        <source>Die Option '%s' braucht einen nicht leeren Wert.</source>
        <translation>The option '%s' needs a value that is not empty.</translation>
    </message>
    <message>
        <extracomment>kCliNoPaths</extracomment>
        <source>Es wurde keine Datei und kein Ordner angegeben.</source>
        <translation>No file and no folder was given.</translation>
    </message>
    <message>
        <extracomment>kCliSettingsMissing</extracomment>
        <source>Die Einstellungsdatei '%s' wurde nicht gefunden.</source>
        <translation>The settings file '%s' was not found.</translation>
    </message>
    <message>
        <extracomment>kCliSettingsUnreadable</extracomment>
        <source>Die Einstellungsdatei '%s' kann nicht gelesen werden (mit --defaults ohne sie beginnen). %s</source>
        <translation>The settings file '%s' cannot be read (start without it with --defaults). %s</translation>
    </message>
    <message>
        <extracomment>kCliProfileMissing</extracomment>
        <source>Das Profil '%s' ist nicht vorhanden oder nicht lesbar. %s</source>
        <translation>The profile '%s' does not exist or cannot be read. %s</translation>
    </message>
    <message>
        <extracomment>kCliPathMissing</extracomment>
        <source>'%s' wurde nicht gefunden.</source>
        <translation>'%s' was not found.</translation>
    </message>
    <message>
        <extracomment>kCliDestinationNotFolder</extracomment>
        <source>Der Zielordner '%s' kann nicht angelegt werden.</source>
        <translation>The destination folder '%s' cannot be created.</translation>
    </message>
    <message>
        <extracomment>kCliStopRequested</extracomment>
        <source>Abbruch: die laufende Datei wird noch fertig; ein zweites Strg+C bricht sofort ab.</source>
        <translation>Stopping: the current file is still finished; a second Ctrl+C stops at once.</translation>
    </message>
    <message>
        <extracomment>kCliStopped</extracomment>
        <source>Angehalten nach %d von %d Dateien.</source>
        <translation>Stopped after %d of %d files.</translation>
    </message>
    <message>
        <extracomment>kCliOutputFailed</extracomment>
        <source>Die Standardausgabe kann nicht geschrieben werden: %s.</source>
        <translation>Standard output cannot be written: %s.</translation>
    </message>
    <message>
        <extracomment>kCliBadFit</extracomment>
        <source>'%s' ist keine gültige Größe für --fit (BREITExHÖHE oder N, jeweils 1 bis 65500).</source>
        <translation>'%s' is no valid size for --fit (WIDTHxHEIGHT or N, each 1 to 65500).</translation>
    </message>
    <message>
        <extracomment>kCliBadLanguage</extracomment>
        <source>'%s' ist keine gültige Sprache für --language (de oder en).</source>
        <translation>'%s' is no valid language for --language (de or en).</translation>
    </message>
    <message>
        <extracomment>kTranslationMissing</extracomment>
        <source>Die Übersetzung wurde nicht gefunden (%s); die Texte bleiben deutsch.</source>
        <translation>The translation was not found (%s); the texts stay German.</translation>
    </message>
    <message>
        <extracomment>kSimdLevelUnknown</extracomment>
        <source>LUMIVO_SIMD=%s ist unbekannt (none, sse2, avx2 oder avx512); es gilt, was der Prozessor kann.</source>
        <translation>LUMIVO_SIMD=%s is unknown (none, sse2, avx2 or avx512); the processor's own level applies.</translation>
    </message>
    <message>
        <extracomment>kCliEnlargeWithoutFit</extracomment>
        <source>Die Option '--enlarge' gilt nur zusammen mit --fit.</source>
        <translation>The option '--enlarge' only applies together with --fit.</translation>
    </message>
    <message>
        <extracomment>kCliRelativeWithoutDest</extracomment>
        <source>Die Option '--relative' braucht einen Zielordner (--dest).</source>
        <translation>The option '--relative' needs a destination folder (--dest).</translation>
    </message>
    <message>
        <extracomment>kCliReportFailed</extracomment>
        <source>Der Bericht '%s' kann nicht geschrieben werden: %s.</source>
        <translation>The report '%s' cannot be written: %s.</translation>
    </message>
    <message>
        <extracomment>kCliEntryWritten</extracomment>
        <source>%s -&gt; %s: %d x %d Pixel, %d Bytes, %d ms</source>
        <translation>%s -&gt; %s: %d x %d pixels, %d bytes, %d ms</translation>
    </message>
    <message>
        <extracomment>kCliEntryFailed</extracomment>
        <source>%s: %s (%d ms)</source>
        <translation>%s: %s (%d ms)</translation>
    </message>
    <message>
        <extracomment>kCliOverviewKeepAspect</extracomment>
        <source>Seitenverhältnis beibehalten</source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message>
        <extracomment>kCliOverviewEnlarge</extracomment>
        <source>Kleinere Bilder vergrößern</source>
        <translation>Enlarge smaller pictures</translation>
    </message>
    <message>
        <extracomment>kEncoderUnavailable</extracomment>
        <source>Das Ausgabeformat %s kann nicht geschrieben werden: %s.</source>
        <translation>The output format %s cannot be written: %s.</translation>
    </message>
    <message>
        <extracomment>kEncoderFailed</extracomment>
        <source>Das Bild kann nicht als %s gespeichert werden: %s.</source>
        <translation>The picture cannot be saved as %s: %s.</translation>
    </message>
    <message>
        <extracomment>kOutputTooLargeForFormat</extracomment>
        <source>Das Bild (%d x %d Pixel) ist für %s zu groß.</source>
        <translation>The picture (%d x %d pixels) is too large for %s.</translation>
    </message>
    <message>
        <extracomment>kSkippedLine</extracomment>
        <source>%s übersprungen: %s gibt es schon</source>
        <translation>%s skipped: %s exists already</translation>
    </message>
    <message>
        <extracomment>kCliBadFormat</extracomment>
        <source>'%s' ist kein Ausgabeformat für --format (jpeg, webp, avif, jxl oder png).</source>
        <translation>'%s' is no output format for --format (jpeg, webp, avif, jxl or png).</translation>
    </message>
    <message>
        <extracomment>kCliSkipWithAlwaysNumber</extracomment>
        <source>--skip-existing trifft nie auf einen vorhandenen Namen, solange jede Ausgabe nummeriert wird (--always-number).</source>
        <translation>--skip-existing never meets an existing name while every output is numbered (--always-number).</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:rla</extracomment>
        <source>Alias/Wavefront Images (*.rla)</source>
        <translation>Alias/Wavefront Images (*.rla)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:rpf</extracomment>
        <source>Alias/Wavefront Images (*.rpf)</source>
        <translation>Alias/Wavefront Images (*.rpf)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:cel</extracomment>
        <source>Autodesk Images (*.cel)</source>
        <translation>Autodesk Images (*.cel)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:pic</extracomment>
        <source>Autodesk Images (*.pic)</source>
        <translation>Autodesk Images (*.pic)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:bmp</extracomment>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:dib</extracomment>
        <source>Device independant Windows Bitmaps (*.dib)</source>
        <translation>Device independent Windows Bitmaps (*.dib)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:cut</extracomment>
        <source>Dr. Halo Images (*.cut)</source>
        <translation>Dr. Halo Images (*.cut)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:eps</extracomment>
        <source>Encapsulated Postscript Images (*.eps)</source>
        <translation>Encapsulated Postscript Images (*.eps)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:emf</extracomment>
        <source>Erweiterte Metadateien (*.emf)</source>
        <translation>Enhanced metafiles (*.emf)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:fax</extracomment>
        <source>GFI fax Images (*.fax)</source>
        <translation>GFI fax Images (*.fax)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:gif</extracomment>
        <source>GIF Images (*.gif)</source>
        <translation>GIF Images (*.gif)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:jfif</extracomment>
        <source>JFIF Images (*.jfif)</source>
        <translation>JFIF Images (*.jfif)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:jpeg</extracomment>
        <source>JPEG-Grafikdatei (*.jpeg)</source>
        <translation>JPEG image files (*.jpeg)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:jpg</extracomment>
        <source>JPG-Grafikdatei (*.jpg)</source>
        <translation>JPG image files (*.jpg)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:pcd</extracomment>
        <source>Kodak Photo-CD Images (*.pcd)</source>
        <translation>Kodak Photo-CD Images (*.pcd)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:tiff</extracomment>
        <source>Macintosh TIFF Images (*.tiff)</source>
        <translation>Macintosh TIFF Images (*.tiff)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:psp</extracomment>
        <source>Paintshop Pro Images (*.psp)</source>
        <translation>Paintshop Pro Images (*.psp)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:tif</extracomment>
        <source>PC TIF Images (*.tif)</source>
        <translation>PC TIF Images (*.tif)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:pdd</extracomment>
        <source>Photoshop Images (*.pdd)</source>
        <translation>Photoshop Images (*.pdd)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:psd</extracomment>
        <source>Photoshop Images (*.psd)</source>
        <translation>Photoshop Images (*.psd)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:pbm</extracomment>
        <source>Portable bitmap Images (*.pbm)</source>
        <translation>Portable bitmap Images (*.pbm)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:pgm</extracomment>
        <source>Portable gray map Images (*.pgm)</source>
        <translation>Portable gray map Images (*.pgm)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:png</extracomment>
        <source>Portable network graphic Images (*.png)</source>
        <translation>Portable network graphic Images (*.png)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:ppm</extracomment>
        <source>Portable pixel map Images (*.ppm)</source>
        <translation>Portable pixel map Images (*.ppm)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:rle</extracomment>
        <source>Run length encoded Windows bitmaps (*.rle)</source>
        <translation>Run length encoded Windows bitmaps (*.rle)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:bw</extracomment>
        <source>SGI black/white Images (*.bw)</source>
        <translation>SGI black/white Images (*.bw)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:rgb</extracomment>
        <source>SGI true color Images (*.rgb)</source>
        <translation>SGI true color Images (*.rgb)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:sgi</extracomment>
        <source>SGI true color Images (*.sgi)</source>
        <translation>SGI true color Images (*.sgi)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:rgba</extracomment>
        <source>SGI true color Images mit alpha (*.rgba)</source>
        <translation>SGI true color Images with alpha (*.rgba)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:ico</extracomment>
        <source>Symbole, Icons (*.ico)</source>
        <translation>Icons (*.ico)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:icb</extracomment>
        <source>Truevision Images (*.icb)</source>
        <translation>Truevision Images (*.icb)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:tga</extracomment>
        <source>Truevision Images (*.tga)</source>
        <translation>Truevision Images (*.tga)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:vda</extracomment>
        <source>Truevision Images (*.vda)</source>
        <translation>Truevision Images (*.vda)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:vst</extracomment>
        <source>Truevision Images (*.vst)</source>
        <translation>Truevision Images (*.vst)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:win</extracomment>
        <source>Truevision Images (*.win)</source>
        <translation>Truevision Images (*.win)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:wmf</extracomment>
        <source>Windows MetaFiles, Metadateien (*.wmf)</source>
        <translation>Windows metafiles (*.wmf)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:pcc</extracomment>
        <source>ZSoft Paintbrush Images (*.pcc)</source>
        <translation>ZSoft Paintbrush Images (*.pcc)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:pcx</extracomment>
        <source>ZSoft Paintbrush Images (*.pcx)</source>
        <translation>ZSoft Paintbrush Images (*.pcx)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:heic</extracomment>
        <source>HEIC Images (*.heic)</source>
        <translation>HEIC Images (*.heic)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:heif</extracomment>
        <source>HEIF Images (*.heif)</source>
        <translation>HEIF Images (*.heif)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:hif</extracomment>
        <source>HEIF Images (*.hif)</source>
        <translation>HEIF Images (*.hif)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:avif</extracomment>
        <source>AVIF Images (*.avif)</source>
        <translation>AVIF Images (*.avif)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:webp</extracomment>
        <source>WebP Images (*.webp)</source>
        <translation>WebP Images (*.webp)</translation>
    </message>
    <message>
        <extracomment>FileTypeTable:jxl</extracomment>
        <source>JPEG XL Images (*.jxl)</source>
        <translation>JPEG XL Images (*.jxl)</translation>
    </message>
</context>
</TS>
