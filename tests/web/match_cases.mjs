// The match finder's panel: "Find a match" at the main menu lists the
// program's proposals; Down and Apply type the second, which the page then
// shows as the native host shows {Match 2}; one Undo takes it all back.
// F2 opens the panel too, and Esc closes it with the program untouched.
import {press} from './presses.mjs';

export async function findAMatch(t) {
  const page = await t.openPage();
  const loads = 'C1\n7.1\n20\n-30\nA';
  await t.type(page, loads);
  await t.click(page, 'find-match');
  await t.waitFor(page, 'smithcalcDebug.matchOpen', 'the panel after Find a match');
  let debug = await t.debugOf(page);
  t.check(debug.matches > 1, `proposals listed: ${debug.matches}`);
  const listed = await page.evaluate(`document.getElementById('match-list').children.length`);
  t.check(listed === debug.matches, `${listed} rows for ${debug.matches} proposals`);
  const curve = await page.evaluate(`document.querySelector('#match-curve polyline') !== null`);
  t.check(curve, 'the chosen proposal has its SWR curve');
  await press(page, {code: 'ArrowDown', key: 'ArrowDown'});
  const waits = debug.waits;
  await t.click(page, 'match-apply');
  await t.waitAfter(page, waits, 'Apply');
  await t.compareWithNative(page, loads + '{Match 2}', 'Apply of the second proposal');
  debug = await t.debugOf(page);
  t.check(!debug.matchOpen, 'Apply closes the panel');
  const steps = debug.undoSteps;
  const before = debug.waits;
  await t.click(page, 'undo');
  await t.waitAfter(page, before, 'the Undo button');
  await t.compareWithNative(page, loads, 'one Undo after Apply');
  t.check((await t.debugOf(page)).undoSteps === steps - 1, 'the proposal was one step');

  await press(page, {code: 'F2', key: 'F2'});
  await t.waitFor(page, 'smithcalcDebug.matchOpen', 'the panel after F2');
  await press(page, {code: 'Escape', key: 'Escape'});
  debug = await t.debugOf(page);
  t.check(!debug.matchOpen, 'Esc closes the panel');
  await t.compareWithNative(page, loads, 'F2 and Esc leave the program as it was');
  await page.close();
}
