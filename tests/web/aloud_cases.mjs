// The screen read aloud, as a screen reader finds it: Chromium's
// accessibility tree holds the text screen's rows, and its live region
// what changed, against the native host's screen log; the focus goes from
// the screen to the toolbar and back by the keyboard alone.
import {press} from './presses.mjs';

// The accessibility tree of the tab: its nodes by id, and the node named
// `name` with the role `role`.
async function accessibilityTree(page) {
  await page.send('Accessibility.enable');
  const {nodes} = await page.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const find = (match) => nodes.find((node) => !node.ignored && match(node));
  return {byId, find};
}

// The lines of text under `node` that are not blank, in reading order.
function textsUnder(tree, node) {
  const texts = [];
  const walk = (at) => {
    if (!at) return;
    if (!at.ignored && at.role?.value === 'StaticText')
      texts.push(...(at.name?.value ?? '').split('\n').filter((line) => line.trim() !== ''));
    for (const id of at.childIds || []) walk(tree.byId.get(id));
  };
  walk(node);
  return texts;
}

const live = (node) =>
    (node.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite');

// What a screen reader reads of the page: the rows of the screen's text
// copy and the live region's text, each without blank rows.
async function heard(page) {
  const tree = await accessibilityTree(page);
  const copy =
      tree.find((node) => node.role?.value === 'region' && node.name?.value === 'Screen text');
  const region = tree.find(live);
  return {
    rows: copy ? textsUnder(tree, copy) : null,
    said: region ? textsUnder(tree, region) : null,
  };
}

// The last screen of the native host's log for `keys`, its blank rows out.
function nativeRows(t, keys) {
  const log = t.runNative(keys).log;
  const entries = log.split(/^--- screen \d+ \w+\n/m);
  return entries[entries.length - 1].split('\n').slice(0, 30);
}

const nonBlank = (rows) => rows.filter((row) => row.trim() !== '');

// The rows of the screen after `keys` that differ from those after
// `before`, as the live region should say them.
function changedRows(t, before, keys) {
  const old = nativeRows(t, before);
  return nonBlank(nativeRows(t, keys).filter((row, at) => row !== old[at]));
}

// Once the live region has spoken `count` times, and then nothing more
// for a while (it speaks once a burst of waits is over).
async function settled(t, page, count) {
  await t.waitFor(page, `smithcalcDebug.sayings >= ${count}`, `saying ${count}`);
  await new Promise((done) => setTimeout(done, 300));
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// At the first wait the menu's rows are there, and said once; after C
// the load-entry prompt, after Return the result table; the live region
// holds the changed rows only, and none of a character typed into a line,
// which the screen reader echoes itself.
export async function screenReadAloud(t) {
  const page = await t.openPage();
  await settled(t, page, 1);
  let now = await heard(page);
  const menu = nonBlank(nativeRows(t, ''));
  t.check(
      same(now.rows, menu) && menu.includes('    C. Give frequencies & impedances.'),
      `the menu's rows as text: ${JSON.stringify(now.rows)}`);
  t.check(same(now.said, menu), `the first wait says the whole menu: ${JSON.stringify(now.said)}`);

  let sayings = (await t.debugOf(page)).sayings;
  for (const [before, keys, what] of [
           ['', 'C', 'the load entry\'s prompt'], ['C', 'C\n', 'the demonstration set\'s table'],
           ['C\n', 'C\nA', 'the menu after the table'], ['C\nA', 'C\nAD', 'the section menu'],
           ['C\nAD', 'C\nADA', 'the value\'s prompt']]) {
    await t.type(page, keys.slice(before.length));
    await settled(t, page, ++sayings);
    now = await heard(page);
    const native = nonBlank(nativeRows(t, keys));
    t.check(same(now.rows, native), `${what}: the rows are ${JSON.stringify(now.rows)}`);
    const changed = changedRows(t, before, keys);
    t.check(
        changed.length > 0 && same(now.said, changed),
        `${what}: the live region says ${JSON.stringify(now.said)}, ` +
            `not the changed rows ${JSON.stringify(changed)}`);
  }
  // The value's prompt comes under the section menu, which is not said again.
  t.check(
      same(now.said, ['Choice (A-N) Add series capacitor', 'What is value (in pf) ?']),
      `the value's prompt alone: ${JSON.stringify(now.said)}`);

  // The digits typed are echoed by the screen reader: nothing is said,
  // though the copy follows; Backspace is said.
  await t.type(page, '12');
  await new Promise((done) => setTimeout(done, 300));
  let debug = await t.debugOf(page);
  now = await heard(page);
  t.check(debug.sayings === sayings, `typed digits said ${debug.sayings - sayings} times`);
  t.check(same(now.rows, nonBlank(nativeRows(t, 'C\nADA12'))), 'the copy holds the digits typed');
  await t.type(page, '{Backspace}');
  await settled(t, page, ++sayings);
  now = await heard(page);
  t.check(
      same(now.said, changedRows(t, 'C\nADA12', 'C\nADA12{Backspace}')),
      `Backspace says the line: ${JSON.stringify(now.said)}`);
  t.check(
      same(now.said, ['What is value (in pf) ? 1']),
      `the line said after Backspace: ${JSON.stringify(now.said)}`);
  await page.close();
}

// A burst of keys (held down, or faster than speech) and a reload that
// replays the session are each said once, at the last wait; a key that
// changes nothing says nothing.
export async function noAnnouncementStorm(t) {
  const page = await t.openPage();
  await settled(t, page, 1);
  // Eleven keys 30 ms apart, as auto-repeat brings them.
  await page.evaluate(`new Promise((done) => {
    const keys = ['c', 'Enter', 'a', 'd', 'a', '1', '0', '0', 'Enter', 'a', 'd'];
    const next = () => {
      const key = keys.shift();
      if (key === undefined) return done();
      window.dispatchEvent(new KeyboardEvent('keydown', {key, code: key === 'Enter' ? 'Enter' :
        /\\d/.test(key) ? 'Digit' + key : 'Key' + key.toUpperCase()}));
      setTimeout(next, 30);
    };
    next();
  })`);
  await settled(t, page, 2);
  let debug = await t.debugOf(page);
  t.check(debug.sayings === 2, `a burst of eleven keys is said ${debug.sayings - 1} times`);
  const keys = 'C\nADA100\nAD';
  t.check(
      same(debug.said.split('\n'), changedRows(t, '', keys)),
      `the burst says what changed over it: ${JSON.stringify(debug.said)}`);

  await t.reload(page);
  await settled(t, page, 1);
  debug = await t.debugOf(page);
  const now = await heard(page);
  const rows = nonBlank(nativeRows(t, keys));
  t.check(
      debug.resumed && debug.sayings === 1 && same(now.said, rows),
      `the session taken up is said once, whole (${debug.sayings} times): ` +
          JSON.stringify(now.said));

  // The section menu ignores a blank: the same menu again, nothing to say.
  await t.type(page, ' ');
  await settled(t, page, 1);
  debug = await t.debugOf(page);
  t.check(debug.sayings === 1, `a key that changes nothing is said (${debug.sayings - 1})`);
  await page.close();
}

// The chart, whose text screen holds only its caption, is said by its
// words before the caption: the points counted, those within the SWR
// circle, and the readout's figures, as the page's readout has them; its
// picture is the native host's. The key that ends the chart takes the
// words away.
export async function chartReadAloud(t) {
  const page = await t.openPage();
  // SWR 1, 1.8 and 5 against 50 ohm.
  const loads = 'C3\n7\n50\n0\n7.1\n90\n0\n7.2\n10\n0\nA';
  await t.type(page, loads);
  await settled(t, page, 1);
  let sayings = (await t.debugOf(page)).sayings;
  await t.type(page, 'F');
  await settled(t, page, ++sayings);
  await t.compareWithNative(page, loads + 'F', 'the chart');
  let now = await heard(page);
  const words = [
    'Smith chart at 50 ohm: 3 points joined in order, point 1 in blue.',
    'SWR circle 3: 2 of the 3 points inside it.',
    'Lowest SWR 1.00 at point 1, 7.000000 MHz, 50.00 +j0.00 ohm; highest 5.00 at point 3, ' +
        '7.200000 MHz.',
  ];
  const caption = nonBlank(nativeRows(t, loads + 'F'));
  const band = /^SWR 2 or less over (.+), ([\d.]+) kHz\.$/.exec(now.rows?.[words.length] ?? '');
  const readout = await t.text(page, 'readout');
  t.check(
      band && readout.includes(band[1]) && readout.includes(band[2] + ' kHz'),
      `the band's SWR 2 as the readout has it: ${now.rows?.[words.length]}`);
  const all = words.concat(band ? [band[0]] : [], caption);
  t.check(
      same(now.rows, all) && same(caption, [' SWR-circle 3']),
      `the chart's words, then its caption: ${JSON.stringify(now.rows)}`);
  t.check(
      same(now.said, words.concat(band ? [band[0]] : [], changedRows(t, loads, loads + 'F'))),
      `the chart is said by its words and its caption: ${JSON.stringify(now.said)}`);

  await t.type(page, 'x');
  await settled(t, page, ++sayings);
  now = await heard(page);
  t.check(
      same(now.rows, nonBlank(nativeRows(t, loads + 'Fx'))) &&
          !now.said.some((line) => line.startsWith('Smith chart')),
      `after the chart, the menu without its words: ${JSON.stringify(now.said)}`);
  await page.close();
}

// Keyboard only: the focus starts on the screen, which a screen reader
// names; Tab reaches the toolbar, Escape there comes back without a key
// typed, and so does a click on the screen; a button pressed from the
// keyboard keeps the focus.
export async function focusByKeyboard(t) {
  const page = await t.openPage();
  const focused = () => page.evaluate('document.activeElement.id');
  const tree = await accessibilityTree(page);
  const screen = tree.find((node) => node.name?.value === 'Calculator screen');
  const focusedProperty = (screen?.properties || []).find((p) => p.name === 'focused');
  t.check(
      screen?.role?.value === 'application' && focusedProperty?.value.value === true &&
          /Tab reaches the buttons/.test(screen?.description?.value),
      `the screen starts focused, an application named and described: ${JSON.stringify(screen)}`);

  const typed = async () => (await t.debugOf(page)).keys.length;
  const before = await typed();
  await press(page, {code: 'Tab', key: 'Tab'});
  t.check(
      (await focused()) === 'keys',
      `Tab reaches the first button that can be used, not ${await focused()}`);
  await press(page, {code: 'Escape', key: 'Escape'});
  t.check((await focused()) === 'screen', `Escape in the toolbar comes back: ${await focused()}`);
  await press(page, {code: 'Tab', key: 'Tab', mods: ['shift']});
  t.check((await focused()) === 'new-run', `Shift+Tab reaches the last button: ${await focused()}`);
  await press(page, {code: 'Tab', key: 'Tab'});
  t.check((await focused()) === 'screen', `Tab after the last button: ${await focused()}`);
  t.check((await typed()) === before, 'no key of these reaches the program');

  // A button pressed from the keyboard keeps the focus, until it can do
  // no more: then the screen has it.
  await t.type(page, 'C\n');
  await press(page, {code: 'Tab', key: 'Tab'});
  await press(page, {code: 'Tab', key: 'Tab'});
  t.check(
      (await focused()) === 'undo', `Tab reaches Undo once there is a step: ${await focused()}`);
  for (const left of [1, 0]) {
    const waits = (await t.debugOf(page)).waits;
    await press(page, {code: 'Enter', key: 'Enter', text: '\r'});
    await t.waitAfter(page, waits, 'Undo from the keyboard');
    const steps = (await t.debugOf(page)).undoSteps;
    const want = left ? 'undo' : 'screen';
    t.check(
        steps === left && (await focused()) === want,
        `Enter on Undo: ${steps} steps left, the focus on ${await focused()}, not ${want}`);
  }
  await press(page, {code: 'Tab', key: 'Tab'});
  await t.click(page, 'canvas');
  t.check((await focused()) === 'screen', `a click on the screen comes back: ${await focused()}`);

  // The key pad's buttons are spoken by their names, not their signs.
  await t.click(page, 'keys');
  await t.waitFor(page, 'smithcalcDebug.keypad', 'the key pad');
  t.check(
      (await focused()) === 'screen', `the Keys button gives the focus back: ${await focused()}`);
  const pad = await accessibilityTree(page);
  const group = pad.find((node) => node.role?.value === 'group' && node.name?.value === 'Keys');
  const names = (group?.childIds || [])
                    .map((id) => pad.byId.get(id))
                    .filter((node) => node?.role?.value === 'button')
                    .map((node) => node.name?.value);
  const spoken =
      ['Return', 'Undo', 'Redo', 'Escape', 'Backspace', 'Decimal point', 'Minus', 'Up', 'A', '7'];
  t.check(
      spoken.every((name) => names.includes(name)) &&
          !names.some((name) => /[\u2190-\u2193\u232b]/.test(name)),
      `the key pad's buttons are named ${JSON.stringify(names)}`);
  await page.close();
}

// The match finder's panel, opened with the focus on the screen, says the
// proposal chosen as Up and Down choose it, whole; it gives the focus back
// to the screen however it closes: Esc, its Close button, Esc from one of
// its fields, and Apply, which types the proposal; closing types nothing.
export async function finderGivesFocusBack(t) {
  const page = await t.openPage();
  const focused = () => page.evaluate('document.activeElement.id');
  const loads = 'C1\n7.1\n20\n-30\nA';
  await t.type(page, loads);
  const f2 = () => press(page, {code: 'F2', key: 'F2'});
  const escape = () => press(page, {code: 'Escape', key: 'Escape'});

  await f2();
  await t.waitFor(page, 'smithcalcDebug.matchOpen', 'the panel');
  const count = (await t.debugOf(page)).matches;
  for (const [chosen, key] of [[1, null], [2, 'ArrowDown']]) {
    if (key) await press(page, {code: key, key});
    const item = await page.evaluate(
        `document.querySelectorAll('#match-list li')[${chosen - 1}].textContent`);
    const parts = item.replace(/^SWR [^:]*: /, '');
    const tree = await accessibilityTree(page);
    const regions = [...tree.byId.values()]
                        .filter((node) => !node.ignored && live(node))
                        .map((node) => textsUnder(tree, node));
    t.check(
        regions.some(
            (lines) => new RegExp(`^${chosen} of ${count}, .*: `).test(lines[0] ?? '') &&
                lines[0].endsWith(parts)),
        `proposal ${chosen} said whole (${parts}): ${JSON.stringify(regions)}`);
  }
  await escape();
  for (const [what, open, close] of [
           ['F2, then Esc', f2, escape],
           [
             'Find a match, then Close', () => t.click(page, 'find-match'),
                                         () => t.click(page, 'match-close')
           ],
           [
             'Esc in the coil\'s Q', f2,
             async () => {
               await t.click(page, 'match-coil-q');
               t.check((await focused()) === 'match-coil-q', 'the coil\'s Q has the focus');
               await escape();
             }
           ]]) {
    await open();
    await t.waitFor(page, 'smithcalcDebug.matchOpen', `the panel (${what})`);
    await close();
    const debug = await t.debugOf(page);
    t.check(
        !debug.matchOpen && (await focused()) === 'screen',
        `${what}: the panel ${debug.matchOpen ? 'open' : 'closed'}, the focus on ` +
            `"${await focused()}", not the screen`);
  }
  await t.compareWithNative(page, loads, 'the panel closed types nothing');
  await f2();
  await t.waitFor(page, 'smithcalcDebug.matchOpen', 'the panel for Apply');
  const waits = (await t.debugOf(page)).waits;
  await press(page, {code: 'Enter', key: 'Enter', text: '\r'});
  await t.waitAfter(page, waits, 'Apply');
  t.check((await focused()) === 'screen', `Apply: the focus on "${await focused()}"`);
  await t.compareWithNative(page, loads + '{Match 1}', 'Apply from the keyboard');
  await page.close();
}
