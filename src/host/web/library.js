// The functions the program calls (page_calls.h); the page's side of them
// is in page*.js.
mergeInto(LibraryManager.library, {
  smithcalc_page_started: function() { Module.smithcalcPage.started(); },
  smithcalc_page_present: function(rgba, changed, cursorVisible, cursorColumn, cursorRow) {
    Module.smithcalcPage.present(rgba, changed, cursorVisible, cursorColumn, cursorRow);
  },
  smithcalc_page_print: function(
      bytes, length) { Module.smithcalcPage.print(HEAPU8.slice(bytes, bytes + length)); },
  smithcalc_page_waits: function() { Module.smithcalcPage.waits(); },
  smithcalc_page_text: function(
      rows, echoed,
      chart) { Module.smithcalcPage.text(UTF8ToString(rows), echoed !== 0, UTF8ToString(chart)); },
  smithcalc_page_bell: function() { Module.smithcalcPage.bell(); },
  smithcalc_page_ended: function(status) { Module.smithcalcPage.ended(status); },
  smithcalc_page_status: function(line, undoSteps, redoSteps, ended) {
    Module.smithcalcPage.status(UTF8ToString(line), undoSteps, redoSteps, ended !== 0);
  },
  smithcalc_page_resumed: function() { Module.smithcalcPage.resumed(); },
  smithcalc_page_dropped: function(reason) { Module.smithcalcPage.dropped(UTF8ToString(reason)); },
  smithcalc_page_not_kept: function() { Module.smithcalcPage.notKept(); },
  smithcalc_page_download: function(name, bytes, length) {
    Module.smithcalcPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
  },
  smithcalc_page_notice: function(text) { Module.smithcalcPage.tell(UTF8ToString(text)); },
  smithcalc_page_plot: function(
      svg, length) { Module.smithcalcPage.plot(length ? UTF8ToString(svg, length) : ''); },
  smithcalc_page_readout: function(
      rows, length) { Module.smithcalcPage.readout(length ? UTF8ToString(rows, length) : ''); },
  smithcalc_page_recall: function(name) {
    const text = Module.smithcalcPage.recall(UTF8ToString(name));
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const where = _malloc(size);
    if (where) stringToUTF8(text, where, size);
    return where;
  },
  smithcalc_page_keep: function(name, value, length) {
    return Module.smithcalcPage.keep(UTF8ToString(name), UTF8ToString(value, length)) ? 1 : 0;
  },
  smithcalc_page_forget: function(name) { Module.smithcalcPage.forget(UTF8ToString(name)); },
});
