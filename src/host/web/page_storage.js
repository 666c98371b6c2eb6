// The browser's local storage, where the page keeps the session and the
// printer's paper so that a reload comes back to them. Storage can be
// missing or refused (private windows, full disks): the page then works as
// before, without resuming.
const pageStorage = (function() {
  'use strict';
  // The session in key notation after a line naming its format, and the
  // printer's lines, one character per byte.
  const sessionKey = 'smithcalc-session';
  const printerKey = 'smithcalc-printer';
  const sessionFormat = 'smithcalc session 1\n';

  function storage() {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;
    }
  }
  function keep(key, value) {
    try {
      const s = storage();
      if (s) s.setItem(key, value);
    } catch (e) {
      // Full or refused: the session is not kept, the run goes on.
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
      return s ? s.getItem(key) : null;
    } catch (e) {
      return null;
    }
  }

  // The stored session's keys; null when there is none, else an object with
  // the keys or, when it is of another format, the reason to drop it.
  function storedSession() {
    const text = recall(sessionKey);
    if (text === null) return null;
    if (typeof text !== 'string' || !text.startsWith(sessionFormat)) {
      return {dropped: 'not a session of this page'};
    }
    return {keys: text.slice(sessionFormat.length)};
  }

  function keepSession(keys) { keep(sessionKey, sessionFormat + keys); }
  function forgetSession() { forget(sessionKey); }

  // The paper printed so far, as bytes, or null.
  function storedPaper() {
    const text = recall(printerKey);
    if (typeof text !== 'string' || text === '') return null;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }

  function keepPrinted(bytes) {
    keep(printerKey, (recall(printerKey) || '') + String.fromCharCode.apply(null, bytes));
  }

  // A new run: nothing of the last one is kept.
  function forgetAll() {
    forget(sessionKey);
    forget(printerKey);
  }

  return {storedSession, keepSession, forgetSession, storedPaper, keepPrinted, forgetAll};
})();
