// The browser page's figures for scripts/bench.sh, one `name value unit`
// line each, in headless Chromium:
//
//   node page_bench.mjs PAGE_DIR
//
// Load times run from the start of the navigation to the first animation
// frame after the first picture, for the page and for a bare page (a canvas
// and one putImageData, served the same way), loaded in turn in the same
// browser. A figure that could not be taken is left out.
import {mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';

import {serve} from '../../scripts/serve.mjs';
import {Chromium} from '../web/chromium.mjs';

const pageDir = resolve(process.argv[2] || 'build/web');
const loads = 10;
const keys = 20;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const print = (name, value, unit) => console.log(`${name} ${value.toFixed(2)} ${unit}`);

const root = mkdtempSync(join(tmpdir(), 'smithcalc-page-bench-'));
for (const name of readdirSync(pageDir)) symlinkSync(join(pageDir, name), join(root, name));
writeFileSync(join(root, 'bare.html'), `<!doctype html><canvas id="c" width="640" height="480">
</canvas><script>const c = document.getElementById('c').getContext('2d');
c.putImageData(new ImageData(new Uint8ClampedArray(640 * 480 * 4).fill(255), 640, 480), 0, 0);
requestAnimationFrame(() => { window.firstFrameMs = performance.now(); });</script>`);

async function until(page, expression) {
  for (let start = Date.now(); Date.now() - start < 10000; await sleep(2)) {
    const value = await page.evaluate(expression).catch(() => null);
    if (value !== null && value !== undefined && value !== false) return value;
  }
  throw new Error(`timed out waiting for ${expression}`);
}

// A new tab at FILE; resolves to the tab and its first-frame time.
async function open(browser, base, file) {
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Page.navigate', {url: base + file});
  const frame = file === 'bare.html' ?
      'window.firstFrameMs' :
      'window.smithcalcDebug && smithcalcDebug.waiting && smithcalcDebug.firstFrameMs';
  return {page, ms: await until(page, frame)};
}

// Median load times of FILES in one browser, loaded in turn, each after a
// first load that warms the browser up.
async function loadTimes(browser, base, files) {
  const times = files.map(() => []);
  for (let i = 0; i <= loads; i++) {
    for (const [n, file] of files.entries()) {
      const {page, ms} = await open(browser, base, file);
      if (i > 0) times[n].push(ms);
      await page.close();
    }
  }
  return times.map(median);
}

// The page's own figure of a key: keydown to the next animation frame.
async function keyToFrame(browser, base) {
  const {page} = await open(browser, base, 'index.html');
  for (let i = 0; i < keys; i++) {
    const [letter, code] = i % 2 ? ['x', 'KeyX'] : ['D', 'KeyD'];
    const waits = await page.evaluate('smithcalcDebug.waits');
    const press = {code, key: letter, windowsVirtualKeyCode: letter.toUpperCase().charCodeAt(0)};
    await page.send('Input.dispatchKeyEvent', {type: 'keyDown', text: letter, ...press});
    await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...press});
    await until(page, `smithcalcDebug.waiting && smithcalcDebug.waits > ${waits}`);
  }
  await until(page, `smithcalcDebug.keyToFrameMs.length >= ${keys}`);
  const ms = median(await page.evaluate('smithcalcDebug.keyToFrameMs'));
  await page.close();
  return ms;
}

// Ctrl+Z at the end of a 2000-key session (the design session of the
// memory check repeated, its end by L left out), resumed from local
// storage: keydown to the picture in the canvas, median of 5 undos, each
// put back by Ctrl+Y.
async function undoAtEnd(browser, base) {
  const design =
      readFileSync(resolve('tests/memory/design_session.keys'), 'utf8').replace(/L$/, '');
  let session = '';
  while (session.length < 2000) session += design;
  const {page} = await open(browser, base, 'index.html');
  await page.evaluate(`localStorage.setItem('smithcalc-session',
    ${JSON.stringify('smithcalc session 1\n' + session.slice(0, 2000))})`);
  await page.send('Page.reload', {ignoreCache: true});
  await until(page, 'window.smithcalcDebug && smithcalcDebug.waiting && smithcalcDebug.resumed');
  const times = [];
  for (let i = 0; i < 10; i++) {
    const [letter, code] = i % 2 ? ['y', 'KeyY'] : ['z', 'KeyZ'];
    const waits = await page.evaluate('smithcalcDebug.waits');
    const press = {code, key: letter, modifiers: 2, windowsVirtualKeyCode: code.charCodeAt(3)};
    await page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...press});
    await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...press});
    await until(page, `smithcalcDebug.waiting && smithcalcDebug.waits > ${waits}`);
    if (i % 2 === 0) times.push(await page.evaluate('smithcalcDebug.keyToPictureMs.at(-1)'));
  }
  await page.evaluate('localStorage.removeItem(\'smithcalc-session\')');
  await page.close();
  return median(times);
}

// The slowest key of a load entry of 15 points typed by hand (one dialogue
// of 150 keys, no main menu between) at the end of a stored session of
// about 2000 keys that stands at the main menu: each key runs the program
// on from the last copy the session kept, so this is the most a key costs.
async function keyInDialogue(browser, base) {
  const design =
      readFileSync(resolve('tests/memory/design_session.keys'), 'utf8').replace(/L$/, '');
  const session = design.repeat(Math.ceil(2000 / design.length));
  const {page} = await open(browser, base, 'index.html');
  await page.evaluate(`localStorage.clear(); localStorage.setItem('smithcalc-session',
    ${JSON.stringify('smithcalc session 1\n' + session)})`);
  await page.send('Page.reload', {ignoreCache: true});
  await until(page, 'window.smithcalcDebug && smithcalcDebug.waiting && smithcalcDebug.resumed');
  let entry = 'C15\n';
  for (let i = 0; i < 15; i++) entry += `7.${i}\n${50 + i}\n${i - 7}\n`;
  for (const c of entry) {
    const waits = await page.evaluate('smithcalcDebug.waits');
    const code = c === '\n' ? 'Enter' :
        c === '.'           ? 'Period' :
        c === '-'           ? 'Minus' :
        /\d/.test(c)        ? 'Digit' + c :
                              'Key' + c;
    const text = c === '\n' ? '\r' : c;
    const press = {code, key: c === '\n' ? 'Enter' : c, windowsVirtualKeyCode: text.charCodeAt(0)};
    await page.send('Input.dispatchKeyEvent', {type: 'keyDown', text, ...press});
    await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...press});
    await until(page, `smithcalcDebug.waiting && smithcalcDebug.waits > ${waits}`);
  }
  const times = await page.evaluate('smithcalcDebug.keyToPictureMs');
  await page.evaluate('localStorage.clear()');
  await page.close();
  return Math.max(...times);
}

// A new tab with the sweep of tests/bench/match_run.sh (1 001 frequencies
// of a series R-L-C load around 7 MHz) dropped on the screen and loaded as
// the form proposes, kept by A as match_run.sh's keys do: the main menu
// waits.
async function openWithSweep(browser, base) {
  const lines = ['# MHz S RI R 50'];
  for (let i = 0; i < 1001; i++) {
    const f = 6.5 + i / 1000;
    const w = 2 * Math.PI * f * 1e6;
    const r = 60;
    const x = w * 25e-6 - 1 / (w * 20e-12);
    const d = (r + 50) * (r + 50) + x * x;
    lines.push(
        `${f.toPrecision(9)} ${((r * r - 2500 + x * x) / d).toPrecision(9)} ` +
        `${(100 * x / d).toPrecision(9)}`);
  }
  const {page} = await open(browser, base, 'index.html');
  await page.evaluate(`(() => {
    const data = new DataTransfer();
    data.items.add(new File([${JSON.stringify(lines.join('\n') + '\n')}], 'sweep-1001.s1p'));
    document.getElementById('screen').dispatchEvent(
        new DragEvent('drop', {dataTransfer: data, bubbles: true}));
  })()`);
  await until(page, 'smithcalcDebug.form');
  const waits = await page.evaluate('smithcalcDebug.waits');
  await page.evaluate(`document.getElementById('measurement-load').click()`);
  await until(page, `smithcalcDebug.waiting && smithcalcDebug.waits > ${waits}`);
  await typeKeys(page, 'A');
  return page;
}

// Each character of `keys` pressed, the program let come to its next wait.
async function typeKeys(page, keys) {
  for (const c of keys) {
    const waits = await page.evaluate('smithcalcDebug.waits');
    const code = c === '\n' ? 'Enter' : /\d/.test(c) ? 'Digit' + c : 'Key' + c;
    const text = c === '\n' ? '\r' : c;
    const press = {code, key: c === '\n' ? 'Enter' : c, windowsVirtualKeyCode: text.charCodeAt(0)};
    await page.send('Input.dispatchKeyEvent', {type: 'keyDown', text, ...press});
    await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...press});
    await until(page, `smithcalcDebug.waiting && smithcalcDebug.waits > ${waits}`);
  }
}

// The readout drawn again over that sweep: the key that brings a section
// to its review (the readout alone follows) and the one that keeps it (the
// readout and the plot), keydown to the next animation frame, medians of 5
// sections.
async function readoutRedraw(browser, base) {
  const page = await openWithSweep(browser, base);
  const review = [], menu = [];
  for (let i = 0; i < 5; i++) {
    await typeKeys(page, 'DF100');
    const readouts = await page.evaluate('smithcalcDebug.readouts');
    for (const [key, times] of [['\n', review], ['A', menu]]) {
      const frames = await page.evaluate('smithcalcDebug.keyToFrameMs.length');
      await typeKeys(page, key);
      await until(page, `smithcalcDebug.keyToFrameMs.length > ${frames}`);
      times.push(await page.evaluate('smithcalcDebug.keyToFrameMs.at(-1)'));
    }
    if (!(await page.evaluate(`smithcalcDebug.readouts >= ${readouts + 2}`)))
      throw new Error('the readout was not drawn at the review and the menu');
  }
  await page.close();
  return [median(review), median(menu)];
}

// The match finder's proposals in the page for that sweep over the band
// 7.0-7.2 MHz (201 of its points), E12, as the panel finds them: the median
// of 5 finds, each every proposal with its figures, drawn.
async function matchProposals(browser, base) {
  const page = await openWithSweep(browser, base);
  await page.evaluate(`document.getElementById('find-match').click()`);
  await until(page, 'smithcalcDebug.matchOpen');
  // A change of the band's end finds the proposals again and draws them,
  // all before the event returns.
  const times = JSON.parse(await page.evaluate(`(() => {
    const low = document.getElementById('match-low');
    document.getElementById('match-high').value = '7.2';
    return JSON.stringify([7.0, 7.0, 7.0, 7.0, 7.0].map((mhz) => {
      low.value = String(mhz);
      const start = performance.now();
      low.dispatchEvent(new Event('change'));
      return performance.now() - start;
    }));
  })()`));
  if (!(await page.evaluate('smithcalcDebug.matches'))) throw new Error('no proposal');
  await page.close();
  return median(times);
}

const gzipKB = (name) => gzipSync(readFileSync(join(pageDir, name)), {level: 9}).length / 1024;
print('page_download', gzipKB('smithcalc.js') + gzipKB('smithcalc.wasm'), 'KB');
const server = await serve(root, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await Chromium.launch();
try {
  const [page, bare] = await loadTimes(browser, base, ['index.html', 'bare.html']);
  print('bare_page_load', bare, 'ms');
  print('page_load', page, 'ms');
  print('page_key_to_frame', await keyToFrame(browser, base), 'ms');
  print('page_undo_2000', await undoAtEnd(browser, base), 'ms');
  print('page_key_in_dialogue_2000', await keyInDialogue(browser, base), 'ms');
  print('page_match_1001', await matchProposals(browser, base), 'ms');
  const [review, menu] = await readoutRedraw(browser, base);
  print('page_readout_review_1001', review, 'ms');
  print('page_readout_menu_1001', menu, 'ms');
} catch (error) {
  console.error(`page_bench: ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
  rmSync(root, {recursive: true, force: true});
}
