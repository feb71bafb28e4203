<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AutoSaver</name>
    <message>
        <source>The copy could not be written.</source>
        <translation>Die Kopie konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>BlurSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
</context>
<context>
    <name>ClipboardImage</name>
    <message>
        <source>The clipboard&apos;s image cannot be pasted.
%1</source>
        <translation>Das Bild der Zwischenablage kann nicht eingefügt werden.
%1</translation>
    </message>
</context>
<context>
    <name>ColorBoxWidget</name>
    <message>
        <source>Primary colour (left button)</source>
        <translation>Vordergrundfarbe (linke Maustaste)</translation>
    </message>
    <message>
        <source>Secondary colour (right button)</source>
        <translation>Hintergrundfarbe (rechte Maustaste)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>A raster image editor.</source>
        <translation>Ein Bildbearbeitungsprogramm für Rastergrafiken.</translation>
    </message>
    <message>
        <source>The image files to open, one document each.</source>
        <translation>Die Bilddateien, die geöffnet werden sollen, je ein Dokument.</translation>
    </message>
    <message>
        <source>[image...]</source>
        <translation>[Bild...]</translation>
    </message>
</context>
<context>
    <name>DocumentArea</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened.
%2</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged: only part of it could be read.
%2</source>
        <translation>Die Datei „%1“ ist beschädigt: nur ein Teil konnte gelesen werden.
%2</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.jpeg *.gif);;All Files (*)</source>
        <translation>Bilddateien (*.png *.jpg *.jpeg *.gif);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to save image.</source>
        <translation>Das Bild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Unsaved Changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Save changes to %1 before closing?</source>
        <translation>Änderungen an %1 vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>%1 was changed on disk since it was last saved. Overwrite it?</source>
        <translation>%1 wurde seit dem letzten Speichern auf dem Datenträger geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>%1 was changed on disk since it was opened. Overwrite it?</source>
        <translation>%1 wurde seit dem Öffnen auf dem Datenträger geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>File Changed on Disk</source>
        <translation>Datei auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>&amp;Überschreiben</translation>
    </message>
    <message>
        <source>%1 holds %2 pages of more than 8 bits per colour channel; saving writes only the first, with 8 bits. Save anyway?</source>
        <translation>%1 enthält %2 Seiten mit mehr als 8 Bit je Farbkanal; gespeichert wird nur die erste, mit 8 Bit. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1 holds %2 frames of more than 8 bits per colour channel; saving writes only the first, with 8 bits. Save anyway?</source>
        <translation>%1 enthält %2 Einzelbilder mit mehr als 8 Bit je Farbkanal; gespeichert wird nur das erste, mit 8 Bit. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1 holds %2 pages; saving writes only the first. Save anyway?</source>
        <translation>%1 enthält %2 Seiten; gespeichert wird nur die erste. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1 holds %2 frames; saving writes only the first. Save anyway?</source>
        <translation>%1 enthält %2 Einzelbilder; gespeichert wird nur das erste. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1 has more than 8 bits per colour channel; saving writes only 8. Save anyway?</source>
        <translation>%1 hat mehr als 8 Bit je Farbkanal; gespeichert werden nur 8. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>Part of the File Would Be Lost</source>
        <translation>Ein Teil der Datei ginge verloren</translation>
    </message>
    <message>
        <source>%1 of the %2 files could not be opened, or opened damaged.</source>
        <translation>%1 der %2 Dateien konnten nicht geöffnet werden oder wurden beschädigt geöffnet.</translation>
    </message>
</context>
<context>
    <name>DocumentStatus</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source>Zoom %1%</source>
        <translation>Zoom %1 %</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>It is a folder, not an image file.</source>
        <translation>Es ist ein Ordner, keine Bilddatei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>There is not enough memory for an image of this size.</source>
        <translation>Für ein Bild dieser Größe reicht der Speicher nicht.</translation>
    </message>
    <message>
        <source>The file ends before the picture does; the rest is missing.</source>
        <translation>Die Datei endet vor dem Bild; der Rest fehlt.</translation>
    </message>
    <message>
        <source>The image is %1 x %2 pixels; the largest image that opens has %3 pixels per side and %4 pixels in all.</source>
        <translation>Das Bild hat %1 x %2 Pixel; das größte Bild, das sich öffnen lässt, hat %3 Pixel je Seite und %4 Pixel insgesamt.</translation>
    </message>
    <message>
        <source>The opening was cancelled.</source>
        <translation>Das Öffnen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>PostScript and EPS files are not opened: reading them would run an interpreter on the file.</source>
        <translation>PostScript- und EPS-Dateien werden nicht geöffnet: Um sie zu lesen, müsste ein Interpreter die Datei ausführen.</translation>
    </message>
    <message>
        <source>Decoding the image took too long (more than %1 seconds).</source>
        <translation>Das Dekodieren des Bildes dauerte zu lange (mehr als %1 Sekunden).</translation>
    </message>
    <message>
        <source>Decoding the image needs more memory than the limit allows.</source>
        <translation>Das Dekodieren des Bildes braucht mehr Speicher, als die Grenze erlaubt.</translation>
    </message>
    <message>
        <source>The image decoder of this program is missing or cannot start.</source>
        <translation>Der Bilddecoder dieses Programms fehlt oder kann nicht starten.</translation>
    </message>
    <message>
        <source>The image could not be decoded: its decoder failed.</source>
        <translation>Das Bild konnte nicht dekodiert werden: sein Decoder ist gescheitert.</translation>
    </message>
</context>
<context>
    <name>LineSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Antialias</source>
        <translation>Kantenglättung</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
</context>
<context>
    <name>MagicWandSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Canvaro Studio</source>
        <translation>Canvaro Studio</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
    <message>
        <source>Import TWAIN</source>
        <translation>TWAIN-Import</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>B&amp;ild</translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation>&amp;Modus</translation>
    </message>
    <message>
        <source>&amp;Rotate</source>
        <translation>&amp;Drehen</translation>
    </message>
    <message>
        <source>&amp;Selection</source>
        <translation>Aus&amp;wahl</translation>
    </message>
    <message>
        <source>&amp;Adjust</source>
        <translation>&amp;Anpassen</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation>Künstlerisch</translation>
    </message>
    <message>
        <source>Deform</source>
        <translation>Verformen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>An&amp;sicht</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>Main ToolBar</source>
        <translation>Hauptwerkzeugleiste</translation>
    </message>
    <message>
        <source>Extra ToolBar</source>
        <translation>Zusätzliche Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>&amp;Alle schließen</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Image Properties</source>
        <translation>Bildeigenschaften</translation>
    </message>
    <message>
        <source>Ctrl+J</source>
        <translation>Ctrl+J</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Verblassen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Paste As New Image</source>
        <translation>Als neues Bild einfügen</translation>
    </message>
    <message>
        <source>Paste Special</source>
        <translation>Inhalte einfügen</translation>
    </message>
    <message>
        <source>Stroke and Fill...</source>
        <translation>Kontur und Füllung...</translation>
    </message>
    <message>
        <source>Optimized Clipping...</source>
        <translation>Optimiertes Zuschneiden...</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Transformieren</translation>
    </message>
    <message>
        <source>Define Pattern</source>
        <translation>Muster festlegen</translation>
    </message>
    <message>
        <source>Fill With Pattern</source>
        <translation>Mit Muster füllen</translation>
    </message>
    <message>
        <source>Purge</source>
        <translation>Bereinigen</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Skew...</source>
        <translation>Neigen...</translation>
    </message>
    <message>
        <source>Offset...</source>
        <translation>Versetzen...</translation>
    </message>
    <message>
        <source>Image Size...</source>
        <translation>Bildgröße...</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <source>Canvas Size...</source>
        <translation>Leinwandgröße...</translation>
    </message>
    <message>
        <source>Fit Image...</source>
        <translation>Bild einpassen...</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Ctrl+Shift+H</source>
        <translation>Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Automatic Crop</source>
        <translation>Automatisch zuschneiden</translation>
    </message>
    <message>
        <source>Outside Frame...</source>
        <translation>Äußerer Rahmen...</translation>
    </message>
    <message>
        <source>Outside Drop Shadow...</source>
        <translation>Äußerer Schlagschatten...</translation>
    </message>
    <message>
        <source>Transparent Colour...</source>
        <translation>Transparente Farbe...</translation>
    </message>
    <message>
        <source>Automatic Transparency</source>
        <translation>Automatische Transparenz</translation>
    </message>
    <message>
        <source>Transparency Mask...</source>
        <translation>Transparenzmaske...</translation>
    </message>
    <message>
        <source>Text...</source>
        <translation>Text...</translation>
    </message>
    <message>
        <source>Copyright...</source>
        <translation>Urheberrecht...</translation>
    </message>
    <message>
        <source>Show Selection</source>
        <translation>Auswahl anzeigen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Set Shape</source>
        <translation>Form festlegen</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Manual Settings...</source>
        <translation>Manuelle Einstellungen...</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>Fit Ratio</source>
        <translation>Seitenverhältnis anpassen</translation>
    </message>
    <message>
        <source>Contract...</source>
        <translation>Verkleinern...</translation>
    </message>
    <message>
        <source>Expand...</source>
        <translation>Erweitern...</translation>
    </message>
    <message>
        <source>Antialiasing</source>
        <translation>Kantenglättung</translation>
    </message>
    <message>
        <source>Bounding Box</source>
        <translation>Begrenzungsrahmen</translation>
    </message>
    <message>
        <source>Paste and Text Bounding Box</source>
        <translation>Begrenzungsrahmen für Einfügen und Text</translation>
    </message>
    <message>
        <source>Copy Shape</source>
        <translation>Form kopieren</translation>
    </message>
    <message>
        <source>Paste Shape</source>
        <translation>Form einfügen</translation>
    </message>
    <message>
        <source>Load Shape</source>
        <translation>Form laden</translation>
    </message>
    <message>
        <source>Save Shape</source>
        <translation>Form speichern</translation>
    </message>
    <message>
        <source>Bright/Contrast...</source>
        <translation>Helligkeit/Kontrast...</translation>
    </message>
    <message>
        <source>Hue/Saturation...</source>
        <translation>Farbton/Sättigung...</translation>
    </message>
    <message>
        <source>Colour Balance...</source>
        <translation>Farbbalance...</translation>
    </message>
    <message>
        <source>Gamma Correct...</source>
        <translation>Gammakorrektur...</translation>
    </message>
    <message>
        <source>Auto Levels</source>
        <translation>Automatische Tonwerte</translation>
    </message>
    <message>
        <source>Auto Contrast</source>
        <translation>Automatischer Kontrast</translation>
    </message>
    <message>
        <source>More Shadows</source>
        <translation>Mehr Schatten</translation>
    </message>
    <message>
        <source>More Highlights</source>
        <translation>Mehr Lichter</translation>
    </message>
    <message>
        <source>Levels...</source>
        <translation>Tonwerte...</translation>
    </message>
    <message>
        <source>Swap RGB Channel...</source>
        <translation>RGB-Kanäle tauschen...</translation>
    </message>
    <message>
        <source>Replace Colour...</source>
        <translation>Farbe ersetzen...</translation>
    </message>
    <message>
        <source>Replace Colour Range...</source>
        <translation>Farbbereich ersetzen...</translation>
    </message>
    <message>
        <source>Duotone...</source>
        <translation>Duplex...</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Rastern</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Posterize...</source>
        <translation>Tontrennung...</translation>
    </message>
    <message>
        <source>Hue Variation...</source>
        <translation>Farbtonvariation...</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Visual Effect</source>
        <translation>Visueller Effekt</translation>
    </message>
    <message>
        <source>Stylize</source>
        <translation>Stilisieren</translation>
    </message>
    <message>
        <source>Aged Effect</source>
        <translation>Alterungseffekt</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Flatten</source>
        <translation>Reduzieren</translation>
    </message>
    <message>
        <source>Edges</source>
        <translation>Kanten</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Filterbar</source>
        <translation>Filterleiste</translation>
    </message>
    <message>
        <source>Toolpalette</source>
        <translation>Werkzeugpalette</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Show Grid</source>
        <translation>Raster anzeigen</translation>
    </message>
    <message>
        <source>Snap To Grid</source>
        <translation>Am Raster ausrichten</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Auto Zoom</source>
        <translation>Automatischer Zoom</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Automate/Batch...</source>
        <translation>Automatisieren/Stapel...</translation>
    </message>
    <message>
        <source>Set Wallpaper</source>
        <translation>Als Hintergrundbild festlegen</translation>
    </message>
    <message>
        <source>Export As Icon...</source>
        <translation>Als Symbol exportieren...</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>RGB Mode</source>
        <translation>RGB-Modus</translation>
    </message>
    <message>
        <source>Indexed Mode</source>
        <translation>Indizierter Modus</translation>
    </message>
    <message>
        <source>brightminus</source>
        <translation>Helligkeit -</translation>
    </message>
    <message>
        <source>Brightness (-)</source>
        <translation>Helligkeit (-)</translation>
    </message>
    <message>
        <source>Brightplus</source>
        <translation>Helligkeit +</translation>
    </message>
    <message>
        <source>Brightness (+)</source>
        <translation>Helligkeit (+)</translation>
    </message>
    <message>
        <source>contrastminus</source>
        <translation>Kontrast -</translation>
    </message>
    <message>
        <source>Contrast (-)</source>
        <translation>Kontrast (-)</translation>
    </message>
    <message>
        <source>contrastplus</source>
        <translation>Kontrast +</translation>
    </message>
    <message>
        <source>Contrast (+)</source>
        <translation>Kontrast (+)</translation>
    </message>
    <message>
        <source>saturationminus</source>
        <translation>Sättigung -</translation>
    </message>
    <message>
        <source>Saturation (-)</source>
        <translation>Sättigung (-)</translation>
    </message>
    <message>
        <source>saturationplus</source>
        <translation>Sättigung +</translation>
    </message>
    <message>
        <source>Saturation (+)</source>
        <translation>Sättigung (+)</translation>
    </message>
    <message>
        <source>gammaCorrectminus</source>
        <translation>Gamma -</translation>
    </message>
    <message>
        <source>Gamma Correct (-)</source>
        <translation>Gammakorrektur (-)</translation>
    </message>
    <message>
        <source>gammaCorrectplus</source>
        <translation>Gamma +</translation>
    </message>
    <message>
        <source>Gamma Correct (+)</source>
        <translation>Gammakorrektur (+)</translation>
    </message>
    <message>
        <source>grayScale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>oldPhoto</source>
        <translation>Altes Foto</translation>
    </message>
    <message>
        <source>Old Photography</source>
        <translation>Alte Fotografie</translation>
    </message>
    <message>
        <source>dustReduction</source>
        <translation>Staubentfernung</translation>
    </message>
    <message>
        <source>Dust Reduction</source>
        <translation>Staubentfernung</translation>
    </message>
    <message>
        <source>blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>reinforce</source>
        <translation>Verstärken</translation>
    </message>
    <message>
        <source>Reinforce</source>
        <translation>Verstärken</translation>
    </message>
    <message>
        <source>gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Rotate CCW</source>
        <translation>Gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate CW</source>
        <translation>Im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>&amp;Oil Paint</source>
        <translation>Ö&amp;lgemälde</translation>
    </message>
    <message>
        <source>&amp;Charcoal Drawing</source>
        <translation>&amp;Kohlezeichnung</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation>Strudel</translation>
    </message>
    <message>
        <source>Acquire image...</source>
        <translation>Bild einlesen...</translation>
    </message>
    <message>
        <source>Select source...</source>
        <translation>Quelle wählen...</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Welle</translation>
    </message>
    <message>
        <source>Implode</source>
        <translation>Implosion</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to print: the printer could not be opened.</source>
        <translation>Drucken nicht möglich: Der Drucker konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Resize Image</source>
        <translation>Bildgröße ändern</translation>
    </message>
    <message>
        <source>.png (*.png)</source>
        <translation>.png (*.png)</translation>
    </message>
    <message>
        <source>.jpg (*.jpg *.jpeg)</source>
        <translation>.jpg (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>.bmp (*.bmp)</source>
        <translation>.bmp (*.bmp)</translation>
    </message>
    <message>
        <source>.pbm (*.pbm)</source>
        <translation>.pbm (*.pbm)</translation>
    </message>
    <message>
        <source>.pgm (*.pgm)</source>
        <translation>.pgm (*.pgm)</translation>
    </message>
    <message>
        <source>.ppm (*.ppm)</source>
        <translation>.ppm (*.ppm)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>There is not enough memory for this; the document is as it was before.</source>
        <translation>Dafür ist nicht genug Speicher vorhanden; das Dokument ist wie zuvor.</translation>
    </message>
    <message>
        <source>Documents cannot be kept for recovery: %1</source>
        <translation>Dokumente können nicht zur Wiederherstellung aufbewahrt werden: %1</translation>
    </message>
</context>
<context>
    <name>NewDialog</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New Size</source>
        <translation>Neue Größe</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Keep the aspect ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Pixels/cm</source>
        <translation>Pixel/cm</translation>
    </message>
    <message>
        <source>Pixels/inch</source>
        <translation>Pixel/Zoll</translation>
    </message>
    <message>
        <source>Preset Size:</source>
        <translation>Vorgegebene Größe:</translation>
    </message>
    <message>
        <source>100 x 100 pixels</source>
        <translation>100 x 100 Pixel</translation>
    </message>
    <message>
        <source>640 x 480 pixels</source>
        <translation>640 x 480 Pixel</translation>
    </message>
    <message>
        <source>800 x 600 pixels</source>
        <translation>800 x 600 Pixel</translation>
    </message>
    <message>
        <source>Size in Pixels/Memory</source>
        <translation>Größe in Pixeln/Speicher</translation>
    </message>
    <message>
        <source>Memory:</source>
        <translation>Speicher:</translation>
    </message>
</context>
<context>
    <name>PaintBrushAdvSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Verblassen</translation>
    </message>
</context>
<context>
    <name>PaintBrushSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Radius:</source>
        <translation>&amp;Radius:</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>&amp;Anti-aliasing</source>
        <translation>&amp;Kantenglättung</translation>
    </message>
</context>
<context>
    <name>PointerTool</name>
    <message>
        <source>copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
</context>
<context>
    <name>ProgressPanel</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop the running operation (Esc)</source>
        <translation>Den laufenden Vorgang abbrechen (Esc)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The operation failed.</source>
        <translation>Der Vorgang ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>There is not enough memory for this operation.</source>
        <translation>Für diesen Vorgang ist nicht genug Speicher vorhanden.</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Recover Documents</source>
        <translation>Dokumente wiederherstellen</translation>
    </message>
    <message>
        <source>The editor ended without saving these documents. Copies of their changes were kept.</source>
        <translation>Der Editor wurde beendet, ohne diese Dokumente zu speichern. Kopien ihrer Änderungen wurden aufbewahrt.</translation>
    </message>
    <message>
        <source>Recover opens the checked documents; the others are discarded. Close this window to decide at the next start.</source>
        <translation>„Wiederherstellen“ öffnet die angekreuzten Dokumente; die übrigen werden verworfen. Schließen Sie dieses Fenster, um beim nächsten Start zu entscheiden.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>%1 (changes up to %2)</source>
        <translation>%1 (Änderungen bis %2)</translation>
    </message>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
</context>
<context>
    <name>RecoveryOffer</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Recover Documents</source>
        <translation>Dokumente wiederherstellen</translation>
    </message>
    <message>
        <source>The copy of %1 could not be read; it is kept for the next start.
%2</source>
        <translation>Die Kopie von %1 konnte nicht gelesen werden; sie wird für den nächsten Start aufbewahrt.
%2</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>The folder &quot;%1&quot; could not be made.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The recovery folder could not be locked.</source>
        <translation>Der Wiederherstellungsordner konnte nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>The recovery folder is not open.</source>
        <translation>Der Wiederherstellungsordner ist nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>ScanDevicesDialog</name>
    <message>
        <source>Select source</source>
        <translation>Quelle wählen</translation>
    </message>
</context>
<context>
    <name>ScanManager</name>
    <message>
        <source>The scanning helper %1 could not be started: %2</source>
        <translation>Das Scan-Hilfsprogramm %1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>The helper wrote more; only its first %1 kB are shown.</source>
        <translation>Das Hilfsprogramm hat mehr ausgegeben; nur die ersten %1 kB werden angezeigt.</translation>
    </message>
</context>
<context>
    <name>ScanResultReader</name>
    <message>
        <source>The scanning helper left no picture.</source>
        <translation>Das Scan-Hilfsprogramm hat kein Bild hinterlassen.</translation>
    </message>
    <message>
        <source>It is a symbolic link; links are not followed.</source>
        <translation>Es ist eine symbolische Verknüpfung; Verknüpfungen wird nicht gefolgt.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine gewöhnliche Datei.</translation>
    </message>
</context>
<context>
    <name>ScanSession</name>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>The scanner is still busy. Try again when it has finished.</source>
        <translation>Der Scanner ist noch beschäftigt. Versuchen Sie es erneut, wenn er fertig ist.</translation>
    </message>
    <message>
        <source>The scanning helper %1 stopped unexpectedly.</source>
        <translation>Das Scan-Hilfsprogramm %1 wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>The scan gave no picture that could be read: %1</source>
        <translation>Der Scan lieferte kein lesbares Bild: %1</translation>
    </message>
    <message>
        <source>Looking for scan sources…</source>
        <translation>Scanquellen werden gesucht…</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Scannen…</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The scan is damaged: only part of it could be read.
%1</source>
        <translation>Der Scan ist beschädigt: nur ein Teil konnte gelesen werden.
%1</translation>
    </message>
    <message>
        <source>The scanning helper %1 did not finish within %2 seconds and was stopped.</source>
        <translation>Das Scan-Hilfsprogramm %1 wurde nicht innerhalb von %2 Sekunden fertig und wurde beendet.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>SprayCanSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Dispersion</source>
        <translation>Streuung</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Regenbogen</translation>
    </message>
</context>
<context>
    <name>StampSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Precise</source>
        <translation>Genau</translation>
    </message>
    <message>
        <source>Diffuse</source>
        <translation>Diffus</translation>
    </message>
</context>
<context>
    <name>ToolServices</name>
    <message>
        <source>Fill</source>
        <translation>Füllen</translation>
    </message>
</context>
<context>
    <name>aboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>C&amp;redits</source>
        <translation>&amp;Mitwirkende</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Development&lt;/b&gt;&lt;br&gt;The Canvaro Studio contributors&lt;br&gt;&lt;br&gt;&lt;b&gt;Artwork&lt;/b&gt;&lt;br&gt;The Canvaro Studio contributors&lt;br&gt;&lt;br&gt;&lt;b&gt;Built with&lt;/b&gt;&lt;br&gt;Qt: application framework, painting and printing&lt;br&gt;GraphicsMagick (Magick++): filters, flood fill and colour regions&lt;br&gt;</source>
        <translation>&lt;b&gt;Entwicklung&lt;/b&gt;&lt;br&gt;Die Mitwirkenden an Canvaro Studio&lt;br&gt;&lt;br&gt;&lt;b&gt;Grafiken&lt;/b&gt;&lt;br&gt;Die Mitwirkenden an Canvaro Studio&lt;br&gt;&lt;br&gt;&lt;b&gt;Erstellt mit&lt;/b&gt;&lt;br&gt;Qt: Anwendungsgerüst, Malen und Drucken&lt;br&gt;GraphicsMagick (Magick++): Filter, Füllen und Farbbereiche&lt;br&gt;</translation>
    </message>
    <message>
        <source>A simple but featureful editor.</source>
        <translation>Ein einfaches, aber vielseitiges Bildbearbeitungsprogramm.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;https://canvaro-studio.example.org/&quot;&gt;https://canvaro-studio.example.org/&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;https://canvaro-studio.example.org/&quot;&gt;https://canvaro-studio.example.org/&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Canvaro Studio</source>
        <translation>Canvaro Studio</translation>
    </message>
    <message>
        <source>canvaro.org</source>
        <translation>canvaro.org</translation>
    </message>
    <message>
        <source>Canvaro</source>
        <translation>Canvaro</translation>
    </message>
</context>
<context>
    <name>prefsDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>S&amp;aving</source>
        <translation>S&amp;peichern</translation>
    </message>
    <message>
        <source>&amp;Compression</source>
        <translation>&amp;Kompression</translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>Multi-Window Mode</source>
        <translation>Mehrfenstermodus</translation>
    </message>
    <message>
        <source>&amp;Default Values</source>
        <translation>&amp;Standardwerte</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>&amp;Startup</source>
        <translation>Sta&amp;rt</translation>
    </message>
    <message>
        <source>Maximize on Startup</source>
        <translation>Beim Start maximieren</translation>
    </message>
    <message>
        <source>JPEG &amp;quality:</source>
        <translation>JPEG-&amp;Qualität:</translation>
    </message>
    <message>
        <source>Higher keeps more detail in saved JPEG files and makes them larger.</source>
        <translation>Höhere Werte erhalten mehr Details in gespeicherten JPEG-Dateien und machen sie größer.</translation>
    </message>
    <message>
        <source>Keep a copy for &amp;recovery every:</source>
        <translation>Kopie zur &amp;Wiederherstellung alle:</translation>
    </message>
    <message>
        <source>Changed documents are copied this often, so that a crash or a logout loses at most this much work.</source>
        <translation>Geänderte Dokumente werden so oft kopiert, damit ein Absturz oder eine Abmeldung höchstens so viel Arbeit kostet.</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
</context>
<context>
    <name>textDialog</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Strike out</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Text Input</source>
        <translation>Texteingabe</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>AbYz</source>
        <translation>AbYz</translation>
    </message>
    <message>
        <source>&amp;Effects</source>
        <translation>&amp;Effekte</translation>
    </message>
</context>
</TS>
