// A measurement, from the chooser or dropped on the screen: typed as --load
// types it, while the main menu waits.
const pageMeasurement = (function() {
  'use strict';
  const chooser = document.getElementById('measurement-file');

  // `tell` shows the refusal; returns whether the program took the file.
  async function load(file, tell) {
    if (!pageKeys.started() || pageDebug.ended || !file) return false;
    const name = new TextEncoder().encode(file.name);
    const content = new Uint8Array(await file.arrayBuffer());
    const buffer = Module._smithcalc_web_file_buffer(name.length + 1 + content.length);
    HEAPU8.set(name, buffer);
    HEAPU8[buffer + name.length] = 0;
    HEAPU8.set(content, buffer + name.length + 1);
    if (Module._smithcalc_web_load(name.length)) {
      pageDebug.measurements++;
      tell('');
      pageKeys.wakeProgram();
      return true;
    }
    pageDebug.refusals++;
    tell(UTF8ToString(Module._smithcalc_web_message()));
    return false;
  }

  function choose() {
    chooser.value = '';
    chooser.click();
  }

  // `take(file)` is called with each file chosen or dropped.
  function listen(take) {
    chooser.addEventListener('change', (event) => take(event.target.files[0]));
    pageScreen.box.addEventListener('dragover', (event) => event.preventDefault());
    pageScreen.box.addEventListener('drop', (event) => {
      event.preventDefault();
      take(event.dataTransfer.files[0]);
    });
  }

  return {load, choose, listen};
})();
