// The page around the program: the canvas, the keys, the bell, the
// downloads and the session kept in local storage. Runs before the program
// starts; library.js calls into it.
Module.smithcalcPage = (function () {
  'use strict';
  const width = 640;
  const height = 480;
  const cellWidth = 8;
  const cellHeight = 16;
  const cursorHeight = 2;  // the bottom pixel rows of the cell, as in the window
  const bellPitchHz = 800;
  const bellLengthS = 0.2;
  const bellVolume = 0.08;
  const palette = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];

  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  const screenBox = document.getElementById('screen');
  const cursor = document.getElementById('cursor');
  const bar = document.getElementById('bar');
  const notice = document.getElementById('notice');
  const statusLine = document.getElementById('status');
  // The session in key notation after a line naming its format, and the
  // printer's lines, one character per byte.
  const sessionKey = 'smithcalc-session';
  const printerKey = 'smithcalc-printer';
  const sessionFormat = 'smithcalc session 1\n';

  // What a test or a curious user can read from the console.
  const debug = {
    frames: 0,        // pictures drawn into the canvas
    waits: 0,         // times the program waited for a key
    waiting: false,   // the program sleeps until a key is typed
    keys: [],         // every key the page answered: {ch, scan}
    left: 0,          // keydowns left to the browser
    bells: 0,
    tones: 0,         // bells that sounded through Web Audio
    printedBytes: 0,
    pictures: 0,
    measurements: 0,  // files taken as measured loads
    refusals: 0,      // files refused
    ended: false,
    status: null,
    firstFrameMs: null,  // from the start of the page load to the first frame
    keyToFrameMs: [],
    keyToPictureMs: [],  // from the keydown to the picture in the canvas
    zoom: 1,
    resumed: false,   // the page came back to a stored session
    dropped: null,    // why a stored session was dropped
    statusLine: '',   // the line under the screen
  };
  window.smithcalcDebug = debug;

  let started = false;
  let wake = null;
  let keyTime = null;
  let audio = null;  // undefined: the browser has no Web Audio
  // Destructuring is avoided: emscripten's JavaScript optimiser loses it.
  let cursorState = { visible: false, column: 0, row: 0 };
  const printed = [];

  // Local storage can be missing or refused (private windows, full disks):
  // the page then works as before, without resuming.
  function storage() {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;
    }
  }
  function keep(key, value) {
    try {
      const s = storage();
      if (s) s.setItem(key, value);
    } catch (e) {
      // Full or refused: the session is not kept, the run goes on.
    }
  }
  function forget(key) {
    try {
      const s = storage();
      if (s) s.removeItem(key);
    } catch (e) {
      // Nothing kept, nothing to forget.
    }
  }
  function recall(key) {
    try {
      const s = storage();
      return s ? s.getItem(key) : null;
    } catch (e) {
      return null;
    }
  }

  (function restorePrinter() {
    const text = recall(printerKey);
    if (typeof text !== 'string' || text === '') return;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    printed.push(bytes);
    debug.printedBytes += bytes.length;
  })();

  function dropped(reason) {
    forget(sessionKey);
    debug.dropped = reason;
    notice.textContent = 'The stored session could not be replayed and was dropped (' + reason +
                         '); this is a new run.';
  }

  // The stored session, or null when there is none or it is of another
  // format.
  function stored() {
    const text = recall(sessionKey);
    if (text === null) return null;
    if (typeof text !== 'string' || !text.startsWith(sessionFormat)) {
      dropped('not a session of this page');
      return null;
    }
    debug.resumed = true;
    return text.slice(sessionFormat.length);
  }

  function store(session) {
    if (!debug.ended) keep(sessionKey, sessionFormat + session);
  }

  function status(line) {
    debug.statusLine = line;
    statusLine.textContent = line;
  }

  function newRun() {
    forget(sessionKey);
    forget(printerKey);
    location.reload();
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const free = Math.max(0, window.innerHeight - bar.offsetHeight - statusLine.offsetHeight);
    // Whole device pixels per screen pixel, so every pixel stays square.
    const zoom = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / width,
                                                 free * ratio / height)));
    const scale = zoom / ratio;
    debug.zoom = zoom;
    screenBox.style.width = width * scale + 'px';
    screenBox.style.height = height * scale + 'px';
    placeCursor(scale);
  }

  function placeCursor(scale) {
    cursor.style.display = cursorState.visible ? 'block' : 'none';
    cursor.style.left = cursorState.column * cellWidth * scale + 'px';
    cursor.style.top = (cursorState.row * cellHeight + cellHeight - cursorHeight) * scale + 'px';
    cursor.style.width = cellWidth * scale + 'px';
    cursor.style.height = cursorHeight * scale + 'px';
  }

  function present(rgba, changed, cursorVisible, cursorColumn, cursorRow) {
    if (changed) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      debug.frames++;
      if (debug.firstFrameMs === null) {
        requestAnimationFrame(() => { debug.firstFrameMs = performance.now(); });
      }
    }
    cursorState = { visible: cursorVisible !== 0, column: cursorColumn, row: cursorRow };
    placeCursor(debug.zoom / (window.devicePixelRatio || 1));
    if (keyTime !== null) {
      const typed = keyTime;
      keyTime = null;
      debug.keyToPictureMs.push(performance.now() - typed);
      requestAnimationFrame(() => { debug.keyToFrameMs.push(performance.now() - typed); });
    }
  }

  function nextKey() {
    debug.waits++;
    debug.waiting = true;
    return new Promise((resolve) => { wake = resolve; });
  }

  function modifiers(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (altGraph ? 8 : 0) | (event.metaKey ? 16 : 0);
  }

  function onKeyDown(event) {
    if (event.isComposing) return;
    if (event.code === 'PrintScreen') {
      // As in the window: the picture is saved and the program never sees it.
      event.preventDefault();
      if (!event.repeat) savePicture();
      return;
    }
    if (!started) return;
    const characters = Array.from(event.key);
    const character = characters.length === 1 ? characters[0].codePointAt(0) : 0;
    stringToUTF8(event.code, Module._smithcalc_web_key_text(0), 64);
    stringToUTF8(event.key, Module._smithcalc_web_key_text(1), 64);
    const answer = Module._smithcalc_web_key(character, modifiers(event));
    if (!answer) {
      debug.left++;
      return;
    }
    debug.keys.push({ ch: answer & 0xff, scan: (answer >> 8) & 0xff });
    if (debug.ended) return;
    event.preventDefault();
    keyTime = performance.now();
    startAudio();
    wakeProgram();
  }

  // Browsers let sound start only after the user did something: a key.
  function startAudio() {
    if (audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      audio = Context ? new Context() : undefined;
    } catch (e) {
      audio = undefined;
    }
  }

  // A short square-wave tone, about what a PC speaker gives; silent
  // without Web Audio.
  function bell() {
    debug.bells++;
    if (!audio) return;
    try {
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = bellPitchHz;
      volume.gain.value = bellVolume;
      tone.connect(volume);
      volume.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + bellLengthS);
      debug.tones++;
    } catch (e) {
      // A sound device that fails is a silent bell.
    }
  }

  function print(bytes) {
    printed.push(bytes);
    debug.printedBytes += bytes.length;
    keep(printerKey, (recall(printerKey) || '') + String.fromCharCode.apply(null, bytes));
  }

  function ended(status) {
    debug.ended = true;
    debug.status = status;
    debug.waiting = false;
    cursorState = { visible: false, column: 0, row: 0 };
    placeCursor(1);
    // A reload starts a new run.
    forget(sessionKey);
    notice.textContent = 'The run has ended. Reload the page to start again.';
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function savePrinter() {
    download(new Blob(printed, { type: 'text/plain' }), 'smithcalc-printer.txt');
  }

  // The screen as an 8-bit indexed PNG whose palette index is the colour
  // number, like the pictures of the other hosts.
  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  function chunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; i++) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
    return out;
  }

  // zlib data in stored blocks, for a browser without CompressionStream.
  function storedZlib(raw) {
    const blocks = Math.ceil(raw.length / 65535);
    const out = new Uint8Array(2 + raw.length + 5 * blocks + 4);
    out[0] = 0x78;
    out[1] = 0x01;
    let at = 2;
    for (let start = 0; start < raw.length; start += 65535) {
      const length = Math.min(65535, raw.length - start);
      out[at] = start + length >= raw.length ? 1 : 0;
      out[at + 1] = length & 0xff;
      out[at + 2] = length >> 8;
      out[at + 3] = ~length & 0xff;
      out[at + 4] = (~length >> 8) & 0xff;
      out.set(raw.subarray(start, start + length), at + 5);
      at += 5 + length;
    }
    let a = 1;
    let b = 0;
    for (let i = 0; i < raw.length; i++) {
      a = (a + raw[i]) % 65521;
      b = (b + a) % 65521;
    }
    new DataView(out.buffer).setUint32(at, ((b << 16) | a) >>> 0);
    return out;
  }

  async function zlib(raw) {
    if (typeof CompressionStream !== 'function') return storedZlib(raw);
    const stream = new Blob([raw]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  async function pngOfScreen() {
    const screen = Module._smithcalc_web_screen();
    const raw = new Uint8Array((width + 1) * height);
    for (let y = 0; y < height; y++) {
      raw[y * (width + 1)] = 0;  // filter: none
      raw.set(HEAPU8.subarray(screen + y * width, screen + (y + 1) * width), y * (width + 1) + 1);
    }
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([8, 3, 0, 0, 0], 8);  // 8 bits, indexed colour
    const colours = new Uint8Array(3 * palette.length);
    palette.forEach((rgb, i) => colours.set([rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff], 3 * i));
    const signature = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]);
    return new Blob([signature, chunk('IHDR', header), chunk('PLTE', colours),
                     chunk('IDAT', await zlib(raw)), chunk('IEND', new Uint8Array(0))],
                    { type: 'image/png' });
  }

  async function savePicture() {
    if (!started) return;
    debug.pictures++;
    const number = String(debug.pictures).padStart(4, '0');
    const name = 'smithcalc-' + number + '.png';
    download(await pngOfScreen(), name);
    const size = lengthBytesUTF8(name) + 1;
    const where = _malloc(size);
    stringToUTF8(name, where, size);
    Module._smithcalc_web_picture_saved(where);  // frees it
  }

  // The program sleeps in its wait: wake it for the keys just typed ahead.
  function wakeProgram() {
    if (!wake) return;
    const resume = wake;
    wake = null;
    debug.waiting = false;
    resume();
  }

  function tell(text) {
    notice.textContent = text;
    if (text) console.info('smithcalc: ' + text);
  }

  // A Touchstone file, from the chooser or dropped on the screen: typed as
  // --load types it, while the main menu waits.
  async function loadMeasurement(file) {
    if (!started || debug.ended || !file) return;
    const name = new TextEncoder().encode(file.name);
    const content = new Uint8Array(await file.arrayBuffer());
    const buffer = Module._smithcalc_web_file_buffer(name.length + 1 + content.length);
    HEAPU8.set(name, buffer);
    HEAPU8[buffer + name.length] = 0;
    HEAPU8.set(content, buffer + name.length + 1);
    if (Module._smithcalc_web_load(name.length)) {
      debug.measurements++;
      tell('');
      wakeProgram();
    } else {
      debug.refusals++;
      tell(UTF8ToString(Module._smithcalc_web_message()));
    }
  }

  function chooseMeasurement() {
    const chooser = document.getElementById('measurement-file');
    chooser.value = '';
    chooser.click();
  }

  function saveMeasurement() {
    if (!started) return;
    const text = UTF8ToString(Module._smithcalc_web_design());
    const left = UTF8ToString(Module._smithcalc_web_message());
    if (!text) {
      tell('No design yet: give the loads with menu choice C or Load measurement.');
      return;
    }
    tell(left);
    download(new Blob([text], { type: 'text/plain' }), 'smithcalc-design.s1p');
  }

  // A button keeps no focus, so Enter and Space go to the program.
  function button(id, action) {
    const element = document.getElementById(id);
    element.addEventListener('click', () => {
      element.blur();
      action();
    });
  }

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('resize', layout);
  button('save-picture', savePicture);
  button('save-printer', savePrinter);
  button('load-measurement', chooseMeasurement);
  button('save-measurement', saveMeasurement);
  document.getElementById('measurement-file').addEventListener('change', (event) => {
    loadMeasurement(event.target.files[0]);
  });
  screenBox.addEventListener('dragover', (event) => event.preventDefault());
  screenBox.addEventListener('drop', (event) => {
    event.preventDefault();
    loadMeasurement(event.dataTransfer.files[0]);
  });
  button('new-run', newRun);
  layout();

  Module.onRuntimeInitialized = () => { started = true; };
  Module.onAbort = (what) => {
    notice.textContent = location.protocol === 'file:'
      ? 'Browsers load the program only from a web server: try make serve.'
      : 'The program could not run: ' + what;
  };
  return { present, nextKey, print, bell, ended, stored, store, status, dropped };
})();
