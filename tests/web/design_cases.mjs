// The design's files in the page: Ctrl+S and Save design hand out the four
// files the native {Save} writes, numbered per page, and nothing before
// there are loads; the plot under the screen is --plot's picture, drawn
// again at each main menu where the design changed.
import {spawnSync} from 'node:child_process';
import {copyFileSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';

import {sendForm, sweepFile} from './measurement_cases.mjs';

const endings = ['.s1p', '.s2p', '.cir', '.svg'];
const section = 'DF158\nA';  // a shunt capacitor, kept
// The time a file was written, which no two runs share.
const undated = (text) => text.replace(/, written \d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC/g, '');
const filesOf = (number) => endings.map((e) => `smithcalc-design-${number}${e}`);

// The native program's files after `keys` with the measurement `path`
// loaded, named as the page names it: {Save}'s four and --plot's.
function nativeFiles(t, path, keys) {
  const dir = join(t.workDir, `native-design-${++t.nativeRuns}`);
  mkdirSync(dir);
  copyFileSync(path, join(dir, basename(path)));
  writeFileSync(join(dir, 'keys'), keys + '{Save}');
  spawnSync(
      t.smithcalc,
      [
        '--headless', '--load', basename(path), '--keys', 'keys', '--plot', 'plot.svg', '--printer',
        'printer.txt'
      ],
      {cwd: dir});
  const read = (name) => undated(readFileSync(join(dir, name), 'utf8'));
  return {saved: filesOf('0001').map(read), plot: read('plot.svg')};
}

const plotShown = (page) => page.evaluate(`(async () => {
  const plot = document.getElementById('plot');
  return plot.hidden ? null : await (await fetch(plot.src)).text();
})()`);

async function compareSaved(t, page, number, native, what, start) {
  const paths = await t.downloadAll(filesOf(number), start);
  paths.forEach((path, k) => {
    const saved = undated(readFileSync(path, 'utf8'));
    t.check(
        saved === native.saved[k],
        `${what}: ${filesOf(number)[k]} is what {Save} writes:\n${saved}\nnot\n${native.saved[k]}`);
  });
  const notice = await t.text(page, 'notice');
  t.check(
      notice === `saved smithcalc-design-${number}.s1p, .s2p, .cir, .svg (downloads)`,
      `${what}: the notice says what was saved: ${notice}`);
  const debug = await t.debugOf(page);
  t.check(
      debug.statusLine.includes(`| design: smithcalc-design-${number}.s1p, .s2p, .cir, .svg`),
      `${what}: the status line names them: ${debug.statusLine}`);
}

export async function designFiles(t) {
  const sweep = join(t.workDir, 'design-sweep.s1p');
  sweepFile(sweep, 41);
  const page = await t.openPage();

  // Before there are loads nothing is saved, and there is no plot.
  await t.type(page, '{Ctrl-S}');
  await t.click(page, 'save-design');
  let debug = await t.debugOf(page);
  const notice = await t.text(page, 'notice');
  t.check(
      debug.designFiles === 0 && debug.bells === 2 &&
          notice.startsWith('nothing saved: no loads yet'),
      `without loads: ${debug.designFiles} files, ${debug.bells} bells, "${notice}"`);
  t.check((await plotShown(page)) === null, 'no plot before there are loads');
  const title = await page.evaluate('document.getElementById("save-design").title');
  t.check(
      ['Ctrl+S', '.s1p', '.s2p', '.cir', '.svg'].every((w) => title.includes(w)),
      `the button's tooltip names Ctrl+S and the four files: ${title}`);

  // The plot from the first main menu with the loads, and again once a
  // section is kept.
  const waits = debug.waits;
  await t.drop(page, sweep);
  await sendForm(t, page);
  await t.waitAfter(page, waits, 'the measured loads');
  await t.type(page, 'A');
  const loadsOnly = await plotShown(page);
  t.check(
      loadsOnly !== null && undated(loadsOnly) === nativeFiles(t, sweep, 'A').plot,
      'the plot of the loads is what --plot draws');
  await t.type(page, section);
  const native = nativeFiles(t, sweep, 'A' + section);
  const designed = await plotShown(page);
  t.check(
      designed !== loadsOnly && undated(designed) === native.plot,
      'the plot follows the kept section as --plot does');
  t.check(
      (await page.evaluate('document.getElementById("screen").getBoundingClientRect().bottom')) <=
          1100,
      'the screen still fits the window above the plot');

  await compareSaved(t, page, '0001', native, 'Ctrl+S', () => t.type(page, '{Ctrl-S}'));
  await compareSaved(t, page, '0002', native, 'Save design', () => t.click(page, 'save-design'));

  // Undone to before the loads, the plot goes.
  while ((await t.debugOf(page)).undoSteps > 0) await t.type(page, '{Ctrl-Z}');
  t.check((await plotShown(page)) === null, 'no plot once the loads are undone');
  await page.close();
}
