// The keys: the break, and every key of the shared table with each
// modifier, which must give the table's BIOS code.
import {press} from './presses.mjs';

// Leave these to the browser; those that would close the tab, and Tab,
// which takes the focus off the screen (aloud_cases.mjs follows it), are
// checked by the native tests of the translation only.
const browserKeys = new Set([
  ' Tab', 'shift Tab', 'ctrl KeyR', 'ctrl KeyW', 'ctrl KeyT', 'ctrl KeyN', 'ctrl KeyQ', 'ctrl KeyL',
  'ctrl KeyI', 'ctrl KeyJ', 'ctrl Tab', 'ctrl PageUp', 'ctrl PageDown', ' F5', 'shift F5',
  'ctrl F5', 'alt F4', 'alt ArrowLeft', 'alt ArrowRight'
]);
const dangerous = new Set([
  ' Tab', 'shift Tab', 'ctrl KeyW', 'ctrl KeyT', 'ctrl KeyN', 'ctrl KeyQ', 'alt F4', 'ctrl KeyR',
  ' F5', 'shift F5', 'ctrl F5', 'alt ArrowLeft', 'alt ArrowRight', 'ctrl KeyL'
]);

// Keys outside the table: a few characters, the keypad, and keys no one uses.
const others = [
  [{code: 'Digit7', key: '7', text: '7'}, {ch: 55, scan: 0}],
  [{code: 'Space', key: ' ', text: ' '}, {ch: 32, scan: 0}],
  [{code: 'Digit7', key: '/', text: '/', mods: ['shift']}, {ch: 47, scan: 0}],
  [{code: 'Quote', key: 'é', text: 'é'}, {ch: 130, scan: 0}],
  [{code: 'KeyE', key: '€', text: '€'}, null],
  [{code: 'Numpad7', key: 'Home'}, {ch: 0, scan: 71}],
  [{code: 'Numpad7', key: '7', text: '7'}, {ch: 55, scan: 0}],
  [{code: 'NumpadEnter', key: 'Enter', text: '\r'}, {ch: 13, scan: 0}],
  [{code: 'ShiftLeft', key: 'Shift', mods: ['shift']}, null],
  [{code: 'CapsLock', key: 'CapsLock'}, null],
  [{code: 'ContextMenu', key: 'ContextMenu'}, null],
  [{code: 'Digit1', key: '1', mods: ['ctrl']}, null],
];

// Every key the page answers once the run is over, with what it must give.
function keyCases(keyTable) {
  const cases = [];
  for (const row of keyTable) {
    for (const modifier of ['', 'shift', 'ctrl', 'alt']) {
      const id = `${modifier} ${row.code}`;
      if (dangerous.has(id)) continue;
      const letter = /^Key[A-Z]$/.test(row.code);
      let key = row.code;
      if (letter) key = modifier === 'shift' ? row.name : row.name.toLowerCase();
      const text = letter && (modifier === '' || modifier === 'shift') ? key : undefined;
      cases.push([
        {code: row.code, key, text, mods: modifier ? [modifier] : []},
        browserKeys.has(id) ? null : row[modifier || 'plain']
      ]);
    }
  }
  return cases.concat(others);
}

// Ctrl-C: the break, as in the native host, ends the run; then every key
// must give its code, and none goes to the program.
export async function breakAndKeyTable(t) {
  const page = await t.openPage();
  await t.type(page, 'DA{Ctrl-C}');
  const native = await t.compareWithNative(page, 'DA{Ctrl-C}', 'the break in a typed line');
  let debug = await t.debugOf(page);
  t.check(
      debug.ended && debug.status === native.status,
      `Ctrl-C ends the run with status ${debug.status} (native ${native.status})`);
  t.check(/Reload the page/.test(await t.text(page, 'notice')), 'the page says how to start again');

  const wrong = [];
  for (const [k, want] of keyCases(t.keyTable)) {
    const count = (await t.debugOf(page)).keys.length;
    await press(page, k);
    debug = await t.debugOf(page);
    const got = debug.keys.length > count ? debug.keys[debug.keys.length - 1] : null;
    if (JSON.stringify(got) !== JSON.stringify(want)) {
      wrong.push(
          `${k.mods || ''} ${k.code}: ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
    }
  }
  const names = ['Enter', 'Esc', 'Tab', 'Backspace', 'Home', 'Del', 'F1', 'F12', 'A', 'Z'];
  t.check(
      names.every((n) => t.keyTable.some((r) => r.name === n)),
      `the key table read from its source lacks some of ${names.join(' ')}`);
  t.check(wrong.length === 0, `keys give the wrong codes:\n  ${wrong.join('\n  ')}`);
  await t.compareWithNative(page, 'DA{Ctrl-C}', 'the screen after every key of the table');
  await page.close();
}
