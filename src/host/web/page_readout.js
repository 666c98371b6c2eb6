// The readout under the screen: the host's figures of the design, made by
// the program (host/readout) as the window's panel shows them, drawn again
// at each main menu and review where the design changed. Text, so that the
// user can select and copy it; hidden while there are no loads.
const pageReadout = (function() {
  'use strict';
  const box = document.getElementById('readout');

  // One line a row: its kind (h heading, c columns, v values, t text) and
  // its cells, a tab before each.
  function show(rows) {
    pageDebug.readouts++;
    box.textContent = '';
    let table = null;
    for (const line of rows.split('\n')) {
      if (!line) continue;
      const [kind, ...cells] = line.split('\t');
      if (kind === 'c' || kind === 'v') {
        if (!table) table = box.appendChild(document.createElement('table'));
        const row = table.insertRow();
        for (const text of cells)
          row.appendChild(document.createElement(kind === 'c' ? 'th' : 'td')).textContent = text;
        continue;
      }
      table = null;
      box.appendChild(document.createElement(kind === 'h' ? 'h2' : 'p')).textContent = cells[0];
    }
    box.hidden = !rows;
  }

  return {show};
})();
