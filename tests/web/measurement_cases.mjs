// Measurements: a Touchstone file through the Load measurement button (the
// file chooser answered through the protocol) and dropped on the screen,
// taken while the main menu waits, as --load takes it, and refused with the
// bell otherwise; Save measurement downloads the design that --save writes.
import {spawnSync} from 'node:child_process';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {nextEvent} from './page_test.mjs';

// A sweep of `count` frequencies from 1 to 30 MHz, Γ turning once around
// a circle of radius 0.7.
export function sweepFile(path, count) {
  const lines = ['# MHz S RI R 50'];
  for (let i = 0; i < count; i++) {
    const turn = 2 * Math.PI * i / count;
    lines.push(
        `${(1 + 29 * i / (count - 1)).toPrecision(9)} ${(0.7 * Math.cos(turn)).toPrecision(9)} ` +
        `${(0.7 * Math.sin(turn)).toPrecision(9)}`);
  }
  writeFileSync(path, lines.join('\n') + '\n');
}

// The keys smithcalc --load types for `path` with `options` (--at, --port).
export function nativeLoadKeys(t, path, options = []) {
  const recorded = join(t.workDir, `load-${++t.nativeRuns}.keys`);
  const empty = join(t.workDir, 'empty.keys');
  writeFileSync(empty, '');
  spawnSync(t.smithcalc, [
    '--headless', '--load', path, ...options, '--keys', empty, '--record', recorded, '--printer',
    join(t.workDir, 'load-printer.txt')
  ]);
  return readFileSync(recorded, 'utf8');
}

export async function measurements(t) {
  const antenna = join(t.workDir, 'antenna.s1p');
  writeFileSync(
      antenna,
      '# MHz S RI R 50\n7.0 0.333333333333333333 0\n' +
          '7.1 0.2 0.4\n7.2 -0.333333333333333333 0\n');
  const notes = join(t.workDir, 'notes.s1p');
  writeFileSync(notes, '<html>\n');
  const loads = 'C3\n7\n100\n0\n7.1\n50\n50\n7.2\n25\n0\n';
  const page = await t.openPage();
  await page.send('DOM.enable');
  await page.send('Page.setInterceptFileChooserDialog', {enabled: true});
  const waitsNow = async () => (await t.debugOf(page)).waits;
  const taken = (count, waits, what) => t.waitFor(
      page,
      `smithcalcDebug.measurements === ${count} && smithcalcDebug.waiting && ` +
          `smithcalcDebug.waits > ${waits}`,
      what);

  let waits = await waitsNow();
  const opened =
      nextEvent(page, 'the file chooser', (method) => method === 'Page.fileChooserOpened');
  await t.click(page, 'load-measurement');
  const chooser = await opened;
  await page.send(
      'DOM.setFileInputFiles', {files: [antenna], backendNodeId: chooser.backendNodeId});
  await taken(1, waits, 'the measured loads');
  await t.compareWithNative(page, loads, 'the review of a chosen measurement');
  const focused = await page.evaluate('document.activeElement === document.body');
  t.check(focused, 'Load measurement gives the focus back, so keys go to the program');

  // At the review a drop is refused, with the bell.
  await t.drop(page, antenna);
  await t.waitFor(page, 'smithcalcDebug.refusals === 1', 'the refused drop');
  let debug = await t.debugOf(page);
  t.check(debug.bells === 1, `a refused drop rings the bell (${debug.bells})`);
  let notice = await t.text(page, 'notice');
  t.check(
      notice.includes('taken only while the main menu waits'), `the refusal is shown: ${notice}`);

  await t.type(page, 'A');
  await t.drop(page, notes);
  await t.waitFor(page, 'smithcalcDebug.refusals === 2', 'the refused file');
  notice = await t.text(page, 'notice');
  t.check(
      notice.startsWith('notes.s1p:1: "<html>" is not a number'),
      `a file that is not Touchstone is named: ${notice}`);

  // Dropped at the menu it is taken.
  waits = await waitsNow();
  await t.drop(page, antenna);
  await taken(2, waits, 'the dropped measurement');
  await t.compareWithNative(page, loads + 'A' + loads, 'the review of a dropped measurement');
  await t.type(page, 'A');

  const file = await t.download('smithcalc-design.s1p', () => t.click(page, 'save-measurement'));
  const dir = join(t.workDir, 'native-save');
  mkdirSync(dir, {recursive: true});
  // The same measurement loaded by the native program, named as the page
  // names it.
  writeFileSync(join(dir, 'keys'), 'A');
  spawnSync(
      t.smithcalc,
      [
        '--headless', '--keys', join(dir, 'keys'), '--load', 'antenna.s1p', '--save',
        join(dir, 'design.s1p'), '--printer', join(dir, 'printer.txt')
      ],
      {cwd: t.workDir});
  const body = (text) => text.split('\n').slice(1).join('\n');
  const native = readFileSync(join(dir, 'design.s1p'), 'utf8');
  const saved = readFileSync(file, 'utf8');
  t.check(
      saved.startsWith('! smithcalc design, written ') && body(saved) === body(native),
      `the saved design is what --save writes:\n${saved}\nnot\n${native}`);

  // A sweep of 100 000 frequencies needs more memory than the program
  // starts with: the same loads as the native --load types.
  const sweep = join(t.workDir, 'sweep.s1p');
  sweepFile(sweep, 100000);
  const sweepKeys = nativeLoadKeys(t, sweep);
  waits = await waitsNow();
  await t.drop(page, sweep);
  await taken(3, waits, 'the sweep of 100 000 frequencies');
  await t.compareWithNative(
      page, loads + 'A' + loads + 'A' + sweepKeys, 'the review of a sweep of 100 000 frequencies');
  await page.close();
}
