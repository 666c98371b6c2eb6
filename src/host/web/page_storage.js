// The browser's local storage, where the page keeps the session (its items
// are the program's: stored_session.h) and the printer's paper, so that a
// reload comes back to them. Storage can be missing or refused (private
// windows, full disks): the page then works as before, without resuming.
const pageStorage = (function() {
  'use strict';
  // Every item of the page's begins so.
  const prefix = 'smithcalc-';
  // The paper in items of at most paperChunk characters, one a byte; a
  // line printed rewrites only the last. The first is named as the whole
  // paper was by earlier pages.
  const paperKey = 'smithcalc-printer';
  const paperChunk = 65536;
  let paperItems = 0;
  let lastPaper = '';
  let paperKept = true;

  function storage() {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;
    }
  }
  // False when the item could not be kept.
  function keep(key, value) {
    try {
      const s = storage();
      if (!s) return false;
      s.setItem(key, value);
      return true;
    } catch (e) {
      return false;
    }
  }
  function forget(key) {
    try {
      const s = storage();
      if (s) s.removeItem(key);
    } catch (e) {
      // Nothing kept, nothing to forget.
    }
  }
  function recall(key) {
    try {
      const s = storage();
      const value = s ? s.getItem(key) : null;
      return typeof value === 'string' ? value : null;
    } catch (e) {
      return null;
    }
  }

  const paperName = (n) => n === 0 ? paperKey : paperKey + '-' + n;

  // The paper printed so far, as bytes, or null.
  function storedPaper() {
    let text = '';
    for (let n = 0;; n++) {
      const part = recall(paperName(n));
      if (part === null) break;
      text += part;
      lastPaper = part;
      paperItems = n + 1;
    }
    if (text === '') return null;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }

  // False once the paper could not be kept (it stays in the page).
  function keepPrinted(bytes) {
    if (!paperKept) return false;
    for (let at = 0; at < bytes.length;) {
      if (paperItems === 0 || lastPaper.length >= paperChunk) {
        paperItems++;
        lastPaper = '';
      }
      const room = Math.min(paperChunk - lastPaper.length, bytes.length - at);
      lastPaper += String.fromCharCode.apply(null, bytes.subarray(at, at + room));
      at += room;
      if (!keep(paperName(paperItems - 1), lastPaper)) {
        for (let n = 0; n < paperItems; n++) forget(paperName(n));
        paperKept = false;
        return false;
      }
    }
    return true;
  }

  // What outlives a run: the number of the last design saved, so that the
  // next run's downloads do not take the names of the last run's, and
  // whether the user wants the key pad.
  const lasting = ['smithcalc-design-number', 'smithcalc-keypad'];

  // A new run: nothing of the last one is kept.
  function forgetAll() {
    const s = storage();
    if (!s) return;
    try {
      const names = [];
      for (let i = 0; i < s.length; i++) {
        const name = s.key(i);
        if (name !== null && name.startsWith(prefix) && !lasting.includes(name)) names.push(name);
      }
      names.forEach(forget);
    } catch (e) {
      // Nothing kept, nothing to forget.
    }
  }

  return {recall, keep, forget, storedPaper, keepPrinted, forgetAll};
})();
