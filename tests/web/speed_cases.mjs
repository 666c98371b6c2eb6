// Figures printed at the end of the test, never judged here (speed goes to
// the benchmarks): a key to its frame, and an undo at the end of a long
// session.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

export async function keyToFrame(t) {
  const page = await t.openPage();
  await t.type(page, 'DxDxDxDxDxDxDxDxDxDx');
  t.timings.keyToFrameMs = median((await t.debugOf(page)).keyToFrameMs);
  await page.close();
}

// `count` keys of the design session of the memory check, repeated, its end
// by L left out: one character, one key.
export function designKeys(sourceDir, count) {
  const design =
      readFileSync(join(sourceDir, 'tests/memory/design_session.keys'), 'utf8').replace(/L$/, '');
  return design.repeat(Math.ceil(count / design.length)).slice(0, count);
}

// Ctrl+Z at the end of a 2000-key session, resumed from storage: the screen
// is the native host's after the same {Undo}.
export async function undoSpeed(t) {
  const keys = designKeys(t.sourceDir, 2000);
  const page = await t.openPage();
  await page.evaluate(`localStorage.setItem('smithcalc-session',
    ${JSON.stringify('smithcalc session 1\n' + keys)})`);
  await t.reload(page);
  const pictures = [];
  const frames = [];
  for (let i = 0; i < 5; i++) {
    await t.type(page, '{Ctrl-Z}');
    const debug = await t.debugOf(page);
    pictures.push(debug.keyToPictureMs[debug.keyToPictureMs.length - 1]);
    await t.waitFor(
        page, `smithcalcDebug.keyToFrameMs.length === ${debug.keyToPictureMs.length}`,
        'the frame after the undo');
    frames.push((await t.debugOf(page)).keyToFrameMs.pop());
    if (i === 0) await t.compareWithNative(page, keys + '{Undo}', 'undo at the end of 2000 keys');
    await t.type(page, '{Ctrl-Y}');
  }
  t.timings.undoPictureMs = median(pictures);
  t.timings.undoFrameMs = median(frames);
  await page.close();
}
