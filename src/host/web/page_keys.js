// The keys: each keydown goes to the program, which says whether it is one
// of its keys (the browser keeps the rest) and, when it is, runs on with it
// until it waits again.
const pageKeys = (function() {
  'use strict';
  let started = false;
  let keyTime = null;
  // Print Screen belongs to the page, as in the window: set by page.js.
  let printScreen = () => {};

  // The program waits for input; each key typed runs it on.
  function waits() {
    pageDebug.waits++;
    pageDebug.waiting = true;
  }

  function modifiers(event) {
    const c = pageConstants;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return (event.shiftKey ? c.modifierShift : 0) | (event.ctrlKey ? c.modifierCtrl : 0) |
        (event.altKey ? c.modifierAlt : 0) | (altGraph ? c.modifierAltGraph : 0) |
        (event.metaKey ? c.modifierMeta : 0);
  }

  function onKeyDown(event) {
    if (event.isComposing) return;
    if (event.code === 'PrintScreen') {
      // The picture is saved and the program never sees it.
      event.preventDefault();
      if (!event.repeat) printScreen();
      return;
    }
    // What is typed into the page's own form or its toolbar is theirs.
    if (!started || (event.target.closest && event.target.closest('form, #bar'))) return;
    keyboardUsed();
    if (send(event.code, event.key, modifiers(event))) event.preventDefault();
  }

  // A key as the keyboard gives it (its DOM code and key, the modifier
  // bits), to the program: false when it is none of the program's, for
  // the browser to keep.
  function send(code, key, modifierBits) {
    if (!started) return false;
    const c = pageConstants;
    const characters = Array.from(key);
    const character = characters.length === 1 ? characters[0].codePointAt(0) : 0;
    stringToUTF8(code, _smithcalc_web_key_text(0), c.keyTextBytes);
    stringToUTF8(key, _smithcalc_web_key_text(1), c.keyTextBytes);
    const answer = _smithcalc_web_key(character, modifierBits);
    if (!answer) {
      pageDebug.left++;
      return false;
    }
    pageDebug.keys.push(
        {ch: answer & c.answerFieldMask, scan: (answer >> c.answerScanShift) & c.answerFieldMask});
    if (pageDebug.ended) return false;
    keyTime = performance.now();
    // Sound can start now, and the key's bell is heard.
    pageBell.start();
    _smithcalc_web_type();
    return true;
  }

  // The first key of a real keyboard: the page's own keys make way.
  let onKeyboard = () => {};
  function keyboardUsed() {
    if (pageDebug.keyboardUsed) return;
    pageDebug.keyboardUsed = true;
    onKeyboard();
  }

  // The picture of the key just typed is in the canvas: its times.
  function presented() {
    if (keyTime === null) return;
    const typed = keyTime;
    keyTime = null;
    pageDebug.keyToPictureMs.push(performance.now() - typed);
    requestAnimationFrame(() => {
      pageDebug.keyToFrameMs.push(performance.now() - typed);
    });
  }

  window.addEventListener('keydown', onKeyDown);
  return {
    waits,
    presented,
    start: () => {
      started = true;
    },
    started: () => started,
    send,
    onPrintScreen: (action) => {
      printScreen = action;
    },
    onKeyboard: (action) => {
      onKeyboard = action;
    },
  };
})();
