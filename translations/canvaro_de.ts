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
    <name>BatchConsole</name>
    <message>
        <source>Cannot read the recipe %1: %2</source>
        <translation>Das Rezept %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>No output folder: give one with --output.</source>
        <translation>Kein Ausgabeordner: Geben Sie einen mit --output an.</translation>
    </message>
    <message>
        <source>[%1/%2] %3 -&gt; %4</source>
        <translation>[%1/%2] %3 -&gt; %4</translation>
    </message>
    <message>
        <source>[%1/%2] %3 skipped: %4</source>
        <translation>[%1/%2] %3 übersprungen: %4</translation>
    </message>
    <message>
        <source>[%1/%2] %3 FAILED: %4</source>
        <translation>[%1/%2] %3 FEHLGESCHLAGEN: %4</translation>
    </message>
    <message>
        <source>[%1/%2] %3 cancelled</source>
        <translation>[%1/%2] %3 abgebrochen</translation>
    </message>
    <message>
        <source>%1 of %2 files written, %3 failed.</source>
        <translation>%1 von %2 Dateien geschrieben, %3 fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>BatchDialog</name>
    <message>
        <source>Batch</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>&amp;Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>F&amp;older:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>With its s&amp;ubfolders</source>
        <translation>Mit &amp;Unterordnern</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>&amp;Add Step</source>
        <translation>Schritt &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Remove Step</source>
        <translation>Schritt entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Parameters:</source>
        <translation>&amp;Parameter:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Fo&amp;lder:</source>
        <translation>Or&amp;dner:</translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation>F&amp;ormat:</translation>
    </message>
    <message>
        <source>&amp;Names:</source>
        <translation>&amp;Namen:</translation>
    </message>
    <message>
        <source>{name} is the input&apos;s name, {n} its number, {ext} its suffix.</source>
        <translation>{name} ist der Name der Eingabe, {n} ihre Nummer, {ext} ihre Endung.</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualität:</translation>
    </message>
    <message>
        <source>PNG &amp;compression:</source>
        <translation>PNG-&amp;Kompression:</translation>
    </message>
    <message>
        <source>If a file &amp;exists:</source>
        <translation>Wenn eine Datei &amp;existiert:</translation>
    </message>
    <message>
        <source>Inputs may be overwritten</source>
        <translation>Eingaben dürfen überschrieben werden</translation>
    </message>
    <message>
        <source>L&amp;oad Recipe...</source>
        <translation>Rezept &amp;laden...</translation>
    </message>
    <message>
        <source>&amp;Save Recipe...</source>
        <translation>Rezept &amp;speichern...</translation>
    </message>
    <message>
        <source>S&amp;tart</source>
        <translation>S&amp;tarten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Same as input</source>
        <translation>Wie die Eingabe</translation>
    </message>
    <message>
        <source>TIFF: no compression</source>
        <translation>TIFF: keine Kompression</translation>
    </message>
    <message>
        <source>TIFF: LZW</source>
        <translation>TIFF: LZW</translation>
    </message>
    <message>
        <source>Skip it</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Give the new one another name</source>
        <translation>Die neue umbenennen</translation>
    </message>
    <message>
        <source>Overwrite it</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Input Folder</source>
        <translation>Eingabeordner</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Load Recipe</source>
        <translation>Rezept laden</translation>
    </message>
    <message>
        <source>Batch recipes (*.json)</source>
        <translation>Stapelrezepte (*.json)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The recipe %1 cannot be read: %2</source>
        <translation>Das Rezept %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Save Recipe</source>
        <translation>Rezept speichern</translation>
    </message>
    <message>
        <source>The recipe %1 cannot be saved: %2</source>
        <translation>Das Rezept %1 kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Choose the folder the results go to.</source>
        <translation>Wählen Sie den Ordner für die Ergebnisse.</translation>
    </message>
    <message>
        <source>%1 of %2 files</source>
        <translation>%1 von %2 Dateien</translation>
    </message>
    <message>
        <source>%1 of %2 files written.</source>
        <translation>%1 von %2 Dateien geschrieben.</translation>
    </message>
    <message>
        <source>%1 skipped: they exist.</source>
        <translation>%1 übersprungen: Sie existieren.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>%1 files failed:</source>
        <translation>%1 Dateien fehlgeschlagen:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1, %2 {1:?}</translation>
    </message>
</context>
<context>
    <name>BatchRecipe</name>
    <message>
        <source>This is no batch recipe, or one of a newer version.</source>
        <translation>Dies ist kein Stapelrezept oder eines einer neueren Version.</translation>
    </message>
    <message>
        <source>The recipe names a step this program does not know: %1.</source>
        <translation>Das Rezept nennt einen Schritt, den dieses Programm nicht kennt: %1.</translation>
    </message>
    <message>
        <source>When a file exists, the recipe may skip, rename or overwrite.</source>
        <translation>Wenn eine Datei existiert, kann das Rezept sie überspringen, umbenennen oder überschreiben.</translation>
    </message>
    <message>
        <source>The recipe is no valid JSON: %1.</source>
        <translation>Das Rezept ist kein gültiges JSON: %1.</translation>
    </message>
    <message>
        <source>The recipe is no JSON object.</source>
        <translation>Das Rezept ist kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>The folder cannot be read: %1.</source>
        <translation>Der Ordner kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The output format must be one that this machine writes: %1.</source>
        <translation>Das Ausgabeformat muss eines sein, das dieser Rechner schreiben kann: %1.</translation>
    </message>
    <message>
        <source>The recipe&apos;s %1 must be a JSON object.</source>
        <translation>%1 muss im Rezept ein JSON-Objekt sein.</translation>
    </message>
    <message>
        <source>The recipe&apos;s %1 must be text.</source>
        <translation>%1 muss im Rezept ein Text sein.</translation>
    </message>
    <message>
        <source>The recipe&apos;s %1 must be true or false.</source>
        <translation>%1 muss im Rezept true oder false sein.</translation>
    </message>
    <message>
        <source>The recipe&apos;s %1 must be a whole number from %2 to %3.</source>
        <translation>%1 muss im Rezept eine ganze Zahl von %2 bis %3 sein.</translation>
    </message>
    <message>
        <source>The recipe&apos;s %1 must be a list of file names.</source>
        <translation>%1 muss im Rezept eine Liste von Dateinamen sein.</translation>
    </message>
    <message>
        <source>The recipe&apos;s %1 must be a list.</source>
        <translation>%1 muss im Rezept eine Liste sein.</translation>
    </message>
    <message>
        <source>Step %1 must be a JSON object with a name.</source>
        <translation>Schritt %1 muss ein JSON-Objekt mit einem Namen sein.</translation>
    </message>
    <message>
        <source>The parameters must be a JSON object.</source>
        <translation>Die Parameter müssen ein JSON-Objekt sein.</translation>
    </message>
    <message>
        <source>Step %1 (%2): %3</source>
        <translation>Schritt %1 (%2): %3</translation>
    </message>
    <message>
        <source>The name pattern must be a file name, without &quot;/&quot;, &quot;..&quot;, line breaks or NUL characters.</source>
        <translation>Das Namensmuster muss ein Dateiname sein, ohne „/“, „..“, Zeilenumbrüche oder NUL-Zeichen.</translation>
    </message>
    <message>
        <source>The result cannot keep the format of its input (%1): this machine does not write it. Give the recipe an output format.</source>
        <translation>Das Ergebnis kann das Format seiner Eingabe (%1) nicht behalten: Dieser Rechner schreibt es nicht. Geben Sie dem Rezept ein Ausgabeformat.</translation>
    </message>
    <message>
        <source>The name made for the result holds &quot;/&quot;, &quot;..&quot;, a line break or a NUL character.</source>
        <translation>Der für das Ergebnis gebildete Name enthält „/“, „..“, einen Zeilenumbruch oder ein NUL-Zeichen.</translation>
    </message>
    <message>
        <source>The result would lie outside the output folder.</source>
        <translation>Das Ergebnis läge außerhalb des Ausgabeordners.</translation>
    </message>
</context>
<context>
    <name>BatchRunner</name>
    <message>
        <source>This machine cannot write %1 files.</source>
        <translation>Dieser Rechner kann keine %1-Dateien schreiben.</translation>
    </message>
    <message>
        <source>%1 exists.</source>
        <translation>%1 existiert.</translation>
    </message>
    <message>
        <source>The result would replace an input file.</source>
        <translation>Das Ergebnis würde eine Eingabedatei ersetzen.</translation>
    </message>
    <message>
        <source>Unknown step: %1.</source>
        <translation>Unbekannter Schritt: %1.</translation>
    </message>
    <message>
        <source>The step %1 gave no image.</source>
        <translation>Der Schritt %1 ergab kein Bild.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
    <message>
        <source>No worker thread could be started: %1</source>
        <translation>Es konnte kein Arbeits-Thread gestartet werden: %1</translation>
    </message>
</context>
<context>
    <name>BatchSteps</name>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Fit Inside</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Reinforce</source>
        <translation>Verstärken</translation>
    </message>
    <message>
        <source>Oil Paint</source>
        <translation>Ölgemälde</translation>
    </message>
    <message>
        <source>Charcoal Drawing</source>
        <translation>Kohlezeichnung</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation>Strudel</translation>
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
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Rotate Clockwise</source>
        <translation>Im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate Counter-Clockwise</source>
        <translation>Gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>The parameter %1 must be at least %2.</source>
        <translation>Der Parameter %1 muss mindestens %2 sein.</translation>
    </message>
    <message>
        <source>The parameter %1 must be a multiple of %2.</source>
        <translation>Der Parameter %1 muss ein Vielfaches von %2 sein.</translation>
    </message>
    <message>
        <source>The parameter %1 must be one of these: %2.</source>
        <translation>Der Parameter %1 muss einer dieser Werte sein: %2.</translation>
    </message>
    <message>
        <source>The parameter %1 must be true or false.</source>
        <translation>Der Parameter %1 muss true oder false sein.</translation>
    </message>
    <message>
        <source>The parameter %1 must be text.</source>
        <translation>Der Parameter %1 muss ein Text sein.</translation>
    </message>
    <message>
        <source>The parameter %1 must be a number.</source>
        <translation>Der Parameter %1 muss eine Zahl sein.</translation>
    </message>
    <message>
        <source>The parameter %1 must be a whole number.</source>
        <translation>Der Parameter %1 muss eine ganze Zahl sein.</translation>
    </message>
    <message>
        <source>The parameter %1 must be at most %2.</source>
        <translation>Der Parameter %1 darf höchstens %2 sein.</translation>
    </message>
    <message>
        <source>The parameter %1 has the wrong type.</source>
        <translation>Der Parameter %1 hat den falschen Typ.</translation>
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
    <name>BrightContrastDialog</name>
    <message>
        <source>Bright/Contrast</source>
        <translation>Helligkeit/Kontrast</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Helligkeit:</translation>
    </message>
    <message>
        <source>&amp;Contrast:</source>
        <translation>&amp;Kontrast:</translation>
    </message>
</context>
<context>
    <name>CanvasSizeDialog</name>
    <message>
        <source>Canvas Size</source>
        <translation>Arbeitsfläche</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Keep ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Anchor:</source>
        <translation>Verankerung:</translation>
    </message>
    <message>
        <source>New area:</source>
        <translation>Neue Fläche:</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Secondary colour</source>
        <translation>Sekundärfarbe</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
</context>
<context>
    <name>ClipboardImage</name>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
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
    <name>ColourBalanceDialog</name>
    <message>
        <source>Colour Balance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>Tones</source>
        <translation>Tonbereiche</translation>
    </message>
    <message>
        <source>&amp;Shadows</source>
        <translation>&amp;Tiefen</translation>
    </message>
    <message>
        <source>&amp;Midtones</source>
        <translation>&amp;Mitteltöne</translation>
    </message>
    <message>
        <source>H&amp;ighlights</source>
        <translation>&amp;Lichter</translation>
    </message>
    <message>
        <source>Colour balance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
</context>
<context>
    <name>ColourButton</name>
    <message>
        <source>Choose Colour</source>
        <translation>Farbe wählen</translation>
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
    <message>
        <source>Run the batch recipe &lt;recipe&gt; over the images named (or the recipe&apos;s own) without a window, and exit.</source>
        <translation>Das Stapelrezept &lt;recipe&gt; ohne Fenster auf die genannten Bilder (oder die des Rezepts) anwenden und beenden.</translation>
    </message>
    <message>
        <source>recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>With --batch: the folder the results go to.</source>
        <translation>Mit --batch: der Ordner für die Ergebnisse.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>With --batch: how many files are worked on at once, at most one per core (every core unless given).</source>
        <translation>Mit --batch: wie viele Dateien gleichzeitig bearbeitet werden, höchstens eine je Kern (ohne Angabe jeder Kern).</translation>
    </message>
    <message>
        <source>--threads takes a whole number above 0.</source>
        <translation>--threads erwartet eine ganze Zahl über 0.</translation>
    </message>
    <message>
        <source>Print every image operation with its parameters as JSON, one a line, and exit.</source>
        <translation>Jede Bildoperation mit ihren Parametern als JSON ausgeben, eine je Zeile, und beenden.</translation>
    </message>
</context>
<context>
    <name>CopyrightDialog</name>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Corner:</source>
        <translation>Ecke:</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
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
    <message>
        <source>Untitled %1</source>
        <translation>Unbenannt %1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>%1 files cannot hold transparency. Flatten the image onto a background colour?</source>
        <translation>%1-Dateien können keine Transparenz speichern. Das Bild auf eine Hintergrundfarbe reduzieren?</translation>
    </message>
    <message>
        <source>Flatten onto White</source>
        <translation>Auf Weiß reduzieren</translation>
    </message>
    <message>
        <source>Flatten onto Secondary Colour</source>
        <translation>Auf Sekundärfarbe reduzieren</translation>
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
    <name>DropShadowDialog</name>
    <message>
        <source>Outside Drop Shadow</source>
        <translation>Äußerer Schlagschatten</translation>
    </message>
    <message>
        <source>Horizontal offset:</source>
        <translation>Horizontaler Versatz:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Vertical offset:</source>
        <translation>Vertikaler Versatz:</translation>
    </message>
    <message>
        <source>Blur radius:</source>
        <translation>Weichzeichnungsradius:</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
</context>
<context>
    <name>DuotoneDialog</name>
    <message>
        <source>Duotone</source>
        <translation>Duplex</translation>
    </message>
    <message>
        <source>Shadows colour:</source>
        <translation>Farbe der Tiefen:</translation>
    </message>
    <message>
        <source>Highlights colour:</source>
        <translation>Farbe der Lichter:</translation>
    </message>
</context>
<context>
    <name>EmptyAreaHint</name>
    <message>
        <source>Open an image (Ctrl+O) or drop one here</source>
        <translation>Öffnen Sie ein Bild (Strg+O) oder legen Sie eines hier ab</translation>
    </message>
    <message>
        <source>Recent files:</source>
        <translation>Zuletzt geöffnet:</translation>
    </message>
</context>
<context>
    <name>ExportAsIconCommand</name>
    <message>
        <source>Export As Icon</source>
        <translation>Als Symbol exportieren</translation>
    </message>
    <message>
        <source>Icons (*.ico)</source>
        <translation>Symbole (*.ico)</translation>
    </message>
    <message>
        <source>The icon %1 cannot be written: %2</source>
        <translation>Das Symbol %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>FileDropOpener</name>
    <message>
        <source>Too Many Files</source>
        <translation>Zu viele Dateien</translation>
    </message>
    <message>
        <source>%1 files were dropped; only the first %2 of them are opened.</source>
        <translation>%1 Dateien wurden abgelegt; nur die ersten %2 davon werden geöffnet.</translation>
    </message>
    <message>
        <source>Dropped files</source>
        <translation>Abgelegte Dateien</translation>
    </message>
</context>
<context>
    <name>FilterDialog</name>
    <message>
        <source>Sepia:</source>
        <translation>Sepia:</translation>
    </message>
    <message>
        <source>Grain:</source>
        <translation>Körnung:</translation>
    </message>
    <message>
        <source>Darkened corners</source>
        <translation>Abgedunkelte Ecken</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Strength:</source>
        <translation>Intensität:</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Raised bevel</source>
        <translation>Erhabene Kante</translation>
    </message>
    <message>
        <source>Sunken bevel</source>
        <translation>Vertiefte Kante</translation>
    </message>
    <message>
        <source>Plain</source>
        <translation>Einfarbig</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Aktion:</translation>
    </message>
    <message>
        <source>Add noise</source>
        <translation>Rauschen hinzufügen</translation>
    </message>
    <message>
        <source>Reduce noise</source>
        <translation>Rauschen verringern</translation>
    </message>
    <message>
        <source>Noise:</source>
        <translation>Rauschen:</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation>Gaußsch</translation>
    </message>
    <message>
        <source>Impulse</source>
        <translation>Impuls</translation>
    </message>
    <message>
        <source>Laplacian</source>
        <translation>Laplace</translation>
    </message>
    <message>
        <source>Poisson</source>
        <translation>Poisson</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>3 x 3</source>
        <translation>3 x 3</translation>
    </message>
    <message>
        <source>5 x 5</source>
        <translation>5 x 5</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Vorgabe:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Prägen</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Kanten</translation>
    </message>
    <message>
        <source>Box blur</source>
        <translation>Kastenweichzeichner</translation>
    </message>
    <message>
        <source>Kernel:</source>
        <translation>Kern:</translation>
    </message>
    <message>
        <source>Light from:</source>
        <translation>Licht von:</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Posterized edges</source>
        <translation>Posterisierte Kanten</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwellwert</translation>
    </message>
    <message>
        <source>Glowing edges</source>
        <translation>Leuchtende Kanten</translation>
    </message>
    <message>
        <source>Levels:</source>
        <translation>Stufen:</translation>
    </message>
    <message>
        <source>Edge strength:</source>
        <translation>Kantenstärke:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Schwelle:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Texture:</source>
        <translation>Textur:</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Leinwand</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Brick</source>
        <translation>Ziegel</translation>
    </message>
    <message>
        <source>Effect:</source>
        <translation>Effekt:</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Verpixeln</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Streuen</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>Block size:</source>
        <translation>Blockgröße:</translation>
    </message>
</context>
<context>
    <name>FitImageDialog</name>
    <message>
        <source>Fit Image</source>
        <translation>Bild einpassen</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
</context>
<context>
    <name>FormatOptionsDialog</name>
    <message>
        <source>Format Options</source>
        <translation>Formatoptionen</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Compression level:</source>
        <translation>Kompressionsstufe:</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Kompression:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>%1 Options</source>
        <translation>Optionen für %1</translation>
    </message>
</context>
<context>
    <name>GammaCorrectDialog</name>
    <message>
        <source>Gamma Correct</source>
        <translation>Gammakorrektur</translation>
    </message>
    <message>
        <source>&amp;Gamma:</source>
        <translation>&amp;Gamma:</translation>
    </message>
    <message>
        <source>&amp;Per channel</source>
        <translation>&amp;Je Kanal</translation>
    </message>
    <message>
        <source>&amp;Red:</source>
        <translation>&amp;Rot:</translation>
    </message>
    <message>
        <source>Gr&amp;een:</source>
        <translation>Gr&amp;ün:</translation>
    </message>
    <message>
        <source>&amp;Blue:</source>
        <translation>&amp;Blau:</translation>
    </message>
</context>
<context>
    <name>HueSaturationDialog</name>
    <message>
        <source>Hue/Saturation</source>
        <translation>Farbton/Sättigung</translation>
    </message>
    <message>
        <source>&amp;Hue:</source>
        <translation>&amp;Farbton:</translation>
    </message>
    <message>
        <source>&amp;Saturation:</source>
        <translation>&amp;Sättigung:</translation>
    </message>
    <message>
        <source>&amp;Lightness:</source>
        <translation>H&amp;elligkeit:</translation>
    </message>
</context>
<context>
    <name>HueVariationDialog</name>
    <message>
        <source>Hue Variation</source>
        <translation>Farbtonvariation</translation>
    </message>
    <message>
        <source>&amp;Hue turn:</source>
        <translation>&amp;Farbtondrehung:</translation>
    </message>
    <message>
        <source>Turn the hue by %1 degrees</source>
        <translation>Farbton um %1 Grad drehen</translation>
    </message>
</context>
<context>
    <name>IconSizesDialog</name>
    <message>
        <source>Export As Icon</source>
        <translation>Als Symbol exportieren</translation>
    </message>
    <message>
        <source>Sizes in the icon file:</source>
        <translation>Größen in der Symboldatei:</translation>
    </message>
    <message>
        <source>16 x 16</source>
        <translation>16 x 16</translation>
    </message>
    <message>
        <source>24 x 24</source>
        <translation>24 x 24</translation>
    </message>
    <message>
        <source>32 x 32</source>
        <translation>32 x 32</translation>
    </message>
    <message>
        <source>48 x 48</source>
        <translation>48 x 48</translation>
    </message>
    <message>
        <source>64 x 64</source>
        <translation>64 x 64</translation>
    </message>
    <message>
        <source>128 x 128</source>
        <translation>128 x 128</translation>
    </message>
    <message>
        <source>256 x 256</source>
        <translation>256 x 256</translation>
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
    <name>ImagePropertiesDialog</name>
    <message>
        <source>Image Properties</source>
        <translation>Bildeigenschaften</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>pixels per inch</source>
        <translation>Pixel pro Zoll</translation>
    </message>
    <message>
        <source>pixels per cm</source>
        <translation>Pixel pro cm</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>Größe auf dem Datenträger:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Farben:</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Taken:</source>
        <translation>Aufgenommen:</translation>
    </message>
    <message>
        <source>Exposure:</source>
        <translation>Belichtung:</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 Pixel</translation>
    </message>
    <message>
        <source>None (not saved yet)</source>
        <translation>Keine (noch nicht gespeichert)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Wird gezählt...</translation>
    </message>
</context>
<context>
    <name>IndexedModeDialog</name>
    <message>
        <source>Indexed Mode</source>
        <translation>Indizierter Modus</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Farben:</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Rastern</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Zeiger</translation>
    </message>
    <message>
        <source>Drag a selection; right-click for its menu of cut, copy, paste and crop.</source>
        <translation>Ziehen Sie eine Auswahl auf; ein Rechtsklick öffnet ihr Menü mit Ausschneiden, Kopieren, Einfügen und Zuschneiden.</translation>
    </message>
    <message>
        <source>Colour picker</source>
        <translation>Farbpipette</translation>
    </message>
    <message>
        <source>Left click takes the primary colour, right click the secondary one.</source>
        <translation>Linksklick nimmt die Vordergrundfarbe, Rechtsklick die Hintergrundfarbe.</translation>
    </message>
    <message>
        <source>Paint bucket</source>
        <translation>Farbeimer</translation>
    </message>
    <message>
        <source>Fills an area with the primary colour, with the right button with the secondary one.</source>
        <translation>Füllt eine Fläche mit der Vordergrundfarbe, mit der rechten Taste mit der Hintergrundfarbe.</translation>
    </message>
    <message>
        <source>Paint brush</source>
        <translation>Pinsel</translation>
    </message>
    <message>
        <source>Paints with the primary colour, with the right button with the secondary one.</source>
        <translation>Malt mit der Vordergrundfarbe, mit der rechten Taste mit der Hintergrundfarbe.</translation>
    </message>
    <message>
        <source>Advanced brush</source>
        <translation>Erweiterter Pinsel</translation>
    </message>
    <message>
        <source>Paints with a textured brush chosen in its settings.</source>
        <translation>Malt mit einem strukturierten Pinsel, der in seinen Einstellungen gewählt wird.</translation>
    </message>
    <message>
        <source>Spray can</source>
        <translation>Sprühdose</translation>
    </message>
    <message>
        <source>Sprays dots while the button is held.</source>
        <translation>Sprüht Punkte, solange die Taste gedrückt ist.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Drag from one end to the other; arrowheads in its settings.</source>
        <translation>Ziehen Sie von einem Ende zum anderen; Pfeilspitzen in den Einstellungen.</translation>
    </message>
    <message>
        <source>Magic wand</source>
        <translation>Zauberstab</translation>
    </message>
    <message>
        <source>Selects the area of similar colours around the click.</source>
        <translation>Wählt die Fläche ähnlicher Farben um den Klick aus.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Click where the text goes.</source>
        <translation>Klicken Sie dorthin, wo der Text stehen soll.</translation>
    </message>
    <message>
        <source>Clone stamp</source>
        <translation>Klonstempel</translation>
    </message>
    <message>
        <source>Ctrl+click picks the source, then paint to copy from it.</source>
        <translation>Strg+Klick wählt die Quelle, dann malen Sie, um von ihr zu kopieren.</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Softens the pixels under the brush.</source>
        <translation>Macht die Pixel unter dem Pinsel weicher.</translation>
    </message>
    <message>
        <source>Formats</source>
        <translation>Formate</translation>
    </message>
    <message>
        <source>Reads:</source>
        <translation>Liest:</translation>
    </message>
    <message>
        <source>Writes:</source>
        <translation>Schreibt:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>The settings and the recent files are kept in %1.</source>
        <translation>Die Einstellungen und die zuletzt benutzten Dateien werden in %1 gespeichert.</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Versionen</translation>
    </message>
</context>
<context>
    <name>KernelEdit</name>
    <message>
        <source>The sum of the kernel</source>
        <translation>Die Summe des Kerns</translation>
    </message>
    <message>
        <source>Divisor:</source>
        <translation>Teiler:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Versatz:</translation>
    </message>
</context>
<context>
    <name>LevelsDialog</name>
    <message>
        <source>Levels</source>
        <translation>Tonwerte</translation>
    </message>
    <message>
        <source>&amp;Channel:</source>
        <translation>&amp;Kanal:</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Input levels</source>
        <translation>Eingangswerte</translation>
    </message>
    <message>
        <source>Black:</source>
        <translation>Schwarz:</translation>
    </message>
    <message>
        <source>Grey:</source>
        <translation>Grau:</translation>
    </message>
    <message>
        <source>White:</source>
        <translation>Weiß:</translation>
    </message>
    <message>
        <source>Output levels</source>
        <translation>Ausgabewerte</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Bis:</translation>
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
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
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
        <source>Flatten</source>
        <translation>Reduzieren</translation>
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
        <source>Resize Image</source>
        <translation>Bildgröße ändern</translation>
    </message>
    <message>
        <source>There is not enough memory for this; the document is as it was before.</source>
        <translation>Dafür ist nicht genug Speicher vorhanden; das Dokument ist wie zuvor.</translation>
    </message>
    <message>
        <source>Documents cannot be kept for recovery: %1</source>
        <translation>Dokumente können nicht zur Wiederherstellung aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>Filte&amp;r</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Sa&amp;ve As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Fade...</source>
        <translation>Verblassen...</translation>
    </message>
    <message>
        <source>Noise...</source>
        <translation>Rauschen...</translation>
    </message>
    <message>
        <source>Relief...</source>
        <translation>Relief...</translation>
    </message>
    <message>
        <source>Colour...</source>
        <translation>Farbe...</translation>
    </message>
    <message>
        <source>Visual Effect...</source>
        <translation>Visueller Effekt...</translation>
    </message>
    <message>
        <source>Stylize...</source>
        <translation>Stilisieren...</translation>
    </message>
    <message>
        <source>Aged Effect...</source>
        <translation>Alterungseffekt...</translation>
    </message>
    <message>
        <source>Frame...</source>
        <translation>Rahmen...</translation>
    </message>
    <message>
        <source>Edges...</source>
        <translation>Kanten...</translation>
    </message>
    <message>
        <source>Texture...</source>
        <translation>Textur...</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Andere...</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Automatic Crop: the image has no uniform border to remove.</source>
        <translation>Automatisch zuschneiden: Das Bild hat keinen einheitlichen Rand, der entfernt werden könnte.</translation>
    </message>
    <message>
        <source>There is no pattern yet: choose Define Pattern first.</source>
        <translation>Es gibt noch kein Muster: Wählen Sie zuerst „Muster festlegen“.</translation>
    </message>
    <message>
        <source>Width to height:</source>
        <translation>Breite zu Höhe:</translation>
    </message>
    <message>
        <source>%1 is not a ratio such as 4:3.</source>
        <translation>%1 ist kein Seitenverhältnis wie 4:3.</translation>
    </message>
    <message>
        <source>Shapes (*.png);;All files (*)</source>
        <translation>Formen (*.png);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Drop the undo history of this image and the images kept for pasting? This cannot be undone.</source>
        <translation>Den Rückgängig-Verlauf dieses Bildes und die zum Einfügen aufbewahrten Bilder verwerfen? Dies lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Read %1 again? The image goes back to the file; Undo brings the changes back.</source>
        <translation>%1 erneut lesen? Das Bild wird auf die Datei zurückgesetzt; Rückgängig bringt die Änderungen zurück.</translation>
    </message>
    <message>
        <source>Shapes (*.png)</source>
        <translation>Formen (*.png)</translation>
    </message>
    <message>
        <source>Expand Selection</source>
        <translation>Auswahl erweitern</translation>
    </message>
    <message>
        <source>Contract Selection</source>
        <translation>Auswahl verkleinern</translation>
    </message>
    <message>
        <source>Pixels:</source>
        <translation>Pixel:</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Rounded Rectangle</source>
        <translation>Abgerundetes Rechteck</translation>
    </message>
    <message>
        <source>Stroke and Fill</source>
        <translation>Kontur und Füllung</translation>
    </message>
    <message>
        <source>The oldest undo steps of this document were dropped: the undo cache file could not be written, and the memory set in the preferences is used up.</source>
        <translation>Die ältesten Rückgängig-Schritte dieses Dokuments wurden verworfen: Die Auslagerungsdatei für den Rückgängig-Verlauf konnte nicht geschrieben werden, und der in den Einstellungen festgelegte Speicher ist aufgebraucht.</translation>
    </message>
    <message>
        <source>An undo step could not be read back from the undo cache file, which is damaged. The document stays as it is; the undo steps beyond it are gone.</source>
        <translation>Ein Rückgängig-Schritt konnte nicht aus der Auslagerungsdatei des Rückgängig-Verlaufs zurückgelesen werden, sie ist beschädigt. Das Dokument bleibt, wie es ist; die Rückgängig-Schritte dahinter sind verloren.</translation>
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
    <message>
        <source>Resampling:</source>
        <translation>Neuberechnung:</translation>
    </message>
    <message>
        <source>Nearest neighbour</source>
        <translation>Nächster Nachbar</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>Lanczos</source>
        <translation>Lanczos</translation>
    </message>
</context>
<context>
    <name>OffsetDialog</name>
    <message>
        <source>Offset</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>Vertikal:</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>Umlaufend</translation>
    </message>
</context>
<context>
    <name>OperationType</name>
    <message>
        <source>Auto Contrast</source>
        <translation>Automatischer Kontrast</translation>
    </message>
    <message>
        <source>Auto Levels</source>
        <translation>Automatische Tonwerte</translation>
    </message>
    <message>
        <source>Automatic Transparency</source>
        <translation>Automatische Transparenz</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Brightness (-)</source>
        <translation>Helligkeit (-)</translation>
    </message>
    <message>
        <source>Brightness (+)</source>
        <translation>Helligkeit (+)</translation>
    </message>
    <message>
        <source>Charcoal Drawing</source>
        <translation>Kohlezeichnung</translation>
    </message>
    <message>
        <source>Contrast (-)</source>
        <translation>Kontrast (-)</translation>
    </message>
    <message>
        <source>Contrast (+)</source>
        <translation>Kontrast (+)</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Rastern</translation>
    </message>
    <message>
        <source>Dust Reduction</source>
        <translation>Staubentfernung</translation>
    </message>
    <message>
        <source>Fit Inside</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Richtung:</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Gamma Correct (-)</source>
        <translation>Gammakorrektur (-)</translation>
    </message>
    <message>
        <source>Gamma Correct (+)</source>
        <translation>Gammakorrektur (+)</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Implode</source>
        <translation>Implosion</translation>
    </message>
    <message>
        <source>More Highlights</source>
        <translation>Mehr Lichter</translation>
    </message>
    <message>
        <source>More Shadows</source>
        <translation>Mehr Schatten</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Aktion:</translation>
    </message>
    <message>
        <source>Add noise</source>
        <translation>Rauschen hinzufügen</translation>
    </message>
    <message>
        <source>Reduce noise</source>
        <translation>Rauschen verringern</translation>
    </message>
    <message>
        <source>Noise:</source>
        <translation>Rauschen:</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation>Gaußsch</translation>
    </message>
    <message>
        <source>Impulse</source>
        <translation>Impuls</translation>
    </message>
    <message>
        <source>Laplacian</source>
        <translation>Laplace</translation>
    </message>
    <message>
        <source>Poisson</source>
        <translation>Poisson</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>Oil Paint</source>
        <translation>Ölgemälde</translation>
    </message>
    <message>
        <source>Old Photography</source>
        <translation>Alte Fotografie</translation>
    </message>
    <message>
        <source>Reinforce</source>
        <translation>Verstärken</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Resampling:</source>
        <translation>Neuberechnung:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Nearest neighbour</source>
        <translation>Nächster Nachbar</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>Lanczos</source>
        <translation>Lanczos</translation>
    </message>
    <message>
        <source>Rotate Clockwise</source>
        <translation>Im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate Counter-Clockwise</source>
        <translation>Gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Winkel:</translation>
    </message>
    <message>
        <source>Saturation (-)</source>
        <translation>Sättigung (-)</translation>
    </message>
    <message>
        <source>Saturation (+)</source>
        <translation>Sättigung (+)</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation>Strudel</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Welle</translation>
    </message>
</context>
<context>
    <name>OutsideFrameDialog</name>
    <message>
        <source>Outside Frame</source>
        <translation>Äußerer Rahmen</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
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
    <name>PaintBucketSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>How far a colour may be from the clicked one and still be filled; 0 fills only the clicked colour</source>
        <translation>Wie weit eine Farbe von der angeklickten abweichen darf und noch gefüllt wird; 0 füllt nur die angeklickte Farbe</translation>
    </message>
</context>
<context>
    <name>PasteOptionsDialog</name>
    <message>
        <source>Paste Special</source>
        <translation>Inhalte einfügen</translation>
    </message>
    <message>
        <source>As a &amp;new image</source>
        <translation>Als &amp;neues Bild</translation>
    </message>
    <message>
        <source>&amp;Into the selection, scaled to fit it</source>
        <translation>&amp;In die Auswahl, passend skaliert</translation>
    </message>
    <message>
        <source>At its &amp;original position</source>
        <translation>An der &amp;ursprünglichen Stelle</translation>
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
    <name>PosterizeDialog</name>
    <message>
        <source>Posterize</source>
        <translation>Tontrennung</translation>
    </message>
    <message>
        <source>&amp;Levels per channel:</source>
        <translation>&amp;Stufen je Kanal:</translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>Unable to print: the printer could not be opened.</source>
        <translation>Drucken nicht möglich: Der Drucker konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>&quot;%1&quot; is not a folder; it is left alone.</source>
        <translation>„%1“ ist kein Ordner und bleibt unangetastet.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; belongs to another user; it is left alone.</source>
        <translation>Der Ordner „%1“ gehört einem anderen Benutzer und bleibt unangetastet.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be closed to other users: %2</source>
        <translation>Der Ordner „%1“ konnte nicht für andere Benutzer gesperrt werden: %2</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be made: %2</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link, not a folder; it is left alone.</source>
        <translation>„%1“ ist eine symbolische Verknüpfung, kein Ordner, und bleibt unangetastet.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be opened: %2</source>
        <translation>Der Ordner „%1“ konnte nicht geöffnet werden: %2</translation>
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
        <source>Documents are not kept for recovery: %1</source>
        <translation>Dokumente werden nicht zur Wiederherstellung aufbewahrt: %1</translation>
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
    <name>ReplaceColourDialog</name>
    <message>
        <source>Replace Colour</source>
        <translation>Farbe ersetzen</translation>
    </message>
    <message>
        <source>Colour to replace:</source>
        <translation>Zu ersetzende Farbe:</translation>
    </message>
    <message>
        <source>&amp;Pick on Image</source>
        <translation>Im &amp;Bild aufnehmen</translation>
    </message>
    <message>
        <source>Click a pixel of the image to replace its colour</source>
        <translation>Klicken Sie auf ein Pixel des Bildes, um dessen Farbe zu ersetzen</translation>
    </message>
    <message>
        <source>&amp;Tolerance:</source>
        <translation>&amp;Toleranz:</translation>
    </message>
    <message>
        <source>New colour:</source>
        <translation>Neue Farbe:</translation>
    </message>
</context>
<context>
    <name>ReplaceColourRangeDialog</name>
    <message>
        <source>Replace Colour Range</source>
        <translation>Farbbereich ersetzen</translation>
    </message>
    <message>
        <source>Hue range</source>
        <translation>Farbtonbereich</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>&amp;Hue turn:</source>
        <translation>&amp;Farbtondrehung:</translation>
    </message>
    <message>
        <source>&amp;Saturation:</source>
        <translation>&amp;Sättigung:</translation>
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
    <message>
        <source>Select Source</source>
        <translation>Quelle wählen</translation>
    </message>
    <message>
        <source>No scanner was found. Check that the scanner is connected and switched on, then try again.</source>
        <translation>Es wurde kein Scanner gefunden. Prüfen Sie, ob der Scanner angeschlossen und eingeschaltet ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The scan gave no picture.</source>
        <translation>Der Scan hat kein Bild ergeben.</translation>
    </message>
    <message>
        <source>The scan gave no picture that could be read.</source>
        <translation>Der Scan hat kein lesbares Bild ergeben.</translation>
    </message>
    <message>
        <source>Scanning is not available on this computer.</source>
        <translation>Scannen ist auf diesem Computer nicht verfügbar.</translation>
    </message>
    <message>
        <source>The scanning helper %1 wrote:</source>
        <translation>Das Scan-Hilfsprogramm %1 meldete:</translation>
    </message>
    <message>
        <source>The scanner did not finish within %1 seconds, so the scan was stopped.</source>
        <translation>Der Scanner wurde nicht innerhalb von %1 Sekunden fertig, daher wurde der Scan abgebrochen.</translation>
    </message>
    <message>
        <source>The scanners could not be listed within %1 seconds.</source>
        <translation>Die Scanner konnten nicht innerhalb von %1 Sekunden aufgelistet werden.</translation>
    </message>
    <message>
        <source>The scan failed: the scanner stopped before the picture was finished.</source>
        <translation>Der Scan ist fehlgeschlagen: Der Scanner hat angehalten, bevor das Bild fertig war.</translation>
    </message>
    <message>
        <source>The scanners could not be listed.</source>
        <translation>Die Scanner konnten nicht aufgelistet werden.</translation>
    </message>
</context>
<context>
    <name>SelectionRectDialog</name>
    <message>
        <source>Manual Settings</source>
        <translation>Manuelle Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Links:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>&amp;Oben:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
</context>
<context>
    <name>SetWallpaperCommand</name>
    <message>
        <source>The image is the wallpaper now.</source>
        <translation>Das Bild ist jetzt das Hintergrundbild.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>&quot;%1&quot; is a link to nothing; it is left alone.</source>
        <translation>„%1“ ist eine symbolische Verknüpfung ins Leere und bleibt unangetastet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link to something other than a file; it is left alone.</source>
        <translation>„%1“ ist eine symbolische Verknüpfung auf etwas anderes als eine Datei und bleibt unangetastet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a plain file; it is left alone.</source>
        <translation>„%1“ ist keine gewöhnliche Datei und bleibt unangetastet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; belongs to another user; it is left alone.</source>
        <translation>„%1“ gehört einem anderen Benutzer und bleibt unangetastet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is larger than any settings file; it is left alone.</source>
        <translation>„%1“ ist größer als jede Einstellungsdatei und bleibt unangetastet.</translation>
    </message>
    <message>
        <source>The settings are kept for this run only: %1</source>
        <translation>Die Einstellungen werden nur für diesen Programmlauf behalten: %1</translation>
    </message>
</context>
<context>
    <name>ShapeFile</name>
    <message>
        <source>The shape cannot be saved to %1: %2</source>
        <translation>Die Form kann nicht unter %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The shape cannot be loaded from %1: %2</source>
        <translation>Die Form kann nicht aus %1 geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>SkewDialog</name>
    <message>
        <source>Skew</source>
        <translation>Neigen</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source> °</source>
        <translation> °</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>Vertikal:</translation>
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
    <name>StrokeFillDialog</name>
    <message>
        <source>Stroke and Fill</source>
        <translation>Kontur und Füllung</translation>
    </message>
    <message>
        <source>&amp;Stroke with the primary colour, width:</source>
        <translation>&amp;Kontur in der Vordergrundfarbe, Breite:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Fill with the secondary colour</source>
        <translation>Mit der Hintergrundfarbe &amp;füllen</translation>
    </message>
</context>
<context>
    <name>SwapRgbDialog</name>
    <message>
        <source>Swap RGB Channel</source>
        <translation>RGB-Kanäle tauschen</translation>
    </message>
    <message>
        <source>&amp;Red, green and blue taken from:</source>
        <translation>&amp;Rot, Grün und Blau aus:</translation>
    </message>
    <message>
        <source>RGB (unchanged)</source>
        <translation>RGB (unverändert)</translation>
    </message>
    <message>
        <source>RBG</source>
        <translation>RBG</translation>
    </message>
    <message>
        <source>GRB</source>
        <translation>GRB</translation>
    </message>
    <message>
        <source>GBR</source>
        <translation>GBR</translation>
    </message>
    <message>
        <source>BRG</source>
        <translation>BRG</translation>
    </message>
    <message>
        <source>BGR</source>
        <translation>BGR</translation>
    </message>
</context>
<context>
    <name>ToolPalette</name>
    <message>
        <source>Pointer: drag to select a rectangle, then crop, copy or paste</source>
        <translation>Zeiger: ziehen wählt ein Rechteck aus, das sich dann zuschneiden, kopieren oder einfügen lässt</translation>
    </message>
    <message>
        <source>Colour picker: click takes the primary colour, right-click the secondary</source>
        <translation>Farbpipette: Klick übernimmt die Vordergrundfarbe, Rechtsklick die Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Magic wand: click selects the area of similar colour</source>
        <translation>Zauberstab: Klick wählt die Fläche ähnlicher Farbe aus</translation>
    </message>
    <message>
        <source>Line: drag to draw a straight line; the right button draws in the secondary colour</source>
        <translation>Linie: ziehen zeichnet eine gerade Linie; die rechte Taste zeichnet in der Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Paint bucket: click fills the area with the primary colour, right-click with the secondary</source>
        <translation>Farbeimer: Klick füllt die Fläche mit der Vordergrundfarbe, Rechtsklick mit der Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Spray can: hold the button down to spray; the right button sprays the secondary colour</source>
        <translation>Sprühdose: Taste gedrückt halten zum Sprühen; die rechte Taste sprüht die Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Paint brush: drag to paint; the right button paints in the secondary colour</source>
        <translation>Pinsel: ziehen malt; die rechte Taste malt in der Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Textured brush: drag to paint with the brush&apos;s texture; the right button paints in the secondary colour</source>
        <translation>Strukturpinsel: ziehen malt mit der Struktur des Pinsels; die rechte Taste malt in der Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Clone stamp: Ctrl+click sets the source, then paint to copy it</source>
        <translation>Kopierstempel: Strg+Klick setzt die Quelle, dann malen, um sie zu kopieren</translation>
    </message>
    <message>
        <source>Blur brush: drag over the image to soften it</source>
        <translation>Weichzeichner: über das Bild ziehen, um es weicher zu machen</translation>
    </message>
</context>
<context>
    <name>TransparentColourDialog</name>
    <message>
        <source>Transparent Colour</source>
        <translation>Transparente Farbe</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Toleranz:</translation>
    </message>
</context>
<context>
    <name>UndoCache</name>
    <message>
        <source>Undo steps stay in memory: %1</source>
        <translation>Die Rückgängig-Schritte bleiben im Arbeitsspeicher: %1</translation>
    </message>
</context>
<context>
    <name>WallpaperSetter</name>
    <message>
        <source>The wallpaper cannot be saved as %1: %2</source>
        <translation>Das Hintergrundbild kann nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>This desktop cannot be asked to show a wallpaper: neither a desktop portal nor a known desktop setting answered. The picture is saved as %1.</source>
        <translation>Diese Arbeitsumgebung kann nicht gebeten werden, ein Hintergrundbild zu zeigen: Weder ein Desktop-Portal noch eine bekannte Einstellung der Arbeitsumgebung hat geantwortet. Das Bild ist als %1 gespeichert.</translation>
    </message>
</context>
<context>
    <name>WindowToolProgram</name>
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
    <message>
        <source>Open and Save As start &amp;in:</source>
        <translation>Öffnen und Speichern unter beginnen &amp;in:</translation>
    </message>
    <message>
        <source>The folder last used, else Pictures</source>
        <translation>Der zuletzt benutzte Ordner, sonst Bilder</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Start in the active &amp;document&apos;s folder</source>
        <translation>Im Ordner des aktiven &amp;Dokuments beginnen</translation>
    </message>
    <message>
        <source>&amp;Keep a photo&apos;s metadata (camera, date, place)</source>
        <translation>&amp;Metadaten eines Fotos behalten (Kamera, Datum, Ort)</translation>
    </message>
    <message>
        <source>Ask before &amp;flattening transparency</source>
        <translation>Vor dem &amp;Verflachen der Transparenz fragen</translation>
    </message>
    <message>
        <source>&amp;PNG compression:</source>
        <translation>&amp;PNG-Kompression:</translation>
    </message>
    <message>
        <source>Higher makes smaller files and takes longer; the pixels are the same.</source>
        <translation>Höher ergibt kleinere Dateien und dauert länger; die Pixel bleiben gleich.</translation>
    </message>
    <message>
        <source>&amp;TIFF compression:</source>
        <translation>&amp;TIFF-Kompression:</translation>
    </message>
    <message>
        <source>&amp;WebP quality:</source>
        <translation>&amp;WebP-Qualität:</translation>
    </message>
    <message>
        <source>&amp;AVIF quality:</source>
        <translation>&amp;AVIF-Qualität:</translation>
    </message>
    <message>
        <source>&amp;HEIF quality:</source>
        <translation>&amp;HEIF-Qualität:</translation>
    </message>
    <message>
        <source>&amp;JPEG XL quality:</source>
        <translation>&amp;JPEG-XL-Qualität:</translation>
    </message>
    <message>
        <source>&amp;Checkerboard squares:</source>
        <translation>&amp;Schachbrettfelder:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Checkerboard colours:</source>
        <translation>Schachbrettfarben:</translation>
    </message>
    <message>
        <source>Light...</source>
        <translation>Hell...</translation>
    </message>
    <message>
        <source>Dark...</source>
        <translation>Dunkel...</translation>
    </message>
    <message>
        <source>&amp;Grid spacing:</source>
        <translation>&amp;Gitterabstand:</translation>
    </message>
    <message>
        <source>Grid colour:</source>
        <translation>Gitterfarbe:</translation>
    </message>
    <message>
        <source>Colour...</source>
        <translation>Farbe...</translation>
    </message>
    <message>
        <source>New image &amp;width:</source>
        <translation>&amp;Breite neuer Bilder:</translation>
    </message>
    <message>
        <source>New image &amp;height:</source>
        <translation>&amp;Höhe neuer Bilder:</translation>
    </message>
    <message>
        <source>New image &amp;resolution:</source>
        <translation>&amp;Auflösung neuer Bilder:</translation>
    </message>
    <message>
        <source> ppi</source>
        <translation> ppi</translation>
    </message>
    <message>
        <source>New images are &amp;transparent (else white)</source>
        <translation>Neue Bilder sind &amp;transparent (sonst weiß)</translation>
    </message>
    <message>
        <source>&amp;Brush width:</source>
        <translation>&amp;Pinselbreite:</translation>
    </message>
    <message>
        <source>&amp;Spray radius:</source>
        <translation>&amp;Sprühradius:</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>&amp;Reopen the documents open at the last quit</source>
        <translation>Beim letzten Beenden offene Dokumente wieder &amp;öffnen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>Start Folder</source>
        <translation>Startordner</translation>
    </message>
    <message>
        <source>&amp;Memory for the undo history of all documents:</source>
        <translation>&amp;Speicher für den Rückgängig-Verlauf aller Dokumente:</translation>
    </message>
    <message>
        <source>Beyond it, the least recently used undo steps are compressed into a file in the cache folder; undo brings them back. Automatic is one eighth of the physical memory.</source>
        <translation>Darüber hinaus werden die am längsten nicht benutzten Rückgängig-Schritte komprimiert in eine Datei im Cache-Ordner ausgelagert; Rückgängig holt sie zurück. Automatisch ist ein Achtel des physischen Arbeitsspeichers.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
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
    <message>
        <source>&amp;Colour...</source>
        <translation>&amp;Farbe...</translation>
    </message>
</context>
</TS>
