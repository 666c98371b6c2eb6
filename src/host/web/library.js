// The functions the program calls; the page's side of them is in page.js.
mergeInto(LibraryManager.library, {
  smithcalc_page_present: function (rgba, changed, cursorVisible, cursorColumn, cursorRow) {
    Module.smithcalcPage.present(rgba, changed, cursorVisible, cursorColumn, cursorRow);
  },
  smithcalc_page_print: function (bytes, length) {
    Module.smithcalcPage.print(HEAPU8.slice(bytes, bytes + length));
  },
  smithcalc_page_bell: function () {
    Module.smithcalcPage.bell();
  },
  smithcalc_page_ended: function (status) {
    Module.smithcalcPage.ended(status);
  },
});
