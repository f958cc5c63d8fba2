// A small client of the browser's DevTools protocol over a pipe (--remote-debugging-pipe):
// no WebSocket, no package from outside, the browser that Debian installed.
import { spawn } from "node:child_process";

export class Browser {
  // Starts `binary` headless with its own profile folder `profile`.
  static async launch(binary, profile, extraArgs = []) {
    const args = [
      "--headless=new", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
      "--no-first-run", "--no-default-browser-check", "--disable-gpu-sandbox",
      "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      ...extraArgs, "about:blank",
    ];
    // Chromium refuses its sandbox to root.
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    const child = spawn(binary, args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child);
    await browser.send("Target.setDiscoverTargets", { discover: true });
    return browser;
  }

  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.stderr = "";
    this.exited = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
    child.stdio[2].on("data", (d) => { this.stderr = (this.stderr + d).slice(-20000); });
    let pending = Buffer.alloc(0);
    child.stdio[4].on("data", (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      for (let end; (end = pending.indexOf(0)) >= 0;) {
        const message = JSON.parse(pending.subarray(0, end).toString("utf8"));
        pending = pending.subarray(end + 1);
        this.receive(message);
      }
    });
    child.on("exit", () => {
      for (const { reject } of this.waiting.values()) reject(new Error("the browser exited\n" + this.stderr));
      this.waiting.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const w = this.waiting.get(message.id);
      if (!w) return;
      this.waiting.delete(message.id);
      if (message.error) w.reject(new Error(`${w.method}: ${message.error.message}`));
      else w.resolve(message.result);
      return;
    }
    for (const l of this.listeners) l(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  // Resolves with the first event `method` (of `sessionId`) that `match` accepts.
  once(method, sessionId, match = () => true, timeoutMs = 60000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => { done(); reject(new Error(`no ${method} in ${timeoutMs} ms`)); }, timeoutMs);
      const listener = (m) => {
        if (m.method === method && (!sessionId || m.sessionId === sessionId) && match(m.params)) {
          done();
          resolve(m.params);
        }
      };
      const done = () => { clearTimeout(timer); this.listeners = this.listeners.filter((l) => l !== listener); };
      this.listeners.push(listener);
    });
  }

  on(listener) { this.listeners.push(listener); }

  // A storage of its own for the pages made in it (as a fresh profile has).
  async newContext() {
    const { browserContextId } = await this.send("Target.createBrowserContext");
    return browserContextId;
  }

  // A new tab, attached (in `context` when given): commands to it go through the returned Page.
  async newPage(context = undefined) {
    const params = { url: "about:blank" };
    if (context) params.browserContextId = context;
    const { targetId } = await this.send("Target.createTarget", params);
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    return new Page(this, sessionId, targetId);
  }

  async close() {
    try { await this.send("Browser.close"); } catch { /* already gone */ }
    const timer = setTimeout(() => this.child.kill("SIGKILL"), 5000);
    await this.exited;
    clearTimeout(timer);
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
  }
  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }
  once(method, match, timeoutMs) { return this.browser.once(method, this.sessionId, match, timeoutMs); }

  // The value of `expression` (awaited when it is a Promise); a thrown error rejects.
  async evaluate(expression, timeoutMs = 120000) {
    const r = await this.send("Runtime.evaluate", {
      expression, awaitPromise: true, returnByValue: true, timeout: timeoutMs,
    });
    if (r.exceptionDetails) {
      const e = r.exceptionDetails;
      throw new Error((e.exception && e.exception.description) || e.text);
    }
    return r.result.value;
  }

  async navigate(url) {
    const loaded = this.once("Page.loadEventFired", () => true, 120000);
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    const loaded = this.once("Page.loadEventFired", () => true, 120000);
    await this.send("Page.reload", { ignoreCache: false });
    await loaded;
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  touch(type, x, y) {
    const touchPoints = type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
}
