// Headless Chromium driven over its DevTools protocol on a pipe (no port, no extra package):
// one page, its console, navigation and screenshots.
import { spawn } from 'node:child_process';

export class Chromium {
  // `profile` is the browser's own folder (its IndexedDB lives there).
  static async launch(executable, profile, width, height) {
    const process_ = spawn(executable, [
      '--headless', '--no-sandbox', '--no-first-run', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      `--window-size=${width},${height}`, '--hide-scrollbars', '--mute-audio',
      // WebGL on the CPU: the machine may have no GPU
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // a camera that films a test pattern, allowed without asking
      '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream', 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Chromium(process_);
    const { targetInfos } = await browser.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    browser.session = sessionId;
    browser.targetId = page.targetId;
    await browser.send('Runtime.enable', {}, sessionId);
    await browser.send('Page.enable', {}, sessionId);
    await browser.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: 1, mobile: false }, sessionId);
    return browser;
  }

  constructor(process_) {
    this.process = process_;
    // The one connection to the browser, which every tab's object shares.
    this.wire = { nextId: 1, waiting: new Map(), listeners: new Set() };
    this.stderr = '';
    process_.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    let buffer = '';
    process_.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      for (let end = buffer.indexOf('\0'); end >= 0; end = buffer.indexOf('\0')) {
        this.receive(JSON.parse(buffer.slice(0, end)));
        buffer = buffer.slice(end + 1);
      }
    });
    process_.on('exit', (code) => {
      for (const { fail } of this.wire.waiting.values()) fail(new Error(`chromium exited (${code}): ${this.stderr}`));
      this.wire.waiting.clear();
    });
  }

  receive(message) {
    const { waiting, listeners } = this.wire;
    if (message.id && waiting.has(message.id)) {
      const { done, fail } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) fail(new Error(`${message.error.message} (${message.error.code})`));
      else done(message.result);
    } else if (message.method) {
      for (const listener of listeners) listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.wire.nextId++;
    this.process.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((done, fail) => this.wire.waiting.set(id, { done, fail }));
  }

  // Another tab of the same browser (the same profile and storage), driven as this one is.
  async openTab() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    await this.send('Runtime.enable', {}, sessionId);
    return Object.assign(Object.create(this), { session: sessionId, targetId });
  }

  closeTab(tab) { return this.send('Target.closeTarget', { targetId: tab.targetId }); }

  // The console lines of the page, as text with their time, while `listener` is registered.
  onConsole(listener) {
    const wrapped = (message) => {
      if (message.method !== 'Runtime.consoleAPICalled' || message.sessionId !== this.session) return;
      const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      listener(text, message.params.timestamp);
    };
    this.wire.listeners.add(wrapped);
    return () => this.wire.listeners.delete(wrapped);
  }

  navigate(url) { return this.send('Page.navigate', { url }, this.session); }

  // Fingers on the touch screen, as the page sees them: `type` is touchStart, touchMove or
  // touchEnd, `points` the fingers still down ({ x, y, id } in CSS pixels).
  async touch(type, points) {
    await this.send('Input.dispatchTouchEvent', { type, touchPoints: points }, this.session);
  }

  // One finger down and up again at (x, y) in CSS pixels, as a tap on a touch screen.
  async tap(x, y) {
    await this.touch('touchStart', [{ x, y, id: 1 }]);
    await new Promise((done) => setTimeout(done, 50));
    await this.touch('touchEnd', []);
  }

  // The page's window as a device shows it: CSS size, device pixels per CSS pixel, a mobile
  // viewport and a touch screen.
  async emulate({ width, height, scale = 1, mobile = false, touch = false }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile }, this.session);
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 }, this.session);
  }

  // The browser's own back (its button, a phone's back gesture): the previous history entry.
  async back() {
    const { currentIndex, entries } = await this.send('Page.getNavigationHistory', {}, this.session);
    if (currentIndex > 0) await this.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id }, this.session);
  }

  async history() {
    const { currentIndex, entries } = await this.send('Page.getNavigationHistory', {}, this.session);
    return { current: entries[currentIndex].url, length: entries.length };
  }

  // Forgets the tab's history but for the page it shows: as if the page had been opened first.
  forgetHistory() { return this.send('Page.resetNavigationHistory', {}, this.session); }

  // Runs in every page before its own scripts (stand-ins for device services).
  addScript(source) { return this.send('Page.addScriptToEvaluateOnNewDocument', { source }, this.session); }

  // The network as a slow link would be (throughput in bytes per second), or none at all.
  async emulateNetwork({ latency = 0, throughput = -1, offline = false }) {
    await this.send('Network.enable', {}, this.session);
    await this.send('Network.emulateNetworkConditions',
      { offline, latency, downloadThroughput: throughput, uploadThroughput: throughput }, this.session);
  }

  // Every event of this tab of that method while `listener` is registered.
  on(method, listener) {
    const wrapped = (message) => {
      if (message.method === method && (message.sessionId === this.session || !message.sessionId)) listener(message.params);
    };
    this.wire.listeners.add(wrapped);
    return () => this.wire.listeners.delete(wrapped);
  }

  // A left click of the mouse at (x, y) in CSS pixels, pressed and released at once.
  async click(x, y) {
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 }, this.session);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' }, this.session);
    return Buffer.from(data, 'base64');
  }

  // (a promise is waited for)
  async evaluate(expression) {
    const { result } = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, this.session);
    return result.value;
  }

  async close() {
    if (this.process.exitCode !== null) return;
    const exited = new Promise((done) => this.process.once('exit', done));
    this.send('Browser.close').catch(() => {});
    const timer = setTimeout(() => this.process.kill('SIGKILL'), 5000);
    await exited;
    clearTimeout(timer);
  }
}
