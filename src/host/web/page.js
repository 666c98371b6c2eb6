// The page around the program: the bar of buttons, the notice and the
// status line, and the functions library.js calls, each handed to the
// page's file for its job (page_screen.js, page_keys.js, page_keypad.js,
// page_aloud.js, page_bell.js, page_storage.js, page_downloads.js, page_plot.js,
// page_readout.js, page_measurement.js).
// Runs before the program starts. The runtime's Module is the page's to
// give (index.html gives none).
Module = {};
Module.smithcalcPage = (function() {
  'use strict';
  const bar = document.getElementById('bar');
  const notice = document.getElementById('notice');
  const statusLine = document.getElementById('status');
  const undoButton = document.getElementById('undo');
  const redoButton = document.getElementById('redo');
  let paperRefused = false;

  function tell(text) {
    notice.textContent = text;
    if (text) console.info('smithcalc: ' + text);
  }

  // The screen as large as the window allows beside what the page shows
  // with it: the key pad beside it in a landscape window, under it in a
  // portrait one. The panels over the screen stand under the bar, which
  // wraps to more rows on a narrow window or with a long notice.
  const main = document.getElementById('main');
  const side = document.getElementById('side');
  function layout() {
    document.documentElement.style.setProperty('--bar-height', bar.offsetHeight + 'px');
    const keypad = pageKeypad.shown();
    const beside = keypad && window.innerWidth > window.innerHeight;
    main.classList.toggle('beside', beside);
    side.style.width = !keypad ? '' :
        beside ? Math.min(420, Math.max(240, Math.round(window.innerWidth * 0.38))) + 'px' :
                 Math.min(window.innerWidth, 520) + 'px';
    const under = keypad && !beside ? pageKeypad.element.offsetHeight : 0;
    pageScreen.layout(
        bar.offsetHeight + statusLine.offsetHeight + under, beside ? side.offsetWidth : 0);
  }

  function present(rgba, changed, cursorVisible, cursorColumn, cursorRow) {
    pageScreen.present(rgba, changed, cursorVisible, cursorColumn, cursorRow);
    pageKeys.presented();
  }

  function print(bytes) {
    pageDownloads.print(bytes);
    if (!pageStorage.keepPrinted(bytes) && !paperRefused) {
      paperRefused = true;
      tell(
          'This browser\'s storage refused the printer text: Save printer text still has ' +
          'it, but a reload will not.');
    }
  }

  // After End the page stays at the stop notice until an undo takes it back.
  const endNotice = 'The run has ended: Undo (Ctrl+Z) goes back to where it was; New run ' +
      'starts afresh.';

  // A button that can do no more gives its focus to the screen: the focus
  // would be lost.
  function enable(button, enabled) {
    const focused = document.activeElement === button;
    button.disabled = !enabled;
    if (focused && !enabled) pageAloud.toScreen();
  }

  function status(line, undoSteps, redoSteps, ended) {
    pageDebug.statusLine = line;
    pageDebug.undoSteps = undoSteps;
    pageDebug.redoSteps = redoSteps;
    statusLine.textContent = line;
    enable(undoButton, undoSteps !== 0);
    enable(redoButton, redoSteps !== 0);
    if (ended !== pageDebug.atEnd) {
      pageDebug.atEnd = ended;
      if (ended) {
        tell(endNotice);
      } else if (notice.textContent === endNotice) {
        tell('');
      }
    }
  }

  function dropped(reason) {
    pageDebug.dropped = reason;
    tell(
        'The stored session could not be replayed and was dropped (' + reason +
        '); this is a new run.');
  }

  function notKept() {
    pageDebug.notKept = true;
    tell('This browser\'s storage refused the session: a reload will start a new run.');
  }

  // The run is over (the break): keys are answered but go nowhere.
  function ended(status) {
    pageDebug.ended = true;
    pageDebug.status = status;
    pageDebug.waiting = false;
    pageScreen.hideCursor();
    enable(undoButton, false);
    enable(redoButton, false);
    tell('The run has ended. Reload the page to start again.');
  }

  function newRun() {
    pageStorage.forgetAll();
    location.reload();
  }

  // The Undo and Redo buttons, typed as Ctrl+Z and Ctrl+Y are.
  function step(redo) {
    if (pageKeys.started()) _smithcalc_web_step(redo ? 1 : 0);
  }

  // A button clicked gives the focus back to the screen, so that Enter and
  // Space go to the program; one pressed from the keyboard keeps it.
  function button(id, action) {
    document.getElementById(id).addEventListener('click', (event) => {
      if (event.detail > 0) pageAloud.toScreen();
      action();
    });
  }

  const paper = pageStorage.storedPaper();
  if (paper) pageDownloads.print(paper);
  pageKeys.onPrintScreen(pageDownloads.savePicture);
  window.addEventListener('resize', layout);
  // The bar's rows change with its notice too.
  let barHeight = bar.offsetHeight;
  new ResizeObserver(() => {
    if (bar.offsetHeight === barHeight) return;
    barHeight = bar.offsetHeight;
    layout();
  }).observe(bar);
  pageKeypad.onLayout(layout);
  // A scroll bar may come or go with the plot.
  document.getElementById('plot').addEventListener('load', layout);
  button('save-picture', pageDownloads.savePicture);
  button('save-printer', pageDownloads.savePrinter);
  button('load-measurement', pageMeasurement.choose);
  button('save-design', () => {
    if (pageKeys.started()) _smithcalc_web_save();
  });
  button('new-run', newRun);
  button('undo', () => step(false));
  button('redo', () => step(true));
  pageMeasurement.listen(tell);
  layout();

  // The module's loading failed (the promise the runtime made is
  // rejected), or the program stopped in a call (an abort is thrown).
  const failed = (what) => {
    notice.textContent = location.protocol === 'file:' ?
        'Browsers load the program only from a web server: try make serve.' :
        'The program could not run: ' + what;
  };
  window.addEventListener('unhandledrejection', (event) => failed(event.reason));
  window.addEventListener('error', (event) => failed(event.error || event.message));
  return {
    started: pageKeys.start,
    present,
    waits: pageKeys.waits,
    text: pageAloud.show,
    print,
    bell: pageBell.ring,
    ended,
    status,
    resumed: () => {
      pageDebug.resumed = true;
    },
    dropped,
    notKept,
    download: pageDownloads.designFile,
    tell,
    plot: (svg) => {
      pagePlot.show(svg);
      layout();
    },
    readout: (rows) => {
      pageReadout.show(rows);
      layout();
    },
    recall: pageStorage.recall,
    keep: (name, value) => {
      pageDebug.keptBytes += value.length;
      return pageStorage.keep(name, value);
    },
    forget: pageStorage.forget,
  };
})();
