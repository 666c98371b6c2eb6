// The screen read aloud. Beside the canvas the page keeps a copy of the
// text screen for screen readers, one line a row as the screen log has
// them, and says what changed since it last spoke through a polite live
// region: the new or changed rows in reading order, never the whole screen
// again. The Smith chart, a picture with a caption, is said by its words
// (the program's chart_words), before the rows in the copy and in what is
// said. The focus starts on the screen (an application, so that a screen
// reader hands the calculator its keys); Tab reaches the toolbar, and
// Escape there or a click on the screen comes back.
const pageAloud = (function() {
  'use strict';
  const screen = pageScreen.box;
  const copy = document.getElementById('screen-text');
  const said = document.getElementById('screen-said');
  const bar = document.getElementById('bar');
  // Waits that come faster than this (a key held down) are said once, when
  // they stop: a screen reader would queue every one of them.
  const settleMs = 100;
  let shown = '';       // the text at the last wait
  let chartShown = '';  // the words of the chart on the screen then, if there is one
  let heard = [];       // the rows as they were when last said
  let timer = null;

  function say() {
    timer = null;
    const rows = shown.split('\n');
    const changed = rows.filter((row, at) => row !== heard[at] && row.trim());
    heard = rows;
    const lines = chartShown.split('\n').filter((line) => line).concat(changed);
    if (lines.length === 0) return;
    said.textContent = pageDebug.said = lines.join('\n');
    pageDebug.sayings++;
  }

  // The text screen at a wait: `text` is its rows, each ended by a newline;
  // `echoed`, all that changed is the character just typed into a line,
  // which the screen reader spoke as it was typed; `chart`, the chart's
  // words, a line each, when it is on the screen. The same screen again (a
  // run taken on from where it waited) has nothing to say.
  function show(text, echoed, chart) {
    if (text === shown && chart === chartShown) return;
    shown = text;
    chartShown = chart;
    copy.textContent = chart + text;
    if (echoed && timer === null) {
      heard = text.split('\n');
    } else {
      clearTimeout(timer);
      timer = setTimeout(say, settleMs);
    }
  }

  function toScreen() { screen.focus({preventScroll: true}); }

  // The toolbar's controls that take the focus now, in their order.
  function controls() {
    return Array.from(bar.querySelectorAll('button, input'))
        .filter((control) => !control.disabled && control.offsetParent !== null);
  }

  // Tab and Shift+Tab from the screen: the toolbar's first or last control.
  // Within the toolbar the browser's own order holds, and Tab after its
  // last control is the screen again.
  screen.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
    const all = controls();
    if (all.length === 0) return;
    event.preventDefault();
    all[event.shiftKey ? all.length - 1 : 0].focus();
  });
  bar.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    toScreen();
  });
  toScreen();
  return {show, toScreen};
})();
