// Headless Chromium driven through the DevTools protocol over the pipe it
// opens with --remote-debugging-pipe (commands on descriptor 3, answers on 4,
// each message ended by a NUL): no WebSocket, so any Node.js will do (Debian
// 12 has Node 18, which has none) and no npm package.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class Connection {
  constructor(commands, answers) {
    this.commands = commands;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = '';
    answers.setEncoding('utf8');
    answers.on('data', (chunk) => {
      buffered += chunk;
      for (let end = buffered.indexOf('\0'); end >= 0; end = buffered.indexOf('\0')) {
        const text = buffered.slice(0, end);
        buffered = buffered.slice(end + 1);
        this.receive(JSON.parse(text));
      }
    });
  }

  receive(data) {
    if (data.id && this.pending.has(data.id)) {
      const {resolve, reject} = this.pending.get(data.id);
      this.pending.delete(data.id);
      if (data.error)
        reject(new Error(`${data.error.message} (${data.error.code})`));
      else
        resolve(data.result);
    } else if (data.method) {
      for (const listener of this.listeners) listener(data.method, data.params, data.sessionId);
    }
  }

  // One command, in the browser or (with a session id) in one of its tabs.
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.commands.write(JSON.stringify({id, method, params, sessionId}) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject}));
  }

  on(listener) { this.listeners.push(listener); }

  close() { this.commands.end(); }
}

export class Chromium {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'smithcalc-chromium-'));
    const args = [
      '--headless',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-default-apps',
      '--mute-audio',
      `--user-data-dir=${profile}`,
      '--remote-debugging-pipe',
      'about:blank',
    ];
    // The sandbox needs user namespaces that root does not get.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(process.env.CHROMIUM || '/usr/bin/chromium', args, {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    });
    let errors = '';
    child.stderr.on('data', (chunk) => {
      errors += chunk;
    });
    // A broken pipe is reported by the command that fails, not as a crash.
    child.stdio[3].on('error', () => {});
    const browser = new Connection(child.stdio[3], child.stdio[4]);
    let timer;
    const failed = new Promise((done) => {
      child.once('exit', () => done('exited'));
      timer = setTimeout(() => done('did not answer'), 10000);
    });
    const started = await Promise.race([browser.send('Browser.getVersion').then(() => ''), failed]);
    clearTimeout(timer);
    if (started) {
      child.kill('SIGKILL');
      rmSync(profile, {recursive: true, force: true});
      throw new Error(`Chromium ${started}: ${errors.slice(0, 500)}`);
    }
    return new Chromium(child, profile, browser);
  }

  constructor(child, profile, browser) {
    this.child = child;
    this.profile = profile;
    this.browser = browser;
  }

  // A new tab; returns its page session.
  async newPage() {
    const {targetId} = await this.browser.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.browser.send('Target.attachToTarget', {
      targetId,
      flatten: true,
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
    rmSync(this.profile, {recursive: true, force: true});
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

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  on(listener) { this.listeners.push(listener); }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
    });
    if (result.exceptionDetails) {
      throw new Error(`page: ${result.exceptionDetails.text} in ${expression.slice(0, 80)}`);
    }
    return result.result.value;
  }

  async close() { await this.browser.send('Target.closeTarget', {targetId: this.targetId}); }
}
