// What the page hands the user as files: the printer's paper, pictures of
// the screen and the design's files, each a download under a name of its
// own.
const pageDownloads = (function() {
  'use strict';
  const printed = [];

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function print(bytes) {
    printed.push(bytes);
    pageDebug.printedBytes += bytes.length;
  }

  function savePrinter() {
    download(new Blob(printed, {type: 'text/plain'}), 'smithcalc-printer.txt');
  }

  // The screen's colour numbers, as Print Screen saves them in the other
  // hosts; the program is told the name for its status line.
  async function savePicture() {
    if (!pageKeys.started()) return;
    const c = pageConstants;
    pageDebug.pictures++;
    const number = String(pageDebug.pictures).padStart(4, '0');
    const name = 'smithcalc-' + number + '.png';
    const screen = _smithcalc_web_screen();
    const pixels = HEAPU8.slice(screen, screen + c.screenWidth * c.screenHeight);
    download(await pagePng.indexedPng(pixels, c.screenWidth, c.screenHeight, c.palette), name);
    const size = lengthBytesUTF8(name) + 1;
    const where = _malloc(size);
    stringToUTF8(name, where, size);
    _smithcalc_web_picture_saved(where);  // frees it
  }

  // One of the design's files, as Ctrl+S and Save design hand them out.
  function designFile(name, bytes) {
    pageDebug.designFiles++;
    download(
        new Blob([bytes], {type: name.endsWith('.svg') ? 'image/svg+xml' : 'text/plain'}), name);
  }

  return {print, savePrinter, savePicture, designFile};
})();
