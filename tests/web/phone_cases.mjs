// The page on a phone: a 390x844 screen of three device pixels to the CSS
// pixel, with touch and no keyboard. Everything is done with taps of a
// finger: the key pad types a whole design (each tap one key and one step
// of undo, as the keyboard's), the bar fits the screen, the screen is as
// wide as a crisp scale allows, and a measurement comes from the phone's
// files.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {nativeLoadKeys, sweepFile} from './measurement_cases.mjs';
import {nextEvent} from './page_test.mjs';

export const phone = {
  width: 390,
  height: 844,
  deviceScaleFactor: 3,
  mobile: true,
  touch: true
};

const padButton = (label) => `#keypad button[aria-label="${label}"]`;

// The key pad's names for the keys of a key script's characters.
const spoken = {
  '\n': 'Return',
  '.': 'Decimal point',
  '-': 'Minus'
};

// Taps the pad's keys for `keys` (characters of a key script, {Undo} and
// {Redo}), each once the program waits again.
export async function tapKeys(t, page, keys) {
  for (const key of keys.match(/\{\w+\}|[^]/g)) {
    const label = spoken[key] ?? key.replace(/^\{(\w+)\}$/, '$1');
    const before = await page.evaluate('[smithcalcDebug.keys.length, smithcalcDebug.waits]');
    await t.tap(page, null, padButton(label));
    await t.waitFor(
        page, `smithcalcDebug.keys.length > ${before[0]}`, `the tap of ${JSON.stringify(label)}`);
    await t.waitAfter(page, before[1], `the tap of ${JSON.stringify(label)}`);
  }
}

// What of the bar lies outside the window or under something else, by
// the ids of its parts; with `panel`, the id of a panel over the page,
// also the panel above the bar's bottom or outside the window.
const barFaults = (page, panel = null) => page.evaluate(`(() => {
  const bar = document.getElementById('bar').getBoundingClientRect();
  const wrong = [...document.querySelectorAll('#bar > *')]
    .filter((e) => !e.hidden && getComputedStyle(e).display !== 'none' && e.offsetWidth > 0)
    .filter((e) => { const r = e.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight ||
        !e.contains(hit); })
    .map((e) => e.id || e.textContent);
  const id = ${JSON.stringify(panel)};
  if (id === null) return wrong;
  const box = document.getElementById(id).getBoundingClientRect();
  if (box.top < bar.bottom - 0.5) wrong.push(id + ' at ' + box.top + ', over the bar to ' + bar.bottom);
  if (box.left < 0 || box.right > innerWidth || box.bottom > innerHeight)
    wrong.push(id + ' ' + JSON.stringify(box) + ' outside ' + innerWidth + 'x' + innerHeight);
  return wrong; })()`);

const boxOf = (page, selector) => page.evaluate(`(() => {
  const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
          height: r.height}; })()`);

export async function keyPadDesign(t) {
  const page = await t.openPage({device: phone});
  let debug = await t.debugOf(page);
  t.check(debug.keypad && !debug.keyboardUsed, 'a touch screen shows the key pad');
  const labels = await page.evaluate(
      `[...document.querySelectorAll('#keypad button')].map((b) => b.getAttribute('aria-label'))`);
  const wanted = [
    ...'ABCDEFGHIJKL', ...'0123456789', 'Decimal point', 'Minus', 'Return', 'Escape', 'Up', 'Down',
    'Left', 'Right', 'Backspace', 'Undo', 'Redo'
  ];
  const missing = wanted.filter((label) => !labels.includes(label));
  t.check(missing.length === 0, `the key pad has every key, spoken: missing ${missing}`);

  // Portrait: the screen at one and a half device pixels (1170 across
  // holds 640 1.83 times), 320 CSS pixels wide, the bar and the pad inside
  // the window.
  t.check(debug.zoom === 1.5, `390 CSS pixels at 3 device pixels: zoom 1.5, not ${debug.zoom}`);
  const canvas = await boxOf(page, '#canvas');
  t.check(
      canvas.width === 320 && canvas.height === 240 && canvas.left >= 0 && canvas.right <= 390,
      `the screen is 320x240 inside the window: ${JSON.stringify(canvas)}`);
  const outside = await barFaults(page);
  t.check(outside.length === 0, `nothing of the bar outside the window or covered: ${outside}`);
  const pad = await boxOf(page, '#keypad');
  t.check(
      pad.top >= canvas.bottom && pad.left >= 0 && pad.right <= 390 && pad.bottom <= 844,
      `the key pad under the screen, inside the window: ${JSON.stringify(pad)}`);

  // A whole design on the pad: the demonstration loads, a shunt C of 100
  // pF kept; then saved, one step undone, reloaded and redone.
  const design = 'C\nADF100\nA';
  await tapKeys(t, page, design);
  await t.compareWithNative(page, design, 'the design typed on the key pad');
  // The readout under the screen scrolls within its box: the page stays
  // as wide as the phone (a wider one makes the phone's window wider).
  const across = await page.evaluate('Math.max(document.documentElement.scrollWidth, innerWidth)');
  t.check(across === phone.width, `the page with the readout is ${across} px across, not 390`);
  const steps = (await t.debugOf(page)).undoSteps;
  const [saved] = await t.downloadAll(
      [
        'smithcalc-design-0001.s1p', 'smithcalc-design-0001.s2p', 'smithcalc-design-0001.cir',
        'smithcalc-design-0001.svg'
      ],
      () => t.tap(page, 'save-design'));
  t.check(
      readFileSync(saved, 'utf8').includes('1. shunt C 100 pF'),
      'Save design, tapped, downloads the design');
  await tapKeys(t, page, '{Undo}');
  debug = await t.debugOf(page);
  t.check(
      debug.undoSteps === steps - 1 && debug.redoSteps === 1,
      `a tap of Undo is one step: undo ${steps} then ${debug.undoSteps}, redo ${debug.redoSteps}`);
  await t.compareWithNative(page, design + '{Undo}', 'Undo tapped');
  await t.reload(page);
  await t.compareWithNative(page, design + '{Undo}', 'the undone design after a reload');
  t.check((await t.debugOf(page)).keypad, 'the key pad after a reload');
  await tapKeys(t, page, '{Redo}');
  await t.compareWithNative(page, design, 'Redo tapped after the reload');

  // Landscape: the pad beside the screen, both inside the window.
  await page.send(
      'Emulation.setDeviceMetricsOverride',
      {width: 844, height: 390, deviceScaleFactor: 3, mobile: true});
  await t.waitFor(page, 'innerWidth === 844', 'the landscape window');
  await t.waitFor(page, 'document.getElementById("main").classList.contains("beside")', 'beside');
  const wide = await boxOf(page, '#canvas');
  const side = await boxOf(page, '#keypad');
  t.check(
      wide.right <= side.left && side.right <= 844 && wide.bottom <= 390 && side.bottom <= 390,
      `landscape: the pad beside the screen, inside the window: screen ${JSON.stringify(wide)}, ` +
          `pad ${JSON.stringify(side)}`);
  t.check((await barFaults(page)).length === 0, 'landscape: nothing of the bar outside the window');
  const zoom = (await t.debugOf(page)).zoom;
  t.check(
      zoom % 0.5 === 0 && Math.abs(wide.width - 640 * zoom / 3) < 0.05,
      `landscape: the screen at a half-pixel step (${zoom}), ${wide.width} wide`);
  await page.close();
}

// The pad goes when a keyboard is used or on request, and the choice stays;
// the bar's Keys button brings it back.
export async function keyPadHidden(t) {
  const page = await t.openPage({device: phone});
  await page.send(
      'Input.dispatchKeyEvent',
      {type: 'keyDown', code: 'ShiftLeft', key: 'Shift', windowsVirtualKeyCode: 16});
  await page.send(
      'Input.dispatchKeyEvent',
      {type: 'keyUp', code: 'ShiftLeft', key: 'Shift', windowsVirtualKeyCode: 16});
  await t.waitFor(page, '!smithcalcDebug.keypad', 'the pad to make way for a keyboard');
  t.check((await t.debugOf(page)).zoom === 1.5, 'the screen keeps its width without the pad');
  await t.tap(page, 'keys');
  await t.waitFor(page, 'smithcalcDebug.keypad', 'the pad again from the bar');
  await t.tap(page, null, padButton('Hide the key pad'));
  await t.waitFor(page, '!smithcalcDebug.keypad', 'the pad hidden on request');
  await t.reload(page);
  t.check(!(await t.debugOf(page)).keypad, 'a pad hidden on request stays hidden after a reload');
  await t.load(page, () => page.evaluate('document.getElementById("new-run").click()'));
  t.check(!(await t.debugOf(page)).keypad, 'and after a new run');
  await page.close();

  // A desktop's page shows none.
  const desktop = await t.openPage();
  t.check(!(await t.debugOf(desktop)).keypad, 'no key pad without touch');
  await desktop.close();
}

// Load measurement, tapped, opens the phone's files, with no filter by a
// type the phone does not know; the form's Load, tapped, types the loads.
export async function phoneFiles(t) {
  const sweep = join(t.workDir, 'phone-sweep.s1p');
  sweepFile(sweep, 41);
  const page = await t.openPage({device: phone});
  t.check(
      await page.evaluate('!document.getElementById("measurement-file").hasAttribute("accept")'),
      'the file picker lists every file');
  await page.send('Page.setInterceptFileChooserDialog', {enabled: true});
  const opened =
      nextEvent(page, 'the file chooser', (method) => method === 'Page.fileChooserOpened');
  await t.tap(page, 'load-measurement');
  const chooser = await opened;
  await page.send('DOM.setFileInputFiles', {files: [sweep], backendNodeId: chooser.backendNodeId});
  await t.waitFor(page, 'smithcalcDebug.form', 'the form of the picked file');
  const wrong = await barFaults(page, 'measurement-form');
  t.check(wrong.length === 0, `the form under the bar, inside the window: ${wrong.join('; ')}`);
  const waits = (await t.debugOf(page)).waits;
  await t.tap(page, 'measurement-load');
  await t.waitAfter(page, waits, 'the picked file\'s loads');
  await t.compareWithNative(page, nativeLoadKeys(t, sweep), 'the loads of the picked file');
  await page.close();
}

// The match finder's panel on a phone, upright and turned, and on a
// tablet: under the bar however many rows the bar wraps to, inside the
// window, the bar's buttons all still there to tap; its Apply, tapped,
// types the proposal.
export async function matchPanelOnAPhone(t) {
  const page = await t.openPage({device: phone});
  await tapKeys(t, page, 'C\nA');
  await t.tap(page, 'find-match');
  await t.waitFor(page, 'smithcalcDebug.matchOpen', 'the panel after Find a match');
  const barHeight = await page.evaluate('document.getElementById("bar").offsetHeight');
  t.check(barHeight > 50, `the phone's bar wraps to more than one row: ${barHeight} px`);
  for (const device
           of [phone, {...phone, width: 844, height: 390},
               {width: 768, height: 1024, deviceScaleFactor: 2, mobile: true}]) {
    const size = `${device.width}x${device.height}`;
    await page.send('Emulation.setDeviceMetricsOverride', device);
    await t.waitFor(page, `innerWidth === ${device.width}`, `the window of ${size}`);
    await page.evaluate(
        'new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))');
    const wrong = await barFaults(page, 'match-panel');
    t.check(wrong.length === 0, `${size}: ${wrong.join('; ')}`);
  }
  await page.send('Emulation.setDeviceMetricsOverride', phone);
  await t.waitFor(page, `innerWidth === ${phone.width}`, 'the phone upright again');
  await page.evaluate('document.getElementById("match-apply").scrollIntoView({block: "nearest"})');
  const apply = await boxOf(page, '#match-apply');
  t.check(
      apply.top >= 0 && apply.bottom <= phone.height,
      `Apply within the window: ${JSON.stringify(apply)}`);
  const waits = (await t.debugOf(page)).waits;
  await t.tap(page, 'match-apply');
  await t.waitAfter(page, waits, 'Apply tapped');
  await t.compareWithNative(page, 'C\nA{Match 1}', 'the first proposal, tapped');
  await page.close();
}

export const cases = [keyPadDesign, keyPadHidden, phoneFiles, matchPanelOnAPhone];
