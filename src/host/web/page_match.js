// The match finder beside the screen: "Find a match", or F2 while the main
// menu waits, lists the proposals for the design as it stands (the
// program's finder, as --suggestions writes them), with the capacitor
// series, the parts' Q and the band to change; the chosen one's figures and
// its SWR across the band below, said by a screen reader as they change.
// Apply (or Enter) types it at the main menu as one undo step; Up and Down
// choose, Esc closes.
const pageMatch = (function() {
  'use strict';
  const panel = document.getElementById('match-panel');
  const list = document.getElementById('match-list');
  const details = document.getElementById('match-details');
  const curve = document.getElementById('match-curve');
  const field = (id) => document.getElementById('match-' + id);
  const series = field('series');
  let found = null;
  let chosen = 0;

  function number(id) {
    const value = parseFloat(field(id).value);
    return isFinite(value) ? value : 0;
  }

  function find() {
    found = JSON.parse(UTF8ToString(_smithcalc_web_matches(
        series.selectedIndex, number('coil-q'), number('cap-q'), number('low'),
        number('high') || number('low'))));
    chosen = 0;
    pageDebug.matches = found.proposals.length;
    draw();
  }

  const fixed = (value, digits) => value === null ? 'over 100' : value.toFixed(digits);
  const mhz = (hz) => (hz / 1e6).toPrecision(5).replace(/\.?0+$/, '');

  function partText(part) {
    const v = part.value;
    switch (part.unit) {
      case 'F': return part.kind + ' ' + +(v * 1e12).toPrecision(4) + ' pF';
      case 'H': return part.kind + ' ' + +(v * 1e6).toPrecision(4) + ' uH';
      case 'm': return part.kind + ' ' + +(v * 100).toFixed(1) + ' cm of ' + part.z0_ohm + ' ohm';
      default:
        return part.kind + ' ' + (v >= 1 ? v + ':1 up' : +(1 / v).toPrecision(4) + ':1 down');
    }
  }

  function drawCurve(p) {
    const f = found.band.frequencies_hz;
    const width = 300, height = 80, top = 3;
    const x = (k) => f.length > 1 ? (f[k] - f[0]) / (f[f.length - 1] - f[0]) * width : width / 2;
    const y = (s) => height - (Math.min(s === null ? top : s, top) - 1) / (top - 1) * height;
    const points = p.band_swr.map((s, k) => x(k).toFixed(1) + ',' + y(s).toFixed(1)).join(' ');
    curve.innerHTML = '<rect width="300" height="80" fill="#111"/>' +
        `<line x1="0" x2="300" y1="${y(2)}" y2="${y(2)}" stroke="#555" stroke-dasharray="4"/>` +
        `<polyline fill="none" stroke="#6af" stroke-width="2" points="${points}"/>`;
  }

  function draw() {
    list.textContent = '';
    details.textContent = '';
    curve.innerHTML = '';
    if (!found.proposals.length) {
      details.textContent = found.problem || 'no proposal';
      return;
    }
    found.proposals.forEach((p, k) => {
      const item = document.createElement('li');
      item.textContent = 'SWR ' + fixed(p.worst_swr, 3) + ': ' + p.parts.map(partText).join(', ');
      item.className = k === chosen ? 'chosen' : '';
      item.addEventListener('click', () => {
        chosen = k;
        draw();
      });
      list.appendChild(item);
    });
    // The first line names the proposal whole: with the focus on the
    // screen, a screen reader hears the details as they change.
    const p = found.proposals[chosen];
    const lines = [
      (chosen + 1) + ' of ' + found.proposals.length + ', ' + p.title + ': ' +
          p.parts.map(partText).join(', '),
      'worst SWR ' + fixed(p.worst_swr, 3) + ' at ' + mhz(p.worst_at_hz) + ' MHz; with ' +
          found.tolerance_pct + ' % parts ' + fixed(p.tolerance_worst_swr, 3),
      'loss ' + fixed(p.loss_db, 2) + ' dB (' + fixed(p.loss_w, 1) + ' W of ' + found.power_w +
          '); ' + fixed(p.peak_volts, 0) + ' V peak across a C, ' + fixed(p.rms_amps, 2) +
          ' A through an L',
    ];
    if (p.swr_2_bandwidth_hz > 0) {
      lines.push(
          'SWR 2 from ' + mhz(p.swr_2_low_hz) + ' to ' + mhz(p.swr_2_high_hz) + ' MHz' +
          (p.swr_2_reaches_sweep_end ? ' or wider' : ''));
    }
    for (const line of lines) {
      const row = document.createElement('div');
      row.textContent = line;
      details.appendChild(row);
    }
    drawCurve(p);
  }

  function open() {
    if (!pageKeys.started() || !_smithcalc_web_at_menu()) return false;
    panel.hidden = false;
    pageDebug.matchOpen = true;
    find();
    return true;
  }

  // The focus goes back to the screen, where the program's keys go: not
  // to the page's body, from where a screen reader starts again at the top.
  function close() {
    panel.hidden = true;
    pageDebug.matchOpen = false;
    pageAloud.toScreen();
  }

  function apply() {
    if (!found || !found.proposals.length) return;
    close();
    _smithcalc_web_match(chosen + 1);
  }

  // Before the program's keys: F2 opens at the main menu; while open, the
  // panel's keys are its own and any other closes it and goes on.
  window.addEventListener('keydown', (event) => {
    const own = (action) => {
      event.preventDefault();
      event.stopImmediatePropagation();
      action();
    };
    if (panel.hidden) {
      if (event.key === 'F2' && !event.shiftKey && !event.ctrlKey && !event.altKey &&
          _smithcalc_web_at_menu()) {
        own(open);
      }
      return;
    }
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) {
      if (event.key === 'Enter') own(find);
      if (event.key === 'Escape') own(close);
      return;
    }
    const count = found ? found.proposals.length : 0;
    if (event.key === 'ArrowDown') return own(() => draw(chosen = Math.min(chosen + 1, count - 1)));
    if (event.key === 'ArrowUp') return own(() => draw(chosen = Math.max(chosen - 1, 0)));
    if (event.key === 'Enter') return own(apply);
    if (event.key === 'Escape') return own(close);
    close();
  }, true);

  document.getElementById('find-match').addEventListener('click', () => {
    pageAloud.toScreen();
    if (panel.hidden)
      open();
    else
      close();
  });
  document.getElementById('match-apply').addEventListener('click', apply);
  document.getElementById('match-close').addEventListener('click', close);
  for (const id of ['series', 'coil-q', 'cap-q', 'low', 'high'])
    field(id).addEventListener('change', find);

  return {open, close, apply};
})();
