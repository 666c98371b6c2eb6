// The functions the program calls; the page's side of them is in page.js.
mergeInto(LibraryManager.library, {
  smithcalc_page_present: function(rgba, changed, cursorVisible, cursorColumn, cursorRow) {
    Module.smithcalcPage.present(rgba, changed, cursorVisible, cursorColumn, cursorRow);
  },
  smithcalc_page_print: function(
      bytes, length) { Module.smithcalcPage.print(HEAPU8.slice(bytes, bytes + length)); },
  smithcalc_page_bell: function() { Module.smithcalcPage.bell(); },
  smithcalc_page_ended: function(status) { Module.smithcalcPage.ended(status); },
  smithcalc_page_store: function(session) { Module.smithcalcPage.store(UTF8ToString(session)); },
  smithcalc_page_status: function(line) { Module.smithcalcPage.status(UTF8ToString(line)); },
  smithcalc_page_stored: function() {
    const text = Module.smithcalcPage.stored();
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const where = _malloc(size);
    stringToUTF8(text, where, size);
    return where;
  },
  smithcalc_page_dropped: function(reason) { Module.smithcalcPage.dropped(UTF8ToString(reason)); },
});
