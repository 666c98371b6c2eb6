// Headless Chromium driven through the DevTools protocol, with Node's own
// WebSocket (node --experimental-websocket) and no npm package.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class Connection {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.addEventListener('message', (message) => {
      const data = JSON.parse(message.data);
      if (data.id && this.pending.has(data.id)) {
        const { resolve, reject } = this.pending.get(data.id);
        this.pending.delete(data.id);
        if (data.error) reject(new Error(`${data.error.message} (${data.error.code})`));
        else resolve(data.result);
      } else if (data.method) {
        for (const listener of this.listeners) listener(data.method, data.params, data.sessionId);
      }
    });
  }

  static async open(url) {
    const socket = new WebSocket(url);
    await new Promise((done, fail) => {
      socket.addEventListener('open', done, { once: true });
      socket.addEventListener('error', () => fail(new Error(`cannot connect to ${url}`)), {
        once: true,
      });
    });
    return new Connection(socket);
  }

  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  on(listener) {
    this.listeners.push(listener);
  }

  close() {
    this.socket.close();
  }
}

export class Chromium {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'smithcalc-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-default-apps',
      '--mute-audio', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
      'about:blank',
    ];
    // The sandbox needs user namespaces that root does not get.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(process.env.CHROMIUM || '/usr/bin/chromium', args, {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let errors = '';
    child.stderr.on('data', (chunk) => { errors += chunk; });
    let endpoint = null;
    for (let i = 0; i < 200 && !endpoint; i++) {
      try {
        const [port, path] = readFileSync(join(profile, 'DevToolsActivePort'), 'utf8').split('\n');
        if (path) endpoint = { port, path };
      } catch {
        await sleep(50);
      }
    }
    if (!endpoint) {
      child.kill();
      throw new Error(`Chromium did not start: ${errors.slice(0, 500)}`);
    }
    const browser = await Connection.open(`ws://127.0.0.1:${endpoint.port}${endpoint.path}`);
    return new Chromium(child, profile, browser);
  }

  constructor(child, profile, browser) {
    this.child = child;
    this.profile = profile;
    this.browser = browser;
  }

  // A new tab; returns its page session.
  async newPage() {
    const { targetId } = await this.browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.browser.send('Target.attachToTarget', {
      targetId, flatten: true,
    });
    return new PageSession(this.browser, sessionId, targetId);
  }

  async close() {
    // The launcher forks: closing through the protocol ends every process.
    try {
      await Promise.race([this.browser.send('Browser.close'), sleep(3000)]);
    } catch {
      // already gone
    }
    this.browser.close();
    await Promise.race([new Promise((done) => this.child.once('exit', done)), sleep(3000)]);
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// One tab, spoken to through the browser's connection (flat sessions).
class PageSession {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.listeners = [];
    browser.on((method, params, session) => {
      if (session !== sessionId) return;
      for (const listener of this.listeners) listener(method, params);
    });
  }

  send(method, params = {}) {
    const id = this.browser.next++;
    this.browser.socket.send(JSON.stringify({ id, method, params, sessionId: this.sessionId }));
    return new Promise((resolve, reject) => this.browser.pending.set(id, { resolve, reject }));
  }

  on(listener) {
    this.listeners.push(listener);
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (result.exceptionDetails) {
      throw new Error(`page: ${result.exceptionDetails.text} in ${expression.slice(0, 80)}`);
    }
    return result.result.value;
  }

  async close() {
    await this.browser.send('Target.closeTarget', { targetId: this.targetId });
  }
}
