// The design's files in the page: Ctrl+S and Save design hand out the five
// files the native {Save} writes, numbered on from the last save in the
// browser, and nothing before
// there are loads; the plot under the screen is --plot's picture, drawn
// again at each main menu where the design changed, and the readout beside
// it shows the figures of the native --report.
import {spawnSync} from 'node:child_process';
import {copyFileSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';

import {nativeLoadKeys, sendForm, sweepFile} from './measurement_cases.mjs';

const endings = ['.s1p', '.s2p', '.cir', '.svg', '.json'];
const section = 'DF158\nA';  // a shunt capacitor, kept
// The time a file was written, which no two runs share.
const undated = (text) => text.replace(/, written \d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC/g, '');
const filesOf = (number) => endings.map((e) => `smithcalc-design-${number}${e}`);

// The native program's files after `keys` with the measurement `path`
// loaded, named as the page names it: {Save}'s five and --plot's.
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

// The same for keys alone: the loads typed, no measurement behind them.
function nativeTyped(t, keys) {
  const dir = join(t.workDir, `native-design-${++t.nativeRuns}`);
  mkdirSync(dir);
  writeFileSync(join(dir, 'keys'), keys + '{Save}');
  spawnSync(t.smithcalc, ['--headless', '--keys', 'keys', '--printer', 'printer.txt'], {cwd: dir});
  return {saved: filesOf('0001').map((name) => undated(readFileSync(join(dir, name), 'utf8')))};
}

const plotShown = (page) => page.evaluate(`(async () => {
  const plot = document.getElementById('plot');
  return plot.hidden ? null : await (await fetch(plot.src)).text();
})()`);

// The same readout: the page's logarithms are its own C library's, which
// may differ from the native one's in the last bit of a decibel figure.
// Near total reflection a last bit of |reflection| grows by about the SWR
// itself (an SWR of 6425 moves in its thirteenth digit), hence 1e-9.
function sameFigures(a, b) {
  if (typeof a === 'number' && typeof b === 'number')
    return Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(b));
  if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return a === b;
  const keys = Object.keys(b);
  return JSON.stringify(Object.keys(a)) === JSON.stringify(keys) &&
      keys.every((key) => sameFigures(a[key], b[key]));
}

async function compareSaved(t, page, number, native, what, start) {
  const paths = await t.downloadAll(filesOf(number), start);
  paths.forEach((path, k) => {
    const saved = undated(readFileSync(path, 'utf8'));
    t.check(
        endings[k] === '.json' ? sameFigures(JSON.parse(saved), JSON.parse(native.saved[k])) :
                                 saved === native.saved[k],
        `${what}: ${filesOf(number)[k]} is what {Save} writes:\n${saved}\nnot\n${native.saved[k]}`);
  });
  const notice = await t.text(page, 'notice');
  t.check(
      notice === `saved smithcalc-design-${number}.s1p, .s2p, .cir, .svg, .json (downloads)`,
      `${what}: the notice says what was saved: ${notice}`);
  const debug = await t.debugOf(page);
  t.check(
      debug.statusLine.includes(
          `| design: smithcalc-design-${number}.s1p, .s2p, .cir, .svg, .json`),
      `${what}: the status line names them: ${debug.statusLine}`);
}

// The readout's table under the screen: a row for each table point, its
// cells the native report's figures as the readout rounds them, and text
// the user can select.
async function compareReadout(t, page, report) {
  const rows = await page.evaluate(`[...document.querySelectorAll('#readout tr')].map(
      (row) => [...row.cells].map((cell) => cell.textContent))`);
  const want = report.points.map(
      (p) =>
          [(p.frequency_hz / 1e6).toFixed(6), p.after.r_ohm.toFixed(2), p.after.x_ohm.toFixed(2),
           p.after.swr.toFixed(2), p.after.return_loss_db.toFixed(1), p.after.reflection.toFixed(3),
           p.after.mismatch_loss_db.toFixed(2), p.before.swr.toFixed(2)]);
  t.check(
      JSON.stringify(rows.slice(1)) === JSON.stringify(want),
      `the readout's rows are the report's figures:\n${JSON.stringify(rows)}\nnot\n${
          JSON.stringify(want)}`);
  const text = await page.evaluate(`(() => {
    const box = document.getElementById('readout');
    getSelection().selectAllChildren(box);
    return getComputedStyle(box).userSelect + ' ' + getSelection().toString();
  })()`);
  t.check(
      !text.startsWith('none') && text.includes(want[0][3]),
      `the readout is text to select: ${text.slice(0, 80)}`);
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
      ['Ctrl+S', ...endings].every((w) => title.includes(w)),
      `the button's tooltip names Ctrl+S and the five files: ${title}`);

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

  await compareReadout(t, page, JSON.parse(native.saved[4]));

  await compareSaved(t, page, '0001', native, 'Ctrl+S', () => t.type(page, '{Ctrl-S}'));
  await compareSaved(t, page, '0002', native, 'Save design', () => t.click(page, 'save-design'));
  // The numbers go on after a reload, and after a new run, never handing
  // out the names of files downloaded already.
  await t.reload(page);
  await compareSaved(t, page, '0003', native, 'after a reload', () => t.type(page, '{Ctrl-S}'));

  // Undone to before the loads, the plot and the readout go.
  while ((await t.debugOf(page)).undoSteps > 0) await t.type(page, '{Ctrl-Z}');
  t.check((await plotShown(page)) === null, 'no plot once the loads are undone');
  t.check(
      await page.evaluate('document.getElementById("readout").hidden'),
      'no readout once the loads are undone');

  await t.load(page, () => page.evaluate('document.getElementById("new-run").click()'));
  await t.type(page, 'C\n');
  await compareSaved(
      t, page, '0004', nativeTyped(t, 'C\n'), 'in a new run', () => t.type(page, '{Ctrl-S}'));
  await page.close();
}

// The measurement stays with the session: after a reload the design's
// files hold every measured frequency again, not only the table's. One the
// storage refuses is said, and a reload then keeps the table alone; a
// damaged one is dropped with a notice and the table comes back.
export async function measurementAcrossReload(t) {
  const sweep = join(t.workDir, 'design-sweep.s1p');
  const native = nativeFiles(t, sweep, 'A' + section);
  const measured = async (page) => {
    const waits = (await t.debugOf(page)).waits;
    await t.drop(page, sweep);
    await sendForm(t, page);
    await t.waitAfter(page, waits, 'the measured loads');
    await t.type(page, 'A' + section);
  };
  let page = await t.openPage();
  await measured(page);
  await t.reload(page);
  t.check(
      undated(await plotShown(page)) === native.plot, 'the plot after a reload is the whole sweep');
  await compareSaved(t, page, '0001', native, 'after a reload', () => t.type(page, '{Ctrl-S}'));

  await page.evaluate('localStorage.setItem("smithcalc-measurement-1", "measurement 1 port 1")');
  await t.reload(page);
  let notice = await t.text(page, 'notice');
  t.check(
      /measurement kept with the session was dropped/.test(notice) &&
          notice.includes('its table is back'),
      `a damaged measurement is dropped with a notice: ${notice}`);
  const loadKeys = nativeLoadKeys(t, sweep);
  await t.compareWithNative(
      page, loadKeys + 'A' + section, 'the table after the measurement dropped');
  t.check(
      await page.evaluate('localStorage.getItem("smithcalc-measurement-1") === null'),
      'the damaged measurement is gone from the storage');
  await page.close();

  // A storage that refuses the measurement: the notice, then the table alone.
  page = await t.openPage();
  await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `const keep = Storage.prototype.setItem;
      Storage.prototype.setItem = function(name, value) {
        if (name.startsWith('smithcalc-measurement-')) throw new Error('QuotaExceededError');
        return keep.call(this, name, value);
      };`,
  });
  await t.reload(page);
  await measured(page);
  notice = await t.text(page, 'notice');
  t.check(
      notice.startsWith('design-sweep.s1p: ') &&
          notice.includes('a reload will keep the table but not the whole sweep'),
      `a measurement the storage refuses is said: ${notice}`);
  await t.reload(page);
  const table = nativeTyped(t, loadKeys + 'A' + section);
  await compareSaved(t, page, '0001', table, 'the table alone', () => t.type(page, '{Ctrl-S}'));
  await page.close();
}
