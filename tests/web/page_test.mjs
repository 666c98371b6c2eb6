// What the browser test's cases share: the native headless host as the
// reference, headless Chromium with the page served to it, and the ways to
// drive a tab and read it back.
import {spawnSync} from 'node:child_process';
import {existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';

import {Chromium} from './chromium.mjs';
import {decodePng} from './png.mjs';
import {press, pressesOf, readKeyTable} from './presses.mjs';

export const palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa, 0x555555,
  0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff
];
const timeoutMs = 10000;

// Resolves with the first event of `source` (a tab or the browser) for which
// `match(method, params)` is true, or rejects after the timeout.
export function nextEvent(source, what, match) {
  return new Promise((resolve, reject) => {
    let done = false;
    const timer = setTimeout(() => {
      done = true;
      reject(new Error(`timed out waiting for ${what}`));
    }, timeoutMs);
    source.on((method, params) => {
      if (done || !match(method, params)) return;
      done = true;
      clearTimeout(timer);
      resolve(params);
    });
  });
}

export class PageTest {
  // The arguments of browser_test.mjs.
  constructor(url, smithcalc, sourceDir, workDir) {
    this.url = url;
    this.smithcalc = resolve(smithcalc);
    this.sourceDir = sourceDir;
    this.workDir = workDir;
    this.keyTable = readKeyTable(sourceDir);
    this.failures = [];
    this.consoleProblems = [];
    this.loadTimes = [];  // page load to the menu on the canvas, ms
    this.timings = {};
    this.nativeRuns = 0;
  }

  async launch() {
    this.browser = await Chromium.launch();
    this.downloads = join(this.workDir, 'downloads');
    this.downloadCount = 0;
  }

  check(condition, message) {
    if (!condition) this.failures.push(message);
    return condition;
  }

  // ---- the native headless host: the reference ----------------------------

  // The keys typed to smithcalc --headless (after `options`, such as
  // --load): the last screen, the printer's bytes and the exit status.
  runNative(keys, options = []) {
    const dir = join(this.workDir, `native-${++this.nativeRuns}`);
    mkdirSync(dir);
    const script = join(dir, 'keys');
    writeFileSync(script, keys);
    const result = spawnSync(this.smithcalc, [
      '--headless', ...options, '--keys', script, '--snapshot-dir', dir, '--screen-log',
      join(dir, 'log'), '--printer', join(dir, 'printer.txt')
    ]);
    // screen-1.png, ... screen-12000.png: the last by its number.
    const number = (name) => Number(/^screen-(\d+)\.png$/.exec(name)?.[1] ?? -1);
    const last = readdirSync(dir).reduce((a, b) => number(b) > number(a) ? b : a);
    const screen = decodePng(readFileSync(join(dir, last)));
    const printerFile = join(dir, 'printer.txt');
    return {
      status: result.status,
      log: readFileSync(join(dir, 'log'), 'utf8'),
      screen: screen.pixels,
      printer: existsSync(printerFile) ? readFileSync(printerFile) : Buffer.alloc(0),
      stderr: result.stderr.toString(),
    };
  }

  // ---- tabs -----------------------------------------------------------------

  // A new tab showing the page (at `url`) from the defaults, its program at
  // its first wait; on a desktop's screen of 1400x1100, or on `device`
  // ({width, height, deviceScaleFactor, mobile, touch}).
  async openPage({withoutWebAudio = false, device = null, url = this.url} = {}) {
    const page = await this.browser.newPage();
    page.on((method, params) => this.noteConsole(method, params));
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', {
      width: device?.width ?? 1400,
      height: device?.height ?? 1100,
      deviceScaleFactor: device?.deviceScaleFactor ?? 1,
      mobile: device?.mobile ?? false,
    });
    if (device?.touch) {
      await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    }
    if (withoutWebAudio) {
      await page.send('Page.addScriptToEvaluateOnNewDocument', {
        source: 'delete window.AudioContext; delete window.webkitAudioContext;',
      });
    }
    // Every page starts from the defaults: no session kept by an earlier one.
    await page.send('Storage.clearDataForOrigin', {
      origin: new URL(url).origin,
      storageTypes: 'local_storage',
    });
    await this.load(page, () => page.send('Page.navigate', {url}));
    await this.waitFor(page, 'smithcalcDebug.firstFrameMs !== null', 'the first frame');
    this.loadTimes.push((await this.debugOf(page)).firstFrameMs);
    return page;
  }

  noteConsole(method, params) {
    if (method === 'Runtime.exceptionThrown') {
      this.consoleProblems.push(
          `exception: ${params.exceptionDetails.text} ` +
          `${params.exceptionDetails.exception?.description || ''}`);
    } else if (method === 'Runtime.consoleAPICalled' && [
                 'error', 'warning', 'assert'
               ].includes(params.type)) {
      this.consoleProblems.push(
          `console.${params.type}: ` + params.args.map((a) => a.value ?? a.description).join(' '));
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      this.consoleProblems.push(`log: ${params.entry.text} ${params.entry.url || ''}`);
    }
  }

  async waitFor(page, expression, what) {
    const start = Date.now();
    while (Date.now() - start < timeoutMs) {
      if (await page.evaluate(expression).catch(() => false)) return true;
      await new Promise((done) => setTimeout(done, 2));
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  // Navigates, reloads or starts a new run with `go`, and returns once the
  // new document's program waits for its first key. The old document is
  // marked first, so that its program, which waits too, is never taken for
  // the new one.
  async load(page, go) {
    await page.evaluate('window.smithcalcOldDocument = true').catch(() => {});
    await go();
    await this.waitFor(
        page,
        'window.smithcalcOldDocument === undefined && window.smithcalcDebug !== undefined && ' +
            'smithcalcDebug.waits >= 1 && smithcalcDebug.waiting',
        'the first wait');
    await page.evaluate(`window.seenKeys = []; window.addEventListener('keydown',
      (e) => seenKeys.push({ code: e.code, prevented: e.defaultPrevented }))`);
  }

  reload(page) { return this.load(page, () => page.send('Page.reload', {ignoreCache: true})); }

  debugOf(page) { return page.evaluate('smithcalcDebug'); }

  text(page, id) { return page.evaluate(`document.getElementById('${id}').textContent`); }

  // Types the keys one at a time, each once the program waits again.
  async type(page, keys) {
    for (const k of pressesOf(keys, this.keyTable)) {
      const before = await page.evaluate('[smithcalcDebug.keys.length, smithcalcDebug.waits]');
      await press(page, k);
      const typed = await page.evaluate(`smithcalcDebug.keys.length > ${before[0]}`);
      if (typed) await this.waitAfter(page, before[1], JSON.stringify(k));
    }
  }

  // Waits for the program's wait after `waits` waits.
  waitAfter(page, waits, what) {
    return this.waitFor(
        page, `smithcalcDebug.ended || (smithcalcDebug.waiting && smithcalcDebug.waits > ${waits})`,
        `the program after ${what}`);
  }

  async centre(page, id) {
    return page.evaluate(`(() => { const r = document.getElementById('${id}')
      .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  }

  // A click of the mouse on the element `id`, as a user gives it.
  async click(page, id) {
    const [x, y] = await this.centre(page, id);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await page.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    }
  }

  // A tap of a finger on the element `id` (or at the middle of the element
  // `selector` finds), as a phone gives it.
  async tap(page, id, selector = null) {
    const [x, y] = selector ? await this.centreOf(page, selector) : await this.centre(page, id);
    await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }

  async centreOf(page, selector) {
    return page.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
      .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  }

  // The file at `path` dropped on the screen.
  async drop(page, path) {
    const [x, y] = await this.centre(page, 'canvas');
    const data = {items: [], files: [path], dragOperationsMask: 1};
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await page.send('Input.dispatchDragEvent', {type, x, y, data});
    }
  }

  // The path of the file named `name` that `start()` downloads, once it is
  // complete; each download goes to a folder of its own.
  async download(name, start) { return (await this.downloadAll([name], start))[0]; }

  // The paths of the files named `names` that `start()` downloads together,
  // once all are complete, in a folder of their own.
  async downloadAll(names, start) {
    const folder = join(this.downloads, String(++this.downloadCount));
    mkdirSync(folder, {recursive: true});
    await this.browser.browser.send('Browser.setDownloadBehavior', {
      behavior: 'allow',
      downloadPath: folder,
      eventsEnabled: true,
    });
    const guids = new Map();
    const done = new Set();
    const complete = nextEvent(this.browser.browser, `the downloads of ${names}`, (method, p) => {
      if (method === 'Browser.downloadWillBegin' && names.includes(p.suggestedFilename)) {
        guids.set(p.guid, p.suggestedFilename);
      }
      if (method === 'Browser.downloadProgress' && guids.has(p.guid) && p.state === 'completed') {
        done.add(guids.get(p.guid));
      }
      return done.size === names.length;
    });
    await start();
    await complete;
    return names.map((name) => join(folder, name));
  }

  // ---- the screen -------------------------------------------------------------

  // The canvas as colour numbers, one per pixel (255 for a colour not in the
  // palette).
  async canvasColours(page) {
    const text = await page.evaluate(`(() => {
      const palette = ${JSON.stringify(palette)};
      const data = document.getElementById('canvas').getContext('2d')
        .getImageData(0, 0, 640, 480).data;
      let out = '';
      for (let i = 0; i < data.length; i += 4) {
        const index = palette.indexOf((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        out += String.fromCharCode(index < 0 || data[i + 3] !== 255 ? 255 : index);
      }
      return out;
    })()`);
    return Uint8Array.from(text, (c) => c.charCodeAt(0));
  }

  comparePixels(actual, expected, what) {
    let differ = 0;
    let first = -1;
    for (let i = 0; i < expected.length; i++) {
      if (actual[i] !== expected[i]) {
        if (first < 0) first = i;
        differ++;
      }
    }
    const where = first < 0 ? '' :
                              `, first at x=${first % 640} y=${Math.floor(first / 640)} ` +
            `(page ${actual[first]}, native ${expected[first]})`;
    return this.check(
        differ === 0 && actual.length === expected.length,
        `${what}: ${differ} pixels differ from the native snapshot${where}`);
  }

  async compareWithNative(page, keys, what, options = []) {
    const native = this.runNative(keys, options);
    this.comparePixels(await this.canvasColours(page), native.screen, what);
    return native;
  }
}
