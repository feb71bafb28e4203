<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BlurSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorBoxWidget</name>
    <message>
        <source>Primary colour (left button)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary colour (right button)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>A raster image editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image file to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[image]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentStatus</name>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom %1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LineSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antialias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MagicWandSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Canvaro Studio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import TWAIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adjust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soften</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main ToolBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra ToolBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+J</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste As New Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stroke and Fill...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimized Clipping...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill With Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skew...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Size...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas Size...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit Image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside Frame...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside Drop Shadow...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparent Colour...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparency Mask...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contract...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antialiasing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bounding Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste and Text Bounding Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bright/Contrast...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hue/Saturation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour Balance...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma Correct...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Shadows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Highlights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Levels...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap RGB Channel...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Colour...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Colour Range...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duotone...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posterize...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hue Variation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relief</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stylize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aged Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filterbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolpalette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap To Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automate/Batch...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Wallpaper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export As Icon...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indexed Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>brightminus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness (-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightplus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness (+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contrastminus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast (-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contrastplus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast (+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saturationminus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation (-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saturationplus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation (+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gammaCorrectminus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma Correct (-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gammaCorrectplus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma Correct (+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>grayScale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oldPhoto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old Photography</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dustReduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dust Reduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reinforce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reinforce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate CCW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate CW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Oil Paint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Charcoal Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquire image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select source...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Implode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes before leaving?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.jpeg *.gif);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to print: the printer could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.png (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.jpg (*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.bmp (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.pbm (*.pbm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.pgm (*.pgm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.ppm (*.ppm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewDialog</name>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixels/cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixels/inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 x 100 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>640 x 480 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>800 x 600 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size in Pixels/Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaintBrushAdvSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaintBrushSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Anti-aliasing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PointerTool</name>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SprayCanSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispersion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StampSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diffuse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>aboutDialog</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;redits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Development&lt;/b&gt;&lt;br&gt;The Canvaro Studio contributors&lt;br&gt;&lt;br&gt;&lt;b&gt;Artwork&lt;/b&gt;&lt;br&gt;The Canvaro Studio contributors&lt;br&gt;&lt;br&gt;&lt;b&gt;Built with&lt;/b&gt;&lt;br&gt;Qt: application framework, painting and printing&lt;br&gt;GraphicsMagick (Magick++): filters, flood fill and colour regions&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A simple but featureful editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;https://canvaro-studio.example.org/&quot;&gt;https://canvaro-studio.example.org/&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Canvaro Studio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>canvaro.org</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvaro</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>prefsDialog</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;aving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-Window Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize on Startup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>textDialog</name>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strike out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AbYz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Effects</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
