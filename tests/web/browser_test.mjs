// The page in headless Chromium, typed at with trusted key events, against
// the native headless host: the same keys must give the same screen, pixel
// for pixel, and the keys of the shared key table the same BIOS codes.
//
//   node browser_test.mjs PAGE_DIR SMITHCALC SOURCE_DIR WORK_DIR
import {spawnSync} from 'node:child_process';
import {existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {serve} from '../../scripts/serve.mjs';

import {Chromium} from './chromium.mjs';
import {decodePng} from './png.mjs';

const [pageDir, smithcalc, sourceDir, workDir] = process.argv.slice(2);
const skipStatus = 77;
if (!existsSync(join(pageDir, 'index.html')) || !existsSync(join(pageDir, 'smithcalc.wasm'))) {
  console.log(`no page in ${pageDir}: run make web first`);
  process.exit(skipStatus);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
if (!existsSync(chromium)) {
  console.log(`no browser ${chromium}: make test installs Debian's chromium`);
  process.exit(skipStatus);
}
rmSync(workDir, {recursive: true, force: true});
mkdirSync(workDir, {recursive: true});

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const palette = [
  0x000000,
  0x0000aa,
  0x00aa00,
  0x00aaaa,
  0xaa0000,
  0xaa00aa,
  0xaa5500,
  0xaaaaaa,
  0x555555,
  0x5555ff,
  0x55ff55,
  0x55ffff,
  0xff5555,
  0xff55ff,
  0xffff55,
  0xffffff,
];
const failures = [];
function check(condition, message) {
  if (!condition) failures.push(message);
  return condition;
}

// ---- the native headless host: the reference --------------------------------

let nativeRuns = 0;
function runNative(keys) {
  const dir = join(workDir, `native-${++nativeRuns}`);
  mkdirSync(dir);
  writeFileSync(join(dir, 'keys'), keys);
  const result = spawnSync(smithcalc, [
    '--headless', '--keys', join(dir, 'keys'), '--snapshot-dir', dir, '--screen-log',
    join(dir, 'log'), '--printer', join(dir, 'printer.txt')
  ]);
  const pictures = readdirSync(dir).filter((n) => n.startsWith('screen-')).sort();
  const last = decodePng(readFileSync(join(dir, pictures[pictures.length - 1])));
  const printerFile = join(dir, 'printer.txt');
  return {
    status: result.status,
    screen: last.pixels,
    printer: existsSync(printerFile) ? readFileSync(printerFile) : Buffer.alloc(0),
  };
}

// ---- keys ------------------------------------------------------------------

// The shared key table, read from its source: each row's DOM code and what
// the BIOS reports plain, with Shift, with Ctrl and with Alt.
function readKeyTable() {
  const text = readFileSync(join(sourceDir, 'src/host/run/key_table.h'), 'utf8');
  const code = String.raw`key_codes::(chr|ext)\(([^)]*)\)`;
  const row = new RegExp(
      String.raw`\{"(\w+)",\s*\d+,\s*"(\w+)",\s*` +
          [code, code, code, code].join(String.raw`,\s*`) + String.raw`\}`,
      'g');
  const value = (kind, argument) => {
    const n = argument.startsWith('\'') ? argument.charCodeAt(1) : Number(argument);
    return kind === 'chr' ? {ch: n, scan: 0} : {ch: 0, scan: n};
  };
  const rows = [];
  for (const m of text.matchAll(row)) {
    rows.push({
      name: m[1],
      code: m[2],
      plain: value(m[3], m[4]),
      shift: value(m[5], m[6]),
      ctrl: value(m[7], m[8]),
      alt: value(m[9], m[10]),
    });
  }
  return rows;
}
const keyTable = readKeyTable();

// Windows virtual-key codes, which the browser's own shortcuts go by.
function virtualKey(code) {
  const named = {
    Enter: 13,
    Escape: 27,
    Tab: 9,
    Backspace: 8,
    Space: 32,
    ArrowLeft: 37,
    ArrowUp: 38,
    ArrowRight: 39,
    ArrowDown: 40,
    Home: 36,
    End: 35,
    PageUp: 33,
    PageDown: 34,
    Insert: 45,
    Delete: 46,
    PrintScreen: 44,
    Period: 190,
    Minus: 189,
    NumpadEnter: 13,
  };
  if (code in named) return named[code];
  if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
  if (/^Digit\d$/.test(code)) return code.charCodeAt(5);
  if (/^Numpad\d$/.test(code)) return 96 + Number(code[6]);
  if (/^F\d+$/.test(code)) return 111 + Number(code.slice(1));
  return 0;
}

const modifierBits = {
  alt: 1,
  ctrl: 2,
  meta: 4,
  shift: 8
};

// One press: { code, key, text?, mods: ['ctrl', ...] }.
async function press(page, k) {
  const modifiers = (k.mods || []).reduce((bits, m) => bits | modifierBits[m], 0);
  const common = {
    code: k.code,
    key: k.key,
    modifiers,
    windowsVirtualKeyCode: virtualKey(k.code),
  };
  await page.send(
      'Input.dispatchKeyEvent',
      k.text ? {type: 'keyDown', text: k.text, unmodifiedText: k.text, ...common} :
               {type: 'rawKeyDown', ...common});
  await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...common});
}

function characterPress(c) {
  if (c === '\n') return {code: 'Enter', key: 'Enter', text: '\r'};
  let code = '';
  if (/[a-z]/i.test(c))
    code = 'Key' + c.toUpperCase();
  else if (/\d/.test(c))
    code = 'Digit' + c;
  else
    code = {' ': 'Space', '.': 'Period', '-': 'Minus'}[c] || '';
  return {code, key: c, text: c, mods: /[A-Z]/.test(c) ? ['shift'] : []};
}

// The key notation's characters, newlines and {Name} keys of the table.
function pressesOf(keys) {
  const presses = [];
  for (let i = 0; i < keys.length; i++) {
    if (keys[i] !== '{') {
      presses.push(characterPress(keys[i]));
      continue;
    }
    const end = keys.indexOf('}', i);
    const name = keys.slice(i + 1, end);
    i = end;
    const modified = /^(Ctrl|Alt)-([A-Z])$/.exec(name);
    if (modified) {
      const letter = modified[2].toLowerCase();
      presses.push({code: 'Key' + modified[2], key: letter, mods: [modified[1].toLowerCase()]});
      continue;
    }
    const row = keyTable.find((r) => r.name === name);
    presses.push({code: row.code, key: row.code === 'Escape' ? 'Escape' : row.code});
  }
  return presses;
}

// ---- the page ----------------------------------------------------------------

const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await Chromium.launch();
const consoleProblems = [];
const loadTimes = [];  // page load to the menu on the canvas, ms

async function openPage({withoutWebAudio = false} = {}) {
  const page = await browser.newPage();
  page.on((method, params) => {
    if (method === 'Runtime.exceptionThrown') {
      consoleProblems.push(
          `exception: ${params.exceptionDetails.text} ` +
          `${params.exceptionDetails.exception?.description || ''}`);
    } else if (method === 'Runtime.consoleAPICalled' && [
                 'error', 'warning', 'assert'
               ].includes(params.type)) {
      consoleProblems.push(
          `console.${params.type}: ` + params.args.map((a) => a.value ?? a.description).join(' '));
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      consoleProblems.push(`log: ${params.entry.text} ${params.entry.url || ''}`);
    }
  });
  await page.send('Runtime.enable');
  await page.send('Log.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', {
    width: 1400,
    height: 1100,
    deviceScaleFactor: 1,
    mobile: false,
  });
  if (withoutWebAudio) {
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: 'delete window.AudioContext; delete window.webkitAudioContext;',
    });
  }
  // Every page starts from the defaults: no session kept by an earlier one.
  await page.send('Storage.clearDataForOrigin', {
    origin: new URL(url).origin,
    storageTypes: 'local_storage',
  });
  await load(page, () => page.send('Page.navigate', {url}));
  await waitFor(page, 'smithcalcDebug.firstFrameMs !== null', 'the first frame');
  loadTimes.push((await debugOf(page)).firstFrameMs);
  return page;
}

async function waitFor(page, expression, what, timeoutMs = 10000) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    if (await page.evaluate(expression).catch(() => false)) return true;
    await sleep(2);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// Navigates (or reloads) and waits until the program waits for its first key.
async function load(page, go) {
  await go();
  await waitFor(
      page,
      'window.smithcalcDebug !== undefined && smithcalcDebug.waits >= 1 && ' +
          'smithcalcDebug.waiting',
      'the first wait');
  await page.evaluate(`window.seenKeys = []; window.addEventListener('keydown',
    (e) => seenKeys.push({ code: e.code, prevented: e.defaultPrevented }))`);
}

const debugOf = (page) => page.evaluate('smithcalcDebug');

// Types the keys one at a time, each once the program waits again.
async function type(page, keys) {
  for (const k of pressesOf(keys)) {
    const before = await page.evaluate('[smithcalcDebug.keys.length, smithcalcDebug.waits]');
    await press(page, k);
    const typed = await page.evaluate(`smithcalcDebug.keys.length > ${before[0]}`);
    if (typed) {
      await waitFor(
          page,
          `smithcalcDebug.ended || (smithcalcDebug.waiting && ` +
              `smithcalcDebug.waits > ${before[1]})`,
          `the program after ${JSON.stringify(k)}`);
    }
  }
}

// The canvas as colour numbers, one per pixel (255 for a colour not in the palette).
async function canvasColours(page) {
  const text = await page.evaluate(`(() => {
    const palette = ${JSON.stringify(palette)};
    const data = document.getElementById('canvas').getContext('2d')
      .getImageData(0, 0, 640, 480).data;
    let out = '';
    for (let i = 0; i < data.length; i += 4) {
      const index = palette.indexOf((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      out += String.fromCharCode(index < 0 || data[i + 3] !== 255 ? 255 : index);
    }
    return out;
  })()`);
  return Uint8Array.from(text, (c) => c.charCodeAt(0));
}

function comparePixels(actual, expected, what) {
  let differ = 0;
  let first = -1;
  for (let i = 0; i < expected.length; i++) {
    if (actual[i] !== expected[i]) {
      if (first < 0) first = i;
      differ++;
    }
  }
  return check(
      differ === 0 && actual.length === expected.length,
      `${what}: ${differ} pixels differ from the native snapshot` +
          (first >= 0 ? `, first at x=${first % 640} y=${Math.floor(first / 640)} ` +
                   `(page ${actual[first]}, native ${expected[first]})` :
                        ''));
}

async function compareWithNative(page, keys, what) {
  const native = runNative(keys);
  comparePixels(await canvasColours(page), native.screen, what);
  return native;
}

// Downloads go to WORK_DIR/downloads under the names the page gives.
async function allowDownloads() {
  const downloads = join(workDir, 'downloads');
  mkdirSync(downloads, {recursive: true});
  await browser.browser.send('Browser.setDownloadBehavior', {
    behavior: 'allow',
    downloadPath: downloads,
  });
  return downloads;
}

// True once the file is there and has stopped growing.
async function downloaded(file) {
  let size = -1;
  for (let i = 0; i < 500; i++) {
    const now = existsSync(file) ? readFileSync(file).length : -1;
    if (now >= 0 && now === size) return true;
    size = now;
    await sleep(20);
  }
  return false;
}

// ---- the cases ---------------------------------------------------------------

const timings = {};

async function menuAndZoom() {
  const page = await openPage();
  const debug = await debugOf(page);
  await compareWithNative(page, '', 'the menu');
  check(debug.zoom === 2, `a 1400x1100 window shows the screen at zoom 2, not ${debug.zoom}`);
  // Whole-number zoom with nearest-neighbour: every screen pixel is a 2x2 block.
  const box = await page.evaluate(`(() => { const r = document.getElementById('canvas')
    .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
  check(box[2] === 1280 && box[3] === 960, `the canvas is ${box[2]}x${box[3]}, not 1280x960`);
  const shot = await page.send('Page.captureScreenshot', {
    format: 'png',
    clip: {x: box[0], y: box[1], width: 1280, height: 960, scale: 1},
  });
  const picture = decodePng(Buffer.from(shot.data, 'base64'));
  const colours = await canvasColours(page);
  let wrong = 0;
  for (let y = 0; y < picture.height; y++) {
    for (let x = 0; x < picture.width; x++) {
      const at = (y * picture.width + x) * picture.channels;
      const rgb =
          (picture.pixels[at] << 16) | (picture.pixels[at + 1] << 8) | picture.pixels[at + 2];
      if (rgb !== palette[colours[(y >> 1) * 640 + (x >> 1)]]) wrong++;
    }
  }
  check(
      picture.width === 1280 && wrong === 0,
      `the zoomed screen has ${wrong} pixels that are not their screen pixel's colour`);
  await page.close();
}

// A typed line in progress, Print Screen there, the browser's reload keys,
// and a reload in the middle of the dialogue, which comes back to it.
async function lineInputPictureAndReload() {
  const page = await openPage();
  const keys = 'DA12';
  await type(page, keys);
  await compareWithNative(page, keys, 'a typed line in the section dialogue');
  const cursor =
      await page.evaluate('getComputedStyle(document.getElementById(\'cursor\')).display');
  check(cursor === 'block', 'the cursor shows while a line is typed');

  const downloads = await allowDownloads();
  const before = (await debugOf(page)).keys.length;
  await press(page, {code: 'PrintScreen', key: 'PrintScreen'});
  const file = join(downloads, 'smithcalc-0001.png');
  if (check(await downloaded(file), 'Print Screen gives the picture smithcalc-0001.png')) {
    const picture = decodePng(readFileSync(file));
    check(
        picture.channels === 1 && picture.palette.length === 16 &&
            picture.palette.every((rgb, i) => rgb === palette[i]),
        'the picture is indexed with the 16-colour palette');
    comparePixels(picture.pixels, runNative(keys).screen, 'the Print Screen picture');
  }
  check((await debugOf(page)).keys.length === before, 'the program does not see Print Screen');

  // The browser keeps its reload keys: the page neither types nor prevents them.
  for (const k
           of [{code: 'KeyR', key: 'r', mods: ['ctrl']}, {code: 'F5', key: 'F5'},
               {code: 'F5', key: 'F5', mods: ['ctrl']}]) {
    const typedBefore = (await debugOf(page).catch(() => ({keys: []}))).keys.length;
    await press(page, k);
    await sleep(50);
    const state =
        await page
            .evaluate(
                'window.seenKeys ? [seenKeys[seenKeys.length - 1], smithcalcDebug.keys.length] : null')
            .catch(() => null);
    // Either the browser reloaded at once, or the event went by unprevented.
    if (state) {
      check(
          state[0] && state[0].code === k.code && !state[0].prevented,
          `${k.mods || ''} ${k.code} is left to the browser`);
      check(state[1] === typedBefore, `${k.mods || ''} ${k.code} types nothing`);
    } else {
      await waitFor(page, 'window.smithcalcDebug && smithcalcDebug.waiting', 'the reload');
      await load(page, async () => {});
    }
  }

  await load(page, () => page.send('Page.reload', {ignoreCache: true}));
  const debug = await debugOf(page);
  check(
      debug.resumed && debug.waits === 1 && debug.keys.length === 0,
      'a reload resumes the run without a key typed');
  await compareWithNative(page, keys, 'the typed line after a reload mid-dialogue');
  await page.close();
}

// Ctrl+Z and Ctrl+Y step through the session; the status line tells the
// steps undo can take and those redo can put back; a reload keeps them; New run starts afresh;
// a damaged stored session is dropped with a notice.
async function undoRedoResume() {
  const page = await openPage();
  await type(page, 'C\nADA100\n');
  await type(page, '{Ctrl-Z}');
  await compareWithNative(page, 'C\nADA', 'Ctrl+Z back to the value question');
  let debug = await debugOf(page);
  check(
      debug.statusLine.endsWith('| undo 3 | redo 1'),
      `the status line after an undo: ${debug.statusLine}`);
  await type(page, '{Ctrl-Y}{Ctrl-Z}{Ctrl-Z}');
  await compareWithNative(page, 'C\nAD', 'Ctrl+Y then Ctrl+Z twice: the section menu');

  await load(page, () => page.send('Page.reload', {ignoreCache: true}));
  await compareWithNative(page, 'C\nAD', 'the reloaded page at the same screen');
  await type(page, '{Ctrl-Y}');
  await compareWithNative(page, 'C\nADA', 'Ctrl+Y after the reload: the same steps to redo');
  debug = await debugOf(page);
  check(
      debug.resumed && debug.statusLine.endsWith('| undo 3 | redo 1'),
      `the reloaded page keeps the undo position: ${debug.statusLine}`);

  await load(page, () => page.evaluate('document.getElementById(\'new-run\').click()'));
  debug = await debugOf(page);
  check(!debug.resumed && debug.keys.length === 0, 'New run starts without the kept session');
  await compareWithNative(page, '', 'the menu of a new run');

  for (const [stored, what] of [
           ['smithcalc session 1\nC\n{Bogus}', 'an unknown key'],
           ['smithcalc session 0\nC\n', 'an older format'], ['\u0000\uffff{', 'a damaged entry']]) {
    await page.evaluate(`localStorage.setItem('smithcalc-session', ${JSON.stringify(stored)})`);
    await load(page, () => page.send('Page.reload', {ignoreCache: true}));
    debug = await debugOf(page);
    const notice = await page.evaluate('document.getElementById(\'notice\').textContent');
    check(
        debug.dropped !== null && notice.includes('dropped'),
        `a stored session with ${what} is dropped with a notice, not "${notice}"`);
    await compareWithNative(page, '', `the menu after dropping ${what}`);
    check(
        await page.evaluate('localStorage.getItem(\'smithcalc-session\')') !== stored,
        `the stored session with ${what} is gone`);
  }
  await page.close();
}

// Menu G switches the printer on; a result table is echoed to it.
async function printerText() {
  const keys = 'GC\n';
  const page = await openPage();
  await type(page, keys);
  const native = await compareWithNative(page, keys, 'the result table with the printer on');
  const file = join(await allowDownloads(), 'smithcalc-printer.txt');
  await page.evaluate('document.getElementById(\'save-printer\').click()');
  if (check(await downloaded(file), 'the printer text downloads as smithcalc-printer.txt')) {
    const text = readFileSync(file);
    check(
        text.equals(native.printer),
        `the printer text (${text.length} bytes) is the native printer file ` +
            `(${native.printer.length} bytes)`);
  }
  const focused = await page.evaluate('document.activeElement === document.body');
  check(focused, 'the button gives the focus back, so Enter goes to the program');

  // Undone and reloaded, the paper keeps its lines, printed once.
  await type(page, '{Ctrl-Z}');
  await load(page, () => page.send('Page.reload', {ignoreCache: true}));
  rmSync(file, {force: true});
  await page.evaluate('document.getElementById(\'save-printer\').click()');
  if (check(await downloaded(file), 'the printer text downloads after a reload')) {
    check(
        readFileSync(file).equals(native.printer),
        'after an undo and a reload the printer text is still the lines printed, once');
  }
  await page.close();
}

// The chart of the demonstration set, as loaded and after a series
// capacitor of 100 pF was accepted.
async function chart() {
  for (const [keys, what] of [
           ['C\nAF', 'the chart of the demonstration set'],
           ['C\nAD A100\nAF', 'the chart after a series capacitor']]) {
    const page = await openPage();
    await type(page, keys);
    await compareWithNative(page, keys, what);
    await page.close();
  }
}

// A typed line that is full beeps: a tone with Web Audio, silence and no
// complaint without it; the program goes on either way.
async function bell() {
  const keys = 'DA' +
      '1'.repeat(256);
  for (const withoutWebAudio of [false, true]) {
    const page = await openPage({withoutWebAudio});
    await type(page, keys);
    const debug = await debugOf(page);
    const what = withoutWebAudio ? 'without Web Audio' : 'with Web Audio';
    check(debug.bells === 1, `the 256th character of a line rings ${debug.bells} bells ${what}`);
    check(debug.tones === (withoutWebAudio ? 0 : 1), `${debug.tones} tones ${what}`);
    await compareWithNative(page, keys, `a full typed line ${what}`);
    await page.close();
  }
}

// Menu L: the stop notice stays; then every key of the table, with each
// modifier, must give the table's BIOS code.
async function endAndKeyTable() {
  const page = await openPage();
  await type(page, 'l');
  await compareWithNative(page, 'l', 'the stop notice after menu choice L');
  let debug = await debugOf(page);
  check(debug.ended && debug.status === 0, 'menu choice L ends the run with status 0');
  const noticeText = await page.evaluate('document.getElementById(\'notice\').textContent');
  check(/Reload the page/.test(noticeText), 'the page says how to start again');

  // Leave these to the browser; those that would close the tab are checked
  // by the native tests of the translation only.
  const browserKeys = new Set([
    'ctrl KeyR', 'ctrl KeyW', 'ctrl KeyT', 'ctrl KeyN', 'ctrl KeyQ', 'ctrl KeyL', 'ctrl KeyI',
    'ctrl KeyJ', 'ctrl Tab', 'ctrl PageUp', 'ctrl PageDown', ' F5', 'shift F5', 'ctrl F5', 'alt F4',
    'alt ArrowLeft', 'alt ArrowRight'
  ]);
  const dangerous = new Set([
    'ctrl KeyW', 'ctrl KeyT', 'ctrl KeyN', 'ctrl KeyQ', 'alt F4', 'ctrl KeyR', ' F5', 'shift F5',
    'ctrl F5', 'alt ArrowLeft', 'alt ArrowRight', 'ctrl KeyL'
  ]);
  const expected = [];
  const presses = [];
  for (const row of keyTable) {
    for (const modifier of ['', 'shift', 'ctrl', 'alt']) {
      const id = `${modifier} ${row.code}`;
      if (dangerous.has(id)) continue;
      const letter = /^Key[A-Z]$/.test(row.code);
      let key = row.code;
      if (letter) key = modifier === 'shift' ? row.name : row.name.toLowerCase();
      const text = letter && (modifier === '' || modifier === 'shift') ? key : undefined;
      presses.push({code: row.code, key, text, mods: modifier ? [modifier] : []});
      expected.push(browserKeys.has(id) ? null : row[modifier || 'plain']);
    }
  }
  // Keys outside the table: a few characters, the keypad, and keys no one uses.
  const others = [
    [{code: 'Digit7', key: '7', text: '7'}, {ch: 55, scan: 0}],
    [{code: 'Space', key: ' ', text: ' '}, {ch: 32, scan: 0}],
    [{code: 'Digit7', key: '/', text: '/', mods: ['shift']}, {ch: 47, scan: 0}],
    [{code: 'Quote', key: 'é', text: 'é'}, {ch: 130, scan: 0}],
    [{code: 'KeyE', key: '€', text: '€'}, null],
    [{code: 'Numpad7', key: 'Home'}, {ch: 0, scan: 71}],
    [{code: 'Numpad7', key: '7', text: '7'}, {ch: 55, scan: 0}],
    [{code: 'NumpadEnter', key: 'Enter', text: '\r'}, {ch: 13, scan: 0}],
    [{code: 'ShiftLeft', key: 'Shift', mods: ['shift']}, null],
    [{code: 'CapsLock', key: 'CapsLock'}, null],
    [{code: 'ContextMenu', key: 'ContextMenu'}, null],
    [{code: 'Digit1', key: '1', mods: ['ctrl']}, null],
  ];
  for (const [k, want] of others) {
    presses.push(k);
    expected.push(want);
  }
  const wrong = [];
  for (let i = 0; i < presses.length; i++) {
    const count = (await debugOf(page)).keys.length;
    await press(page, presses[i]);
    debug = await debugOf(page);
    const got = debug.keys.length > count ? debug.keys[debug.keys.length - 1] : null;
    const want = expected[i];
    if (JSON.stringify(got) !== JSON.stringify(want)) {
      wrong.push(
          `${presses[i].mods || ''} ${presses[i].code}: ${JSON.stringify(got)}, ` +
          `expected ${JSON.stringify(want)}`);
    }
  }
  const names = ['Enter', 'Esc', 'Tab', 'Backspace', 'Home', 'Del', 'F1', 'F12', 'A', 'Z'];
  check(
      names.every((n) => keyTable.some((r) => r.name === n)),
      `the key table read from its source lacks some of ${names.join(' ')}`);
  check(wrong.length === 0, `keys give the wrong codes:\n  ${wrong.join('\n  ')}`);
  await page.close();
}

// Ctrl-C: the break, as in the native host.
async function breakKey() {
  const page = await openPage();
  await type(page, 'DA{Ctrl-C}');
  const native = await compareWithNative(page, 'DA{Ctrl-C}', 'the break in a typed line');
  const debug = await debugOf(page);
  check(
      debug.ended && debug.status === native.status,
      `Ctrl-C ends the run with status ${debug.status} (native ${native.status})`);
  await page.close();
}

// A Touchstone file through the Load measurement button (the file chooser
// answered through the protocol) and dropped on the screen: taken while the
// main menu waits, as --load takes it; refused with the bell otherwise. Save
// measurement downloads the design that --save writes.
async function measurements() {
  const antenna = join(workDir, 'antenna.s1p');
  writeFileSync(
      antenna,
      '# MHz S RI R 50\n7.0 0.333333333333333333 0\n' +
          '7.1 0.2 0.4\n7.2 -0.333333333333333333 0\n');
  const notes = join(workDir, 'notes.s1p');
  writeFileSync(notes, '<html>\n');
  const loads = 'C3\n7\n100\n0\n7.1\n50\n50\n7.2\n25\n0\n';
  const page = await openPage();
  await page.send('DOM.enable');
  await page.send('Page.setInterceptFileChooserDialog', {enabled: true});
  let chooser = null;
  page.on((method, params) => {
    if (method === 'Page.fileChooserOpened') chooser = params;
  });
  const centre = async (id) => page.evaluate(`(() => { const r = document.getElementById('${id}')
    .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  const click = async (id) => {
    const [x, y] = await centre(id);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await page.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    }
  };
  const drop = async (file) => {
    const [x, y] = await centre('canvas');
    const data = {items: [], files: [file], dragOperationsMask: 1};
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await page.send('Input.dispatchDragEvent', {type, x, y, data});
    }
  };
  const waitsNow = async () => (await debugOf(page)).waits;

  let waits = await waitsNow();
  await click('load-measurement');
  await waitFor(page, 'true', 'a moment');
  for (let i = 0; i < 500 && !chooser; i++) await sleep(10);
  if (check(chooser !== null, 'Load measurement opens a file chooser')) {
    await page.send(
        'DOM.setFileInputFiles', {files: [antenna], backendNodeId: chooser.backendNodeId});
    await waitFor(
        page,
        `smithcalcDebug.measurements === 1 && smithcalcDebug.waiting && ` +
            `smithcalcDebug.waits > ${waits}`,
        'the measured loads');
    await compareWithNative(page, loads, 'the review of a chosen measurement');
  }
  const focused = await page.evaluate('document.activeElement === document.body');
  check(focused, 'Load measurement gives the focus back, so keys go to the program');

  // At the review a drop is refused, with the bell.
  await drop(antenna);
  await waitFor(page, 'smithcalcDebug.refusals === 1', 'the refused drop');
  let debug = await debugOf(page);
  check(debug.bells === 1, `a refused drop rings the bell (${debug.bells})`);
  const notice = () => page.evaluate('document.getElementById(\'notice\').textContent');
  check(
      (await notice()).includes('taken only while the main menu waits'),
      `the refusal is shown: ${await notice()}`);

  await type(page, 'A');
  await drop(notes);
  await waitFor(page, 'smithcalcDebug.refusals === 2', 'the refused file');
  check(
      (await notice()).startsWith('notes.s1p:1: "<html>" is not a number'),
      `a file that is not Touchstone is named: ${await notice()}`);

  // Dropped at the menu it is taken.
  waits = await waitsNow();
  await drop(antenna);
  await waitFor(
      page,
      `smithcalcDebug.measurements === 2 && smithcalcDebug.waiting && ` +
          `smithcalcDebug.waits > ${waits}`,
      'the dropped measurement');
  await compareWithNative(page, loads + 'A' + loads, 'the review of a dropped measurement');
  await type(page, 'A');

  const downloads = await allowDownloads();
  const file = join(downloads, 'smithcalc-design.s1p');
  await click('save-measurement');
  if (check(await downloaded(file), 'Save measurement downloads smithcalc-design.s1p')) {
    const dir = join(workDir, 'native-save');
    mkdirSync(dir, {recursive: true});
    // The same measurement loaded by the native program, named as the
    // page names it.
    writeFileSync(join(dir, 'keys'), 'A');
    spawnSync(
        smithcalc,
        [
          '--headless', '--keys', join(dir, 'keys'), '--load', 'antenna.s1p', '--save',
          join(dir, 'design.s1p'), '--printer', join(dir, 'printer.txt')
        ],
        {cwd: workDir});
    const body = (text) => text.split('\n').slice(1).join('\n');
    const native = readFileSync(join(dir, 'design.s1p'), 'utf8');
    const saved = readFileSync(file, 'utf8');
    check(
        saved.startsWith('! smithcalc design, written ') && body(saved) === body(native),
        `the saved design is what --save writes:\n${saved}\nnot\n${native}`);
  }

  // A sweep of 100 000 frequencies needs more memory than the program
  // starts with: the same loads as the native --load types.
  const sweep = join(workDir, 'sweep.s1p');
  const lines = ['# MHz S RI R 50'];
  for (let i = 0; i < 100000; i++) {
    const turn = 2 * Math.PI * i / 100000;
    lines.push(
        `${(1 + 29 * i / 99999).toPrecision(9)} ${(0.7 * Math.cos(turn)).toPrecision(9)} ` +
        `${(0.7 * Math.sin(turn)).toPrecision(9)}`);
  }
  writeFileSync(sweep, lines.join('\n') + '\n');
  const recorded = join(workDir, 'sweep.keys');
  const empty = join(workDir, 'empty.keys');
  writeFileSync(empty, '');
  spawnSync(smithcalc, [
    '--headless', '--load', sweep, '--keys', empty, '--record', recorded, '--printer',
    join(workDir, 'sweep-printer.txt')
  ]);
  waits = await waitsNow();
  await drop(sweep);
  await waitFor(
      page,
      `smithcalcDebug.measurements === 3 && smithcalcDebug.waiting && ` +
          `smithcalcDebug.waits > ${waits}`,
      'the sweep of 100 000 frequencies');
  await compareWithNative(
      page, loads + 'A' + loads + 'A' + readFileSync(recorded, 'utf8'),
      'the review of a sweep of 100 000 frequencies');
  await page.close();
}

async function keyToFrame() {
  const page = await openPage();
  await type(page, 'DxDxDxDxDxDxDxDxDxDx');
  const debug = await debugOf(page);
  const sorted = [...debug.keyToFrameMs].sort((a, b) => a - b);
  timings.keyToFrameMs = sorted[Math.floor(sorted.length / 2)];
  await page.close();
}

// Ctrl+Z at the end of a 2000-key session (the design session of the
// memory check repeated, its end by L left out), resumed from storage: the
// screen is the native host's after the same {Undo}; the times go to the
// figures printed at the end.
async function undoSpeed() {
  const design =
      readFileSync(join(sourceDir, 'tests/memory/design_session.keys'), 'utf8').replace(/L$/, '');
  let keys = '';
  while (keys.length < 2000) keys += design;
  keys = keys.slice(0, 2000);  // one character, one key
  const page = await openPage();
  await page.evaluate(`localStorage.setItem('smithcalc-session',
    ${JSON.stringify('smithcalc session 1\n' + keys)})`);
  await load(page, () => page.send('Page.reload', {ignoreCache: true}));
  const pictures = [];
  const frames = [];
  for (let i = 0; i < 5; i++) {
    await type(page, '{Ctrl-Z}');
    const debug = await debugOf(page);
    pictures.push(debug.keyToPictureMs[debug.keyToPictureMs.length - 1]);
    await waitFor(
        page, `smithcalcDebug.keyToFrameMs.length === ${debug.keyToPictureMs.length}`,
        'the frame after the undo');
    frames.push((await debugOf(page)).keyToFrameMs.pop());
    if (i === 0) await compareWithNative(page, keys + '{Undo}', 'undo at the end of 2000 keys');
    await type(page, '{Ctrl-Y}');
  }
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  timings.undoPictureMs = median(pictures);
  timings.undoFrameMs = median(frames);
  await page.close();
}

const cases = [
  menuAndZoom, lineInputPictureAndReload, undoRedoResume, printerText, chart, bell, endAndKeyTable,
  breakKey, measurements, keyToFrame, undoSpeed
];
try {
  for (const run of cases) {
    const before = failures.length;
    try {
      await run();
    } catch (error) {
      failures.push(`${run.name}: ${error.stack || error}`);
    }
    console.log(`${failures.length === before ? 'ok  ' : 'FAIL'} ${run.name}`);
  }
} finally {
  await browser.close();
  server.close();
}
check(consoleProblems.length === 0, `the console reports:\n  ${consoleProblems.join('\n  ')}`);

const size = (name) => gzipSync(readFileSync(join(pageDir, name)), {level: 9}).length;
console.log(
    `download: smithcalc.js ${size('smithcalc.js')} + smithcalc.wasm ` +
    `${size('smithcalc.wasm')} bytes gzip -9`);
const later = loadTimes.slice(1).sort((a, b) => a - b);
console.log(
    `page load to the menu on the canvas: ${loadTimes[0]?.toFixed(1)} ms in a fresh ` +
    `browser, median ${later[Math.floor(later.length / 2)]?.toFixed(1)} ms of ${later.length} ` +
    `later pages; key to next frame (median): ${timings.keyToFrameMs?.toFixed(1)} ms`);
console.log(
    `undo at the end of a 2000-key session (median of 5): ` +
    `${timings.undoPictureMs?.toFixed(1)} ms to the picture in the canvas, ` +
    `${timings.undoFrameMs?.toFixed(1)} ms to the next frame`);
for (const failure of failures) console.log(`FAIL: ${failure}`);
process.exit(failures.length ? 1 : 0);
