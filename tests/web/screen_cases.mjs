// The screen, the cursor, pictures, the printer and the bell: each against
// the native headless host.
import {readFileSync} from 'node:fs';

import {palette} from './page_test.mjs';
import {decodePng} from './png.mjs';
import {press} from './presses.mjs';

export async function menuAndZoom(t) {
  const page = await t.openPage();
  const debug = await t.debugOf(page);
  await t.compareWithNative(page, '', 'the menu');
  t.check(debug.zoom === 2, `a 1400x1100 window shows the screen at zoom 2, not ${debug.zoom}`);
  // Whole-number zoom with nearest-neighbour: every screen pixel is a 2x2 block.
  const box = await page.evaluate(`(() => { const r = document.getElementById('canvas')
    .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
  t.check(box[2] === 1280 && box[3] === 960, `the canvas is ${box[2]}x${box[3]}, not 1280x960`);
  const shot = await page.send('Page.captureScreenshot', {
    format: 'png',
    clip: {x: box[0], y: box[1], width: 1280, height: 960, scale: 1},
  });
  const picture = decodePng(Buffer.from(shot.data, 'base64'));
  const colours = await t.canvasColours(page);
  let wrong = 0;
  for (let y = 0; y < picture.height; y++) {
    for (let x = 0; x < picture.width; x++) {
      const at = (y * picture.width + x) * picture.channels;
      const rgb =
          (picture.pixels[at] << 16) | (picture.pixels[at + 1] << 8) | picture.pixels[at + 2];
      if (rgb !== palette[colours[(y >> 1) * 640 + (x >> 1)]]) wrong++;
    }
  }
  t.check(
      picture.width === 1280 && wrong === 0,
      `the zoomed screen has ${wrong} pixels that are not their screen pixel's colour`);
  await page.close();
}

// A typed line in progress, Print Screen there, the browser's reload keys,
// and a reload in the middle of the dialogue, which comes back to it.
export async function lineInputPictureAndReload(t) {
  const page = await t.openPage();
  const keys = 'DA12';
  await t.type(page, keys);
  await t.compareWithNative(page, keys, 'a typed line in the section dialogue');
  const cursor = await page.evaluate('getComputedStyle(document.getElementById("cursor")).display');
  t.check(cursor === 'block', 'the cursor shows while a line is typed');

  const before = (await t.debugOf(page)).keys.length;
  const picture = await t.download(
      'smithcalc-0001.png', () => press(page, {code: 'PrintScreen', key: 'PrintScreen'}));
  const png = decodePng(readFileSync(picture));
  t.check(
      png.channels === 1 && png.palette.length === 16 &&
          png.palette.every((rgb, i) => rgb === palette[i]),
      'the picture is indexed with the 16-colour palette');
  t.comparePixels(png.pixels, t.runNative(keys).screen, 'the Print Screen picture');
  t.check((await t.debugOf(page)).keys.length === before, 'the program does not see Print Screen');

  // The browser keeps its reload keys: the page neither types nor prevents
  // them (headless Chromium does not reload for them; a browser that does
  // shows a new document, which has no seenKeys).
  for (const k
           of [{code: 'KeyR', key: 'r', mods: ['ctrl']}, {code: 'F5', key: 'F5'},
               {code: 'F5', key: 'F5', mods: ['ctrl']}]) {
    const typedBefore = (await t.debugOf(page)).keys.length;
    await press(page, k);
    const state = await page.evaluate(
        'window.seenKeys ? [seenKeys[seenKeys.length - 1], smithcalcDebug.keys.length] : null');
    if (state === null) {
      await t.load(page, async () => {});
      continue;
    }
    t.check(
        state[0] && state[0].code === k.code && !state[0].prevented,
        `${k.mods || ''} ${k.code} is left to the browser`);
    t.check(state[1] === typedBefore, `${k.mods || ''} ${k.code} types nothing`);
  }

  await t.reload(page);
  const debug = await t.debugOf(page);
  t.check(
      debug.resumed && debug.waits === 1 && debug.keys.length === 0,
      'a reload resumes the run without a key typed');
  await t.compareWithNative(page, keys, 'the typed line after a reload mid-dialogue');
  await page.close();
}

// Menu G switches the printer on; a result table is echoed to it.
export async function printerText(t) {
  const keys = 'GC\n';
  const page = await t.openPage();
  await t.type(page, keys);
  const native = await t.compareWithNative(page, keys, 'the result table with the printer on');
  const savePrinter = () => t.click(page, 'save-printer');
  let text = readFileSync(await t.download('smithcalc-printer.txt', savePrinter));
  t.check(
      text.equals(native.printer),
      `the printer text (${text.length} bytes) is the native printer file ` +
          `(${native.printer.length} bytes)`);
  const focused = await page.evaluate('document.activeElement.id === "screen"');
  t.check(focused, 'the screen keeps the focus, so Enter goes to the program');

  // Undone and reloaded, the paper keeps its lines, printed once.
  await t.type(page, '{Ctrl-Z}');
  await t.reload(page);
  text = readFileSync(await t.download('smithcalc-printer.txt', savePrinter));
  t.check(
      text.equals(native.printer),
      'after an undo and a reload the printer text is still the lines printed, once');
  await page.close();
}

// The chart of the demonstration set, as loaded and after a series
// capacitor of 100 pF was accepted.
export async function chart(t) {
  for (const [keys, what] of [
           ['C\nAF', 'the chart of the demonstration set'],
           ['C\nAD A100\nAF', 'the chart after a series capacitor']]) {
    const page = await t.openPage();
    await t.type(page, keys);
    await t.compareWithNative(page, keys, what);
    await page.close();
  }
}

// A typed line that is full beeps: a tone with Web Audio, silence and no
// complaint without it; the program goes on either way.
export async function bell(t) {
  const keys = 'DA' +
      '1'.repeat(256);
  for (const withoutWebAudio of [false, true]) {
    const page = await t.openPage({withoutWebAudio});
    await t.type(page, keys);
    const debug = await t.debugOf(page);
    const what = withoutWebAudio ? 'without Web Audio' : 'with Web Audio';
    t.check(debug.bells === 1, `the 256th character of a line rings ${debug.bells} bells ${what}`);
    t.check(debug.tones === (withoutWebAudio ? 0 : 1), `${debug.tones} tones ${what}`);
    await t.compareWithNative(page, keys, `a full typed line ${what}`);
    await page.close();
  }
}
