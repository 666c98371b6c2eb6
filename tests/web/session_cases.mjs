// The session: undo and redo, what a reload brings back, New run, and
// stored sessions that cannot be replayed.
import {designKeys} from './speed_cases.mjs';

export async function undoRedoResume(t) {
  const page = await t.openPage();
  await t.type(page, 'C\nADA100\n');
  await t.type(page, '{Ctrl-Z}');
  await t.compareWithNative(page, 'C\nADA', 'Ctrl+Z back to the value question');
  let debug = await t.debugOf(page);
  t.check(
      debug.statusLine.endsWith('| undo 3 | redo 1'),
      `the status line after an undo: ${debug.statusLine}`);
  await t.type(page, '{Ctrl-Y}{Ctrl-Z}{Ctrl-Z}');
  await t.compareWithNative(page, 'C\nAD', 'Ctrl+Y then Ctrl+Z twice: the section menu');

  await t.reload(page);
  await t.compareWithNative(page, 'C\nAD', 'the reloaded page at the same screen');
  await t.type(page, '{Ctrl-Y}');
  await t.compareWithNative(page, 'C\nADA', 'Ctrl+Y after the reload: the same steps to redo');
  debug = await t.debugOf(page);
  t.check(
      debug.resumed && debug.statusLine.endsWith('| undo 3 | redo 1'),
      `the reloaded page keeps the undo position: ${debug.statusLine}`);

  await t.load(page, () => page.evaluate('document.getElementById("new-run").click()'));
  debug = await t.debugOf(page);
  t.check(!debug.resumed && debug.keys.length === 0, 'New run starts without the kept session');
  await t.compareWithNative(page, '', 'the menu of a new run');

  for (const [stored, what] of [
           ['smithcalc session 1\nC\n{Bogus}', 'an unknown key'],
           ['smithcalc session 0\nC\n', 'an older format'], ['\u0000\uffff{', 'a damaged entry']]) {
    await page.evaluate(`localStorage.setItem('smithcalc-session', ${JSON.stringify(stored)})`);
    await t.reload(page);
    debug = await t.debugOf(page);
    const notice = await t.text(page, 'notice');
    t.check(
        debug.dropped !== null && notice.includes('dropped'),
        `a stored session with ${what} is dropped with a notice, not "${notice}"`);
    await t.compareWithNative(page, '', `the menu after dropping ${what}`);
    t.check(
        await page.evaluate('localStorage.getItem("smithcalc-session")') !== stored,
        `the stored session with ${what} is gone`);
  }
  await page.close();
}

const design = 'C\nAD A100\nA';  // the demonstration loads and a series capacitor, kept

// End is a step: after L the stop notice stays with a notice and the status
// line's words; Ctrl+Z brings back the menu before it with the whole
// history; a reload after L comes back to the stop notice with undo and
// redo as they were; New run starts afresh.
export async function endIsAStep(t) {
  const page = await t.openPage();
  await t.type(page, design);
  const before = await t.debugOf(page);
  await t.type(page, 'L');
  await t.compareWithNative(page, design + 'L', 'the stop notice after menu choice L');
  const atEnd = async (what) => {
    const debug = await t.debugOf(page);
    const notice = await t.text(page, 'notice');
    t.check(debug.atEnd && !debug.ended, `${what}: the page stands after End`);
    t.check(/run has ended/.test(notice) && /Ctrl\+Z/.test(notice), `${what}: notice "${notice}"`);
    t.check(
        debug.statusLine.includes('| run ended: Ctrl+Z to go back | undo '),
        `${what}: status line "${debug.statusLine}"`);
    return debug;
  };
  const afterEnd = await atEnd('after L');
  t.check(
      afterEnd.undoSteps === before.undoSteps + 1,
      `End is one step more to undo (${afterEnd.undoSteps}, ${before.undoSteps} before it)`);

  // Keys after the end go nowhere but ring the bell.
  await t.type(page, 'A');
  await t.compareWithNative(page, design + 'L', 'a key after End');
  t.check((await t.debugOf(page)).bells === 1, 'a key after End rings the bell');

  await t.type(page, '{Ctrl-Z}');
  await t.compareWithNative(page, design, 'Ctrl+Z after End: the menu before it');
  let debug = await t.debugOf(page);
  t.check(
      !debug.atEnd && debug.undoSteps === before.undoSteps && debug.redoSteps === 1,
      `after the undo of End: undo ${debug.undoSteps}, redo ${debug.redoSteps}`);
  t.check(!/run has ended/.test(await t.text(page, 'notice')), 'the end notice goes with the end');
  await t.type(page, '{Ctrl-Z}');
  await t.compareWithNative(page, design + '{Undo}', 'the history before End is whole');
  await t.type(page, '{Ctrl-Y}{Ctrl-Y}');
  await atEnd('Ctrl+Y twice');

  await t.reload(page);
  await t.compareWithNative(page, design + 'L', 'a reload after End: the stop notice');
  debug = await atEnd('after a reload');
  t.check(debug.resumed, 'the reload resumed the stored session');
  await t.type(page, '{Ctrl-Z}');
  await t.compareWithNative(page, design, 'Ctrl+Z after End and a reload');
  await t.type(page, 'L');

  await t.load(page, () => page.evaluate('document.getElementById("new-run").click()'));
  debug = await t.debugOf(page);
  t.check(!debug.resumed && !debug.atEnd && debug.undoSteps === 0, 'New run after End is afresh');
  await t.compareWithNative(page, '', 'the menu of a new run after End');
  await page.close();
}

// The Undo and Redo buttons: greyed when there is nothing to take, the
// shortcuts in their tooltips, the same steps as Ctrl+Z and Ctrl+Y; the
// status line names undo and redo only when there are any.
export async function undoRedoButtons(t) {
  const page = await t.openPage();
  const buttons = () => page.evaluate(`['undo', 'redo'].map((id) => {
    const b = document.getElementById(id); return [b.disabled, b.title]; })`);
  const [undo, redo] = await buttons();
  t.check(undo[0] && redo[0], 'at the start both buttons are greyed');
  t.check(
      undo[1].includes('Ctrl+Z') && redo[1].includes('Ctrl+Y'), `tooltips: ${undo[1]}, ${redo[1]}`);
  let debug = await t.debugOf(page);
  t.check(!/undo|redo/.test(debug.statusLine), `the status line at the start: ${debug.statusLine}`);

  await t.type(page, 'C\nAD');
  t.check((await buttons()).map((b) => b[0]).join() === 'false,true', 'after keys: Undo only');
  const click = async (id) => {
    const waits = (await t.debugOf(page)).waits;
    await t.click(page, id);
    await t.waitAfter(page, waits, `the ${id} button`);
  };
  const steps = (await t.debugOf(page)).undoSteps;
  await click('undo');
  await t.compareWithNative(page, 'C\nA', 'the Undo button');
  debug = await t.debugOf(page);
  t.check(
      debug.undoSteps === steps - 1 && debug.redoSteps === 1 &&
          debug.statusLine.endsWith(`| undo ${steps - 1} | redo 1`),
      `after Undo: ${debug.statusLine}, ${steps} steps before`);
  t.check((await buttons()).map((b) => b[0]).join() === 'false,false', 'after Undo: both');
  await click('redo');
  await t.compareWithNative(page, 'C\nAD', 'the Redo button');
  t.check((await buttons())[1][0], 'Redo greyed once nothing is left to redo');
  for (let n = 0; n < steps; n++) await click('undo');
  await t.compareWithNative(page, '', 'the Undo button back to the start');
  debug = await t.debugOf(page);
  t.check(
      debug.statusLine.endsWith(`| redo ${steps}`) && !/undo/.test(debug.statusLine),
      `at the start with steps to redo: ${debug.statusLine}`);
  t.check((await buttons())[0][0], 'Undo greyed at the start again');
  const focused = await page.evaluate('document.activeElement.id === "screen"');
  t.check(focused, 'the buttons give the focus back, so keys go to the program');
  await page.close();
}

// A long session is kept a piece at a time: what a key writes to the
// browser's storage does not grow with the run. Resumed from the first
// format, it is kept again in pieces; a missing piece drops it.
export async function longSessionStorage(t) {
  const count = 6000;
  const live = 20;
  const keys = designKeys(t.sourceDir, count + live);
  const page = await t.openPage();
  await page.evaluate(`localStorage.setItem('smithcalc-session',
    ${JSON.stringify('smithcalc session 1\n' + keys.slice(0, count))})`);
  await t.reload(page);
  await t.compareWithNative(page, keys.slice(0, count), `a resumed session of ${count} keys`);
  const head = () => page.evaluate('localStorage.getItem("smithcalc-session")');
  t.check(
      (await head()) === `smithcalc session 2\nkeys ${count}\nundo 0\n`,
      `the resumed session is kept in pieces: ${JSON.stringify(await head())}`);
  const pieces = () => page.evaluate(`Object.keys(localStorage)
    .filter((k) => k.startsWith('smithcalc-session-')).length`);
  t.check((await pieces()) === Math.ceil(count / 1024), `${await pieces()} pieces`);

  let most = 0;
  for (const c of keys.slice(count)) {
    const before = (await t.debugOf(page)).keptBytes;
    await t.type(page, c === '\n' ? '\n' : c);
    most = Math.max(most, (await t.debugOf(page)).keptBytes - before);
  }
  t.check(most > 0 && most < 2000, `a key at the end of ${count} keys writes ${most} bytes`);
  await t.compareWithNative(page, keys, `${live} keys typed after the resumed session`);
  await t.reload(page);
  await t.type(page, '{Ctrl-Z}');
  await t.compareWithNative(page, keys + '{Undo}', 'the long session reloaded and undone');

  await page.evaluate('localStorage.removeItem("smithcalc-session-3")');
  await t.reload(page);
  const debug = await t.debugOf(page);
  t.check(
      debug.dropped === 'a part of it is missing' && !debug.resumed,
      `a session with a piece missing is dropped: ${debug.dropped}`);
  await t.compareWithNative(page, '', 'the menu after dropping a session with a piece missing');
  t.check(
      (await pieces()) === 0 && (await head()) === 'smithcalc session 2\nkeys 0\nundo 0\n',
      'every piece of it is gone; the new run is kept instead');
  await page.close();
}
