// The design's files in the page: Ctrl+S and Save design hand out the four
// files the native {Save} writes, numbered per page, and nothing before
// there are loads.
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
// loaded, named as the page names it: {Save}'s four.
function nativeFiles(t, path, keys) {
  const dir = join(t.workDir, `native-design-${++t.nativeRuns}`);
  mkdirSync(dir);
  copyFileSync(path, join(dir, basename(path)));
  writeFileSync(join(dir, 'keys'), keys + '{Save}');
  spawnSync(
      t.smithcalc,
      ['--headless', '--load', basename(path), '--keys', 'keys', '--printer', 'printer.txt'],
      {cwd: dir});
  const read = (name) => undated(readFileSync(join(dir, name), 'utf8'));
  return {saved: filesOf('0001').map(read)};
}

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

  // Before there are loads nothing is saved.
  await t.type(page, '{Ctrl-S}');
  await t.click(page, 'save-design');
  let debug = await t.debugOf(page);
  const notice = await t.text(page, 'notice');
  t.check(
      debug.designFiles === 0 && debug.bells === 2 &&
          notice.startsWith('nothing saved: no loads yet'),
      `without loads: ${debug.designFiles} files, ${debug.bells} bells, "${notice}"`);
  const title = await page.evaluate('document.getElementById("save-design").title');
  t.check(
      ['Ctrl+S', '.s1p', '.s2p', '.cir', '.svg'].every((w) => title.includes(w)),
      `the button's tooltip names Ctrl+S and the four files: ${title}`);

  const waits = debug.waits;
  await t.drop(page, sweep);
  await sendForm(t, page);
  await t.waitAfter(page, waits, 'the measured loads');
  await t.type(page, 'A');
  await t.type(page, section);
  const native = nativeFiles(t, sweep, 'A' + section);

  await compareSaved(t, page, '0001', native, 'Ctrl+S', () => t.type(page, '{Ctrl-S}'));
  await compareSaved(t, page, '0002', native, 'Save design', () => t.click(page, 'save-design'));
  await page.close();
}
