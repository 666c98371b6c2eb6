// The page around the program: the bar of buttons, the notice and the
// status line, and the functions library.js calls, each handed to the
// page's file for its job (page_screen.js, page_keys.js, page_bell.js,
// page_storage.js, page_downloads.js, page_measurement.js). Runs before the
// program starts.
Module.smithcalcPage = (function() {
  'use strict';
  const bar = document.getElementById('bar');
  const notice = document.getElementById('notice');
  const statusLine = document.getElementById('status');

  function tell(text) {
    notice.textContent = text;
    if (text) console.info('smithcalc: ' + text);
  }

  function layout() { pageScreen.layout(bar.offsetHeight + statusLine.offsetHeight); }

  function present(rgba, changed, cursorVisible, cursorColumn, cursorRow) {
    pageScreen.present(rgba, changed, cursorVisible, cursorColumn, cursorRow);
    pageKeys.presented();
  }

  function print(bytes) {
    pageDownloads.print(bytes);
    pageStorage.keepPrinted(bytes);
  }

  function status(line) {
    pageDebug.statusLine = line;
    statusLine.textContent = line;
  }

  function dropped(reason) {
    pageStorage.forgetSession();
    pageDebug.dropped = reason;
    notice.textContent = 'The stored session could not be replayed and was dropped (' + reason +
        '); this is a new run.';
  }

  // The stored session's keys, or null when there is none or it is of
  // another format.
  function stored() {
    const session = pageStorage.storedSession();
    if (session === null) return null;
    if (session.dropped) {
      dropped(session.dropped);
      return null;
    }
    pageDebug.resumed = true;
    return session.keys;
  }

  function store(session) {
    if (!pageDebug.ended) pageStorage.keepSession(session);
  }

  function ended(status) {
    pageDebug.ended = true;
    pageDebug.status = status;
    pageDebug.waiting = false;
    pageScreen.hideCursor();
    // A reload starts a new run.
    pageStorage.forgetSession();
    notice.textContent = 'The run has ended. Reload the page to start again.';
  }

  function newRun() {
    pageStorage.forgetAll();
    location.reload();
  }

  // A button keeps no focus, so Enter and Space go to the program.
  function button(id, action) {
    const element = document.getElementById(id);
    element.addEventListener('click', () => {
      element.blur();
      action();
    });
  }

  const paper = pageStorage.storedPaper();
  if (paper) pageDownloads.print(paper);
  pageKeys.onPrintScreen(pageDownloads.savePicture);
  window.addEventListener('resize', layout);
  button('save-picture', pageDownloads.savePicture);
  button('save-printer', pageDownloads.savePrinter);
  button('load-measurement', pageMeasurement.choose);
  button('save-measurement', () => pageDownloads.saveDesign(tell));
  button('new-run', newRun);
  pageMeasurement.listen((file) => pageMeasurement.load(file, tell));
  layout();

  Module.onRuntimeInitialized = pageKeys.start;
  Module.onAbort = (what) => {
    notice.textContent = location.protocol === 'file:' ?
        'Browsers load the program only from a web server: try make serve.' :
        'The program could not run: ' + what;
  };
  return {
    present,
    nextKey: pageKeys.nextKey,
    print,
    bell: pageBell.ring,
    ended,
    stored,
    store,
    status,
    dropped,
  };
})();
