// The page installable and offline: its manifest names the package's icon,
// and after one visit its service worker opens it with no network at all
// (the server gone, the tab offline), resuming the stored session, which
// designs on; a new version served is the one shown.
import {cpSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {serve} from '../../scripts/serve.mjs';

export async function offline(t) {
  // A server of the case's own, of a copy of the page, closed later.
  const dir = join(t.workDir, 'offline-page');
  cpSync(t.pageDir, dir, {recursive: true});
  const server = await serve(dir, 0);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const page = await t.openPage({url});
  await t.waitFor(page, 'smithcalcDebug.offlineReady', 'the service worker');

  const manifest = await page.send('Page.getAppManifest');
  const data = JSON.parse(manifest.data || '{}');
  t.check(
      manifest.errors.length === 0 && data.name === 'smithcalc' && data.icons.length === 2,
      `the manifest reads without errors: ${JSON.stringify(manifest.errors)}`);
  const icons = await page.evaluate(`Promise.all(${JSON.stringify(data.icons)}.map((icon) =>
    new Promise((done) => { const image = new Image();
      image.onload = () => done(image.naturalWidth + 'x' + image.naturalHeight === icon.sizes);
      image.onerror = () => done(false); image.src = icon.src; })))`);
  t.check(icons.every((ok) => ok), `the manifest's icons are there at their sizes: ${icons}`);
  const types = await page.evaluate(`Promise.all(['manifest.webmanifest', 'service-worker.js']
    .map(async (name) => (await fetch(name)).headers.get('Content-Type')))`);
  t.check(
      types[0].startsWith('application/manifest+json') && types[1].startsWith('text/javascript'),
      `the server gives the manifest and the worker their types: ${types}`);

  const start = 'C\nAD';
  await t.type(page, start);
  // A new version served: the next visit shows it, and keeps it.
  const index = join(dir, 'index.html');
  writeFileSync(
      index,
      readFileSync(index, 'utf8')
          .replace('<title>smithcalc</title>', '<title>smithcalc, new</title>'));
  const visit = () => t.load(page, () => page.send('Page.navigate', {url}));
  await visit();
  t.check((await page.evaluate('document.title')) === 'smithcalc, new', 'the new version is shown');

  // No network: the tab offline and the server gone.
  await page.send('Network.enable');
  await page.send(
      'Network.emulateNetworkConditions',
      {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await visit();
  t.check(
      (await page.evaluate('document.title')) === 'smithcalc, new',
      'with no network the page opens, the new version');
  t.check((await t.debugOf(page)).resumed, 'and resumes the stored session');
  await t.compareWithNative(page, start, 'the stored session with no network');
  const rest = 'F100\nA';
  await t.type(page, rest);
  await t.compareWithNative(page, start + rest, 'a design made with no network');
  const [saved] = await t.downloadAll(
      ['.s1p', '.s2p', '.cir', '.svg'].map((e) => 'smithcalc-design-0001' + e),
      () => t.type(page, '{Ctrl-S}'));
  t.check(readFileSync(saved, 'utf8').includes('1. shunt C 100 pF'), 'and saved with no network');
  await page.send(
      'Network.emulateNetworkConditions',
      {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.close();
}

export const cases = [offline];
