// The page in headless Chromium, typed at with trusted key events, against
// the native headless host: the same keys must give the same screen, pixel
// for pixel, and the keys of the shared key table the same BIOS codes.
//
//   node browser_test.mjs PAGE_DIR SMITHCALC SOURCE_DIR WORK_DIR [CASE...]
//
// The cases are in *_cases.mjs; with CASE names only those run.
import {existsSync, mkdirSync, readFileSync, rmSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {serve} from '../../scripts/serve.mjs';

import * as aloudCases from './aloud_cases.mjs';
import * as designCases from './design_cases.mjs';
import * as keyCases from './key_cases.mjs';
import * as matchCases from './match_cases.mjs';
import * as measurementCases from './measurement_cases.mjs';
import * as offlineCases from './offline_cases.mjs';
import {PageTest} from './page_test.mjs';
import * as phoneCases from './phone_cases.mjs';
import * as screenCases from './screen_cases.mjs';
import * as sessionCases from './session_cases.mjs';
import * as speedCases from './speed_cases.mjs';

const [pageDir, smithcalc, sourceDir, workDir, ...only] = process.argv.slice(2);
const skipStatus = 77;
if (!existsSync(join(pageDir, 'index.html')) || !existsSync(join(pageDir, 'smithcalc.wasm'))) {
  console.log(`no page in ${pageDir}: run make web first`);
  process.exit(skipStatus);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
if (!existsSync(chromium)) {
  console.log(`no browser ${chromium}: make test installs Debian's chromium`);
  process.exit(skipStatus);
}
rmSync(workDir, {recursive: true, force: true});
mkdirSync(workDir, {recursive: true});

const cases = [
  screenCases.menuAndZoom,
  screenCases.lineInputPictureAndReload,
  sessionCases.undoRedoResume,
  screenCases.printerText,
  screenCases.chart,
  screenCases.bell,
  sessionCases.endIsAStep,
  sessionCases.undoRedoButtons,
  sessionCases.longSessionStorage,
  keyCases.breakAndKeyTable,
  measurementCases.measurements,
  measurementCases.measurementForm,
  measurementCases.measurementTooLarge,
  measurementCases.droppedFileIsOneStep,
  designCases.designFiles,
  designCases.measurementAcrossReload,
  matchCases.findAMatch,
  speedCases.keyToFrame,
  speedCases.undoSpeed,
  aloudCases.screenReadAloud,
  aloudCases.noAnnouncementStorm,
  aloudCases.chartReadAloud,
  aloudCases.focusByKeyboard,
  aloudCases.finderGivesFocusBack
].filter((run) => only.length === 0 || only.includes(run.name));
// On a phone, and offline.
cases.push(...phoneCases.cases.concat(offlineCases.cases)
               .filter((run) => only.length === 0 || only.includes(run.name)));

const server = await serve(pageDir, 0);
const t = new PageTest(
    `http://127.0.0.1:${server.address().port}/index.html`, smithcalc, sourceDir, workDir);
t.pageDir = pageDir;
await t.launch();
try {
  for (const run of cases) {
    const before = t.failures.length;
    try {
      await run(t);
    } catch (error) {
      t.failures.push(`${run.name}: ${error.stack || error}`);
    }
    console.log(`${t.failures.length === before ? 'ok  ' : 'FAIL'} ${run.name}`);
  }
} finally {
  await t.browser.close();
  server.close();
}
t.check(
    t.consoleProblems.length === 0, `the console reports:\n  ${t.consoleProblems.join('\n  ')}`);

const size = (name) => gzipSync(readFileSync(join(pageDir, name)), {level: 9}).length;
console.log(
    `download: smithcalc.js ${size('smithcalc.js')} + smithcalc.wasm ` +
    `${size('smithcalc.wasm')} bytes gzip -9`);
const later = t.loadTimes.slice(1).sort((a, b) => a - b);
const fixed = (ms) => ms?.toFixed(1);
console.log(
    `page load to the menu on the canvas: ${fixed(t.loadTimes[0])} ms in a fresh ` +
    `browser, median ${fixed(later[Math.floor(later.length / 2)])} ms of ${later.length} ` +
    `later pages; key to next frame (median): ${fixed(t.timings.keyToFrameMs)} ms`);
console.log(
    `undo at the end of a 2000-key session (median of 5): ` +
    `${fixed(t.timings.undoPictureMs)} ms to the picture in the canvas, ` +
    `${fixed(t.timings.undoFrameMs)} ms to the next frame`);
for (const failure of t.failures) console.log(`FAIL: ${failure}`);
process.exit(t.failures.length ? 1 : 0);
