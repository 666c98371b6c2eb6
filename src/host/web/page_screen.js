// The screen: the program's picture in a canvas, zoomed by whole device
// pixels (or half ones on a dense screen), with the cursor as an overlay
// of its own.
const pageScreen = (function() {
  'use strict';
  const width = pageConstants.screenWidth;
  const height = pageConstants.screenHeight;
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  const screenBox = document.getElementById('screen');
  const cursor = document.getElementById('cursor');
  const cursorRgb = pageConstants.palette[pageConstants.cursorColour];
  canvas.width = width;
  canvas.height = height;
  cursor.style.background = '#' + cursorRgb.toString(16).padStart(6, '0');

  // Destructuring is avoided: emscripten's JavaScript optimiser loses it.
  let cursorState = {visible: false, column: 0, row: 0};

  function placeCursor() {
    const scale = pageDebug.zoom / (window.devicePixelRatio || 1);
    const cellWidth = pageConstants.cellWidth;
    const cellHeight = pageConstants.cellHeight;
    const cursorHeight = pageConstants.cursorHeight;
    cursor.style.display = cursorState.visible ? 'block' : 'none';
    cursor.style.left = cursorState.column * cellWidth * scale + 'px';
    cursor.style.top = (cursorState.row * cellHeight + cellHeight - cursorHeight) * scale + 'px';
    cursor.style.width = cellWidth * scale + 'px';
    cursor.style.height = cursorHeight * scale + 'px';
  }

  // The screen as large as the window allows, `around` being the height of
  // what is shown above and below it (the plot below may be scrolled to),
  // `aside` the width of what stands beside it.
  function layout(around, aside = 0) {
    const ratio = window.devicePixelRatio || 1;
    const free = Math.max(0, window.innerHeight - around);
    // Beside a scroll bar, if there is one.
    const across = Math.max(0, (document.documentElement.clientWidth || window.innerWidth) - aside);
    // Whole device pixels per screen pixel, so every pixel stays square and
    // sharp. On a dense screen (a phone's) half ones too: a pixel of one
    // and a half device pixels is too small to see uneven, and the screen
    // a third wider than at one is readable.
    const fits = Math.min(across * ratio / width, free * ratio / height);
    const step = ratio >= 2 ? 0.5 : 1;
    const zoom = Math.max(1, Math.floor(fits / step) * step);
    const scale = zoom / ratio;
    pageDebug.zoom = zoom;
    screenBox.style.width = width * scale + 'px';
    screenBox.style.height = height * scale + 'px';
    placeCursor();
  }

  // `rgba`: where the picture lies in the program's memory, four bytes a
  // pixel; drawn only when it changed.
  function present(rgba, changed, cursorVisible, cursorColumn, cursorRow) {
    if (changed) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      pageDebug.frames++;
      if (pageDebug.firstFrameMs === null) {
        requestAnimationFrame(() => {
          pageDebug.firstFrameMs = performance.now();
        });
      }
    }
    cursorState = {visible: cursorVisible !== 0, column: cursorColumn, row: cursorRow};
    placeCursor();
  }

  function hideCursor() {
    cursorState = {visible: false, column: 0, row: 0};
    placeCursor();
  }

  return {layout, present, hideCursor, box: screenBox};
})();
