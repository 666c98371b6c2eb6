// Key presses for the page, as the DevTools protocol sends them: from the
// key notation of key scripts, and from the shared key table read from its
// source.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

// The shared key table: each row's DOM code and what the BIOS reports
// plain, with Shift, with Ctrl and with Alt.
export function readKeyTable(sourceDir) {
  const text = readFileSync(join(sourceDir, 'src/host/keys/key_table.h'), 'utf8');
  const code = String.raw`key_codes::(chr|ext)\(([^)]*)\)`;
  const row = new RegExp(
      String.raw`\{"(\w+)",\s*\d+,\s*"(\w+)",\s*` +
          [code, code, code, code].join(String.raw`,\s*`) + String.raw`\}`,
      'g');
  const value = (kind, argument) => {
    const n = argument.startsWith('\'') ? argument.charCodeAt(1) : Number(argument);
    return kind === 'chr' ? {ch: n, scan: 0} : {ch: 0, scan: n};
  };
  const rows = [];
  for (const m of text.matchAll(row)) {
    rows.push({
      name: m[1],
      code: m[2],
      plain: value(m[3], m[4]),
      shift: value(m[5], m[6]),
      ctrl: value(m[7], m[8]),
      alt: value(m[9], m[10]),
    });
  }
  return rows;
}

// Windows virtual-key codes, which the browser's own shortcuts go by.
const namedVirtualKeys = {
  Enter: 13,
  Escape: 27,
  Tab: 9,
  Backspace: 8,
  Space: 32,
  ArrowLeft: 37,
  ArrowUp: 38,
  ArrowRight: 39,
  ArrowDown: 40,
  Home: 36,
  End: 35,
  PageUp: 33,
  PageDown: 34,
  Insert: 45,
  Delete: 46,
  PrintScreen: 44,
  Period: 190,
  Minus: 189,
  NumpadEnter: 13,
  Comma: 188
};

function virtualKey(code) {
  if (code in namedVirtualKeys) return namedVirtualKeys[code];
  if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
  if (/^Digit\d$/.test(code)) return code.charCodeAt(5);
  if (/^Numpad\d$/.test(code)) return 96 + Number(code[6]);
  if (/^F\d+$/.test(code)) return 111 + Number(code.slice(1));
  return 0;
}

const modifierBits = {
  alt: 1,
  ctrl: 2,
  meta: 4,
  shift: 8
};

// One press: {code, key, text?, mods: ['ctrl', ...]}.
export async function press(page, k) {
  const modifiers = (k.mods || []).reduce((bits, m) => bits | modifierBits[m], 0);
  const common = {code: k.code, key: k.key, modifiers, windowsVirtualKeyCode: virtualKey(k.code)};
  await page.send(
      'Input.dispatchKeyEvent',
      k.text ? {type: 'keyDown', text: k.text, unmodifiedText: k.text, ...common} :
               {type: 'rawKeyDown', ...common});
  await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...common});
}

const punctuation = {
  ' ': 'Space',
  '.': 'Period',
  '-': 'Minus',
  ',': 'Comma'
};

function characterPress(c) {
  if (c === '\n') return {code: 'Enter', key: 'Enter', text: '\r'};
  let code = punctuation[c] || '';
  if (/[a-z]/i.test(c)) code = 'Key' + c.toUpperCase();
  if (/\d/.test(c)) code = 'Digit' + c;
  return {code, key: c, text: c, mods: /[A-Z]/.test(c) ? ['shift'] : []};
}

// The key notation's characters, newlines and {Name} keys of the table.
export function pressesOf(keys, keyTable) {
  const presses = [];
  for (let i = 0; i < keys.length; i++) {
    if (keys[i] !== '{') {
      presses.push(characterPress(keys[i]));
      continue;
    }
    const end = keys.indexOf('}', i);
    const name = keys.slice(i + 1, end);
    i = end;
    const modified = /^(Ctrl|Alt)-([A-Z])$/.exec(name);
    if (modified) {
      const letter = modified[2].toLowerCase();
      presses.push({code: 'Key' + modified[2], key: letter, mods: [modified[1].toLowerCase()]});
      continue;
    }
    const row = keyTable.find((r) => r.name === name);
    presses.push({code: row.code, key: row.code === 'Escape' ? 'Escape' : row.code});
  }
  return presses;
}
