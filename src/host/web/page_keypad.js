// The key pad: on a phone or a tablet, the keys the calculator's screens
// ask for, as buttons under or beside the screen. Each tap is the key a
// keyboard gives, through the same path (pageKeys.send), so a tap is one
// key and one step of undo. Shown where the device has touch and no
// keyboard has been used; Hide keys and the bar's Keys button put it away
// and back, and the choice is kept.
const pageKeypad = (function() {
  'use strict';
  const pad = document.getElementById('keypad');
  const toggle = document.getElementById('keys');
  const shift = pageConstants.modifierShift;
  const ctrl = pageConstants.modifierCtrl;
  const hiddenItem = 'smithcalc-keypad';
  let layoutChanged = () => {};

  // [label, what a screen reader says, DOM code, DOM key, modifiers]
  const keys = [];
  for (const letter of 'ABCDEFGHIJKL') keys.push([letter, letter, 'Key' + letter, letter, shift]);
  for (const digit of '7894561230') keys.push([digit, digit, 'Digit' + digit, digit, 0]);
  keys.push(
      ['.', 'Decimal point', 'Period', '.', 0], ['-', 'Minus', 'Minus', '-', 0],
      ['\u232b', 'Backspace', 'Backspace', 'Backspace', 0],
      ['Return', 'Return', 'Enter', 'Enter', 0], ['Esc', 'Escape', 'Escape', 'Escape', 0],
      ['\u2191', 'Up', 'ArrowUp', 'ArrowUp', 0], ['\u2193', 'Down', 'ArrowDown', 'ArrowDown', 0],
      ['\u2190', 'Left', 'ArrowLeft', 'ArrowLeft', 0],
      ['\u2192', 'Right', 'ArrowRight', 'ArrowRight', 0],
      // Ctrl+Z and Ctrl+Y, as the keyboard's undo and redo.
      ['Undo', 'Undo', 'KeyZ', 'z', ctrl], ['Redo', 'Redo', 'KeyY', 'y', ctrl]);

  // Destructuring is avoided: emscripten's JavaScript optimiser loses it.
  keys.forEach((k) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = k[0];
    button.setAttribute('aria-label', k[1]);
    button.dataset.code = k[2];
    if (k[0].length > 1) button.className = 'wide';
    button.addEventListener('click', () => pageKeys.send(k[2], k[3], k[4]));
    pad.appendChild(button);
  });
  const hide = document.createElement('button');
  hide.type = 'button';
  hide.textContent = 'Hide keys';
  hide.setAttribute('aria-label', 'Hide the key pad');
  hide.className = 'wide';
  hide.addEventListener('click', () => show(false, true));
  pad.appendChild(hide);
  // A tap keeps no focus and starts no text selection or double-tap zoom.
  pad.addEventListener('pointerdown', (event) => event.preventDefault());

  function touch() {
    return navigator.maxTouchPoints > 0 ||
        (window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  }

  function show(shown, chosen) {
    pad.hidden = !shown;
    pageDebug.keypad = shown;
    toggle.setAttribute('aria-pressed', shown ? 'true' : 'false');
    if (chosen) pageStorage.keep(hiddenItem, shown ? 'shown' : 'hidden');
    layoutChanged();
  }

  toggle.addEventListener('click', () => {
    pageAloud.toScreen();
    show(pad.hidden, true);
  });
  // A keyboard came: its keys are there, the pad makes room, unless the
  // user asked for it.
  pageKeys.onKeyboard(() => {
    if (pageStorage.recall(hiddenItem) !== 'shown') show(false, false);
  });
  const chosen = pageStorage.recall(hiddenItem);
  show(chosen === 'shown' || (chosen !== 'hidden' && touch()), false);

  return {
    shown: () => !pad.hidden,
    element: pad,
    onLayout: (action) => {
      layoutChanged = action;
    },
  };
})();
