// The screen read aloud. Beside the canvas the page keeps a copy of the
// text screen for screen readers, one line a row as the screen log has
// them, and says what changed since it last spoke through a polite live
// region: the new or changed rows in reading order, never the whole screen
// again.
const pageAloud = (function() {
  'use strict';
  const copy = document.getElementById('screen-text');
  const said = document.getElementById('screen-said');
  // Waits that come faster than this (a key held down) are said once, when
  // they stop: a screen reader would queue every one of them.
  const settleMs = 100;
  let shown = '';  // the text at the last wait
  let heard = [];  // the rows as they were when last said
  let timer = null;

  function say() {
    timer = null;
    const rows = shown.split('\n');
    const changed = rows.filter((row, at) => row !== heard[at] && row.trim());
    heard = rows;
    if (changed.length === 0) return;
    said.textContent = pageDebug.said = changed.join('\n');
    pageDebug.sayings++;
  }

  // The text screen at a wait: `text` is its rows, each ended by a newline;
  // `echoed`, all that changed is the character just typed into a line,
  // which the screen reader spoke as it was typed. The same screen again
  // (a run taken on from where it waited) has nothing to say.
  function show(text, echoed) {
    if (text === shown) return;
    copy.textContent = shown = text;
    if (echoed && timer === null) {
      heard = text.split('\n');
    } else {
      clearTimeout(timer);
      timer = setTimeout(say, settleMs);
    }
  }

  return {show};
})();
