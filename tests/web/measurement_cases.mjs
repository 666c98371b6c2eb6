// Measurements: a Touchstone file through the Load measurement button (the
// file chooser answered through the protocol) and dropped on the screen,
// taken while the main menu waits, as --load takes it, and refused with the
// bell otherwise; Save design downloads the design that --save writes.
import {spawnSync} from 'node:child_process';
import {mkdirSync, readFileSync, truncateSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';

import {nextEvent} from './page_test.mjs';
import {press} from './presses.mjs';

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

// The keys smithcalc --load types for `path` with `options` (--at, --port),
// from the load_keys tool built beside it (a --record writes {Load} for them).
export function nativeLoadKeys(t, path, options = []) {
  const tool = join(dirname(t.smithcalc), '..', '..', 'tests', 'host', 'load_keys');
  return spawnSync(tool, [path, ...options]).stdout.toString();
}

// The form of a measurement open, its fields set (those given) and sent
// with its Load button.
export async function sendForm(t, page, fields = {}) {
  await t.waitFor(page, 'smithcalcDebug.form', 'the form of the measurement');
  for (const [id, value] of Object.entries(fields)) {
    await page.evaluate(
        `document.getElementById('measurement-${id}').value = ${JSON.stringify(value)}`);
  }
  await t.click(page, 'measurement-load');
}

const formFields = (page) => page.evaluate(`['what', 'frequencies', 'port'].map((id) => {
  const e = document.getElementById('measurement-' + id); return e.value ?? e.textContent; })`);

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
  await t.waitFor(page, 'smithcalcDebug.form', 'the form of the measurement');
  const fields = await formFields(page);
  t.check(
      fields[0] === 'antenna.s1p: 3 frequencies from 7 to 7.2 MHz, 1 port.' &&
          fields[1] === '7,7.1,7.2' && fields[2] === '1',
      `the form shows the file and --load's defaults: ${JSON.stringify(fields)}`);
  await sendForm(t, page);
  await taken(1, waits, 'the measured loads');
  await t.compareWithNative(page, loads, 'the review of a chosen measurement');
  const focused = await page.evaluate('document.activeElement.id === "screen"');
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
  await sendForm(t, page);
  await taken(2, waits, 'the dropped measurement');
  await t.compareWithNative(page, loads + 'A' + loads, 'the review of a dropped measurement');
  await t.type(page, 'A');

  const [file] = await t.downloadAll(
      [
        'smithcalc-design-0001.s1p', 'smithcalc-design-0001.s2p', 'smithcalc-design-0001.cir',
        'smithcalc-design-0001.svg'
      ],
      () => t.click(page, 'save-design'));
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
  await sendForm(t, page);
  await taken(3, waits, 'the sweep of 100 000 frequencies');
  await t.compareWithNative(
      page, loads + 'A' + loads + 'A' + sweepKeys, 'the review of a sweep of 100 000 frequencies');
  await page.close();
}

// A two-port through the form: the frequencies typed into its field (keys
// that never reach the program), port 2, as --at and --port take them;
// wrong frequencies or a port the file lacks are said and the form stays;
// Escape closes it and the keys go to the program again.
export async function measurementForm(t) {
  const amplifier = join(t.workDir, 'amplifier.s2p');
  writeFileSync(
      amplifier,
      '# MHz S RI R 50\n' +
          '7.0 0.3 0.1 0.5 0 0.5 0 -0.2 0.3\n7.1 0.2 0.4 0.5 0 0.5 0 -0.25 0.2\n' +
          '7.2 -0.3 0.1 0.5 0 0.5 0 0.1 -0.4\n');
  const page = await t.openPage();
  const waits = (await t.debugOf(page)).waits;
  await t.drop(page, amplifier);
  await t.waitFor(page, 'smithcalcDebug.form', 'the form of the two-port');
  let fields = await formFields(page);
  t.check(
      fields[0] === 'amplifier.s2p: 3 frequencies from 7 to 7.2 MHz, 2 ports.',
      `the form names the two-port: ${fields[0]}`);
  const notice = () => t.text(page, 'notice');

  const keysBefore = (await t.debugOf(page)).keys.length;
  await page.evaluate('document.getElementById("measurement-frequencies").value = ""');
  await t.type(page, 'abc');
  t.check((await t.debugOf(page)).keys.length === keysBefore, 'keys typed in the form are its own');
  fields = await formFields(page);
  t.check(fields[1] === 'abc', `the field has what was typed: ${fields[1]}`);
  await t.click(page, 'measurement-load');
  await t.waitFor(page, 'smithcalcDebug.bells === 1', 'the bell for wrong frequencies');
  t.check(
      (await notice()) === 'frequencies: \'abc\' is not a frequency in MHz',
      `wrong frequencies are said: ${await notice()}`);
  t.check((await t.debugOf(page)).form, 'and the form stays');

  await sendForm(t, page, {frequencies: '7.05,7.15', port: '3'});
  await t.waitFor(page, 'smithcalcDebug.bells === 2', 'the bell for a port the file lacks');
  const native = {
    stderr:
        spawnSync(t.smithcalc, ['--headless', '--load', amplifier, '--port', '3']).stderr.toString()
  };
  t.check(
      native.stderr.includes(await notice()) && (await notice()).startsWith('amplifier.s2p'),
      `a port the file lacks is said as the native program says it: "${await notice()}", ` +
          `native "${native.stderr.trim()}"`);

  await sendForm(t, page, {port: '2'});
  await t.waitFor(
      page,
      `smithcalcDebug.measurements === 1 && smithcalcDebug.waiting && ` +
          `smithcalcDebug.waits > ${waits}`,
      'the loads of port 2');
  t.check(!(await t.debugOf(page)).form, 'the form closes once the loads are typed');
  await t.compareWithNative(
      page, nativeLoadKeys(t, amplifier, ['--at', '7.05,7.15', '--port', '2']),
      'the loads of port 2 at the frequencies typed');

  await t.type(page, 'A');
  await t.drop(page, amplifier);
  await t.waitFor(page, 'smithcalcDebug.form', 'the form again');
  await press(page, {code: 'Escape', key: 'Escape'});
  t.check(!(await t.debugOf(page)).form, 'Escape closes the form');
  await t.type(page, '{Ctrl-Z}');
  await t.compareWithNative(page, '', 'Escape loads nothing and keys go to the program again');

  // A sweep too narrow for 15 round frequencies: the form says what the
  // native program says, in the page's words.
  const narrow = join(t.workDir, 'narrow.s1p');
  writeFileSync(
      narrow,
      '# MHz S RI R 50\n' +
          Array.from({length: 20}, (_, k) => `${(7 + k * 0.01).toFixed(2)} 0.2 0.1\n`).join(''));
  await t.drop(page, narrow);
  await t.waitFor(page, 'smithcalcDebug.form', 'the form of the narrow sweep');
  const said = (await formFields(page))[0];
  const nativeNote = spawnSync(t.smithcalc, ['--headless', '--load', narrow]).stderr.toString();
  const note = nativeNote.slice(nativeNote.indexOf('the sweep from'), nativeNote.indexOf(' (--at'));
  t.check(
      note.length > 0 && said.includes(note + ' (the Frequencies field picks others)') &&
          !said.includes('--'),
      `the form's note speaks of its field: "${said}", native "${nativeNote.trim()}"`);
  await press(page, {code: 'Escape', key: 'Escape'});
  await page.close();
}

// A file over the native program's limit is refused before it is read,
// with the native program's words, the bell and nothing typed.
export async function measurementTooLarge(t) {
  const big = join(t.workDir, 'big.s1p');
  writeFileSync(big, '');
  truncateSync(big, 600 * 1024 * 1024);  // sparse: no room taken on the disk
  const page = await t.openPage();
  await t.drop(page, big);
  await t.waitFor(page, 'smithcalcDebug.refusals === 1', 'the refusal of the big file');
  const debug = await t.debugOf(page);
  const notice = await t.text(page, 'notice');
  const native = {stderr: spawnSync(t.smithcalc, ['--headless', '--load', big]).stderr.toString()};
  const words = notice.replace(/^big\.s1p: /, '');
  t.check(
      notice.startsWith('big.s1p: is larger than ') && native.stderr.includes(`${big}: ${words}`),
      `the page refuses as the native program does: "${notice}", native "${native.stderr.trim()}"`);
  t.check(debug.bells === 1 && !debug.form && debug.measurements === 0, 'with the bell, no form');
  await t.type(page, 'C\n');
  await t.compareWithNative(page, 'C\n', 'the program goes on');
  await page.close();
}

// A dropped file is one step, and stays one across a reload.
export async function droppedFileIsOneStep(t) {
  const antenna = join(t.workDir, 'antenna.s1p');
  const loads = 'C3\n7\n100\n0\n7.1\n50\n50\n7.2\n25\n0\n';
  const page = await t.openPage();
  for (const reload of [false, true]) {
    const what = reload ? ' after a reload' : '';
    const waits = (await t.debugOf(page)).waits;
    await t.drop(page, antenna);
    await sendForm(t, page);
    await t.waitAfter(page, waits, 'the dropped file');
    await t.compareWithNative(page, loads, `the review of the dropped file${what}`);
    if (reload) await t.reload(page);
    await t.type(page, '{Ctrl-Z}');
    await t.compareWithNative(page, '', `one undo takes the whole file back${what}`);
    const debug = await t.debugOf(page);
    t.check(debug.undoSteps === 0 && debug.redoSteps === 1, `one step${what}`);
    await t.type(page, '{Ctrl-Y}');
    await t.compareWithNative(page, loads, `one redo puts it back${what}`);
    await t.type(page, '{Ctrl-Z}');
  }
  await page.close();
}
