// The design's plot under the screen, the picture --plot draws: drawn again
// at each main menu where the design changed, hidden while there are no
// loads. An <img> of the SVG's own blob shows it as a picture, never as
// part of the page.
const pagePlot = (function() {
  'use strict';
  const image = document.getElementById('plot');

  function show(svg) {
    pageDebug.plots++;
    const old = image.src;
    if (svg) {
      image.src = URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
    } else {
      image.removeAttribute('src');
    }
    image.hidden = !svg;
    if (old) URL.revokeObjectURL(old);
  }

  return {show};
})();
