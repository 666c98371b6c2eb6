// A measurement, from the chooser or dropped on the screen: read into the
// program, which refuses it at once or describes it for a small form that
// asks for the frequencies and the port (--load's defaults filled in); sent,
// it is typed as --load types it, while the main menu waits.
const pageMeasurement = (function() {
  'use strict';
  const chooser = document.getElementById('measurement-file');
  const form = document.getElementById('measurement-form');
  const what = document.getElementById('measurement-what');
  const frequencies = document.getElementById('measurement-frequencies');
  const port = document.getElementById('measurement-port');
  // The file being read into the program: another waits until it is in.
  let reading = false;
  let tell = () => {};

  function refused() {
    pageDebug.refusals++;
    tell(UTF8ToString(_smithcalc_web_message()));
  }

  // The file's bytes into the program's room for them, a slice at a time.
  async function copy(file, where) {
    const slice = 1 << 24;
    for (let at = 0; at < file.size; at += slice) {
      const part = new Uint8Array(await file.slice(at, at + slice).arrayBuffer());
      HEAPU8.set(part, where + at);
    }
  }

  async function take(file) {
    if (!pageKeys.started() || pageDebug.ended || !file || reading) return;
    close(false);
    const name = new TextEncoder().encode(file.name);
    HEAPU8.set(name, _smithcalc_web_file_name(name.length));
    const where = _smithcalc_web_file_content(file.size);
    if (!where) return refused();
    reading = true;
    try {
      await copy(file, where);
    } catch (e) {
      _smithcalc_web_cancel();
      pageDebug.refusals++;
      tell(file.name + ': cannot be read: ' + e.message);
      return;
    } finally {
      reading = false;
    }
    if (!_smithcalc_web_examine()) return refused();
    open(JSON.parse(UTF8ToString(_smithcalc_web_form())));
  }

  function open(file) {
    const ports = file.ports === 1 ? '1 port' : file.ports + ' ports';
    what.textContent = file.name + ': ' + file.count + ' frequencies from ' + file.from + ' to ' +
        file.to + ' MHz, ' + ports + '.' + (file.note ? ' ' + file.note : '');
    frequencies.value = file.frequencies;
    port.value = 1;
    port.max = file.ports;
    form.hidden = false;
    pageDebug.form = true;
    tell('');
    frequencies.focus();
  }

  // `cancel`: the file is let go too.
  function close(cancel) {
    if (form.hidden) return;
    form.hidden = true;
    pageDebug.form = false;
    pageAloud.toScreen();
    if (cancel) _smithcalc_web_cancel();
  }

  function send() {
    const size = lengthBytesUTF8(frequencies.value) + 1;
    const text = _malloc(size);
    stringToUTF8(frequencies.value, text, size);
    // Cleared first: the program may have something to say of the loads.
    tell('');
    const taken = _smithcalc_web_load(text, Number(port.value) || 0);
    _free(text);
    if (!taken) return refused();
    pageDebug.measurements++;
    close(false);
  }

  function choose() {
    chooser.value = '';
    chooser.click();
  }

  // `show` tells the user a refusal.
  function listen(show) {
    tell = show;
    // A phone's file picker knows no type of a Touchstone file and would
    // grey every one out: there, any file may be picked, and what is not
    // one is refused as a dropped file is.
    if (navigator.maxTouchPoints > 0) chooser.removeAttribute('accept');
    chooser.addEventListener('change', (event) => take(event.target.files[0]));
    pageScreen.box.addEventListener('dragover', (event) => event.preventDefault());
    pageScreen.box.addEventListener('drop', (event) => {
      event.preventDefault();
      take(event.dataTransfer.files[0]);
    });
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      send();
    });
    form.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') close(true);
    });
    document.getElementById('measurement-cancel').addEventListener('click', () => close(true));
  }

  return {choose, listen};
})();
