// The progress in a real browser when the page goes at once: level 1 cleared by touch on a
// processor made slow, then the page reloaded or its tab closed right after the frame of the
// clear was drawn (in that very task, and 100, 250 and 500 ms after), and the clear must be
// there each time. A save the browser refuses is tried again until it is done, and the player
// is told; a browser that gives back nothing still plays, saying so. Then two tabs:
// the second shows that the game is open in the first and takes over only when asked, with
// the first's clear; the first stops and says so; nothing is lost when it takes back. The same
// hand-over once more where the browser has no Web Locks (the BroadcastChannel alone).
//   node keep-in-browser.mjs --site DIR --browser BINARY
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browser } from "./cdp.mjs";
import {
  asPhone, endTest, makeChecks, parseArgs, serve, sleep, strokeLevelOne, tapWidget, waitFor,
} from "./playing.mjs";

const args = parseArgs(process.argv.slice(2), ["site", "browser"], "keep-in-browser");
const checks = makeChecks();
const check = checks.check;

const profile = mkdtempSync(join(tmpdir(), "flightline-browser-"));
const { server, url } = await serve(args.site);
const browser = await Browser.launch(args.browser, profile);
const errors = [];
const expectErrors = new Set();  // pages whose errors are what they test
const told = [];  // what the game showed the player ("shown to the player: ..." lines)
browser.on((m) => {
  if (m.method === "Runtime.consoleAPICalled") {
    const line = m.params.args.map((a) => a.value ?? a.description).join(" ");
    const at = line.indexOf("shown to the player: ");
    if (at >= 0) told.push(line.slice(at + "shown to the player: ".length));
  }
  if (expectErrors.has(m.sessionId)) return;
  if (m.method === "Runtime.exceptionThrown") errors.push(m.params.exceptionDetails.text);
  if (m.method === "Runtime.consoleAPICalled" && m.params.type === "error") {
    errors.push(m.params.args.map((a) => a.value ?? a.description).join(" "));
  }
});

async function openPage(context, { noLocks = false } = {}) {
  const page = await browser.newPage(context);
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  if (noLocks) {
    await page.send("Page.addScriptToEvaluateOnNewDocument",
      { source: "delete Navigator.prototype.locks;" });
  }
  await asPhone(page);
  await page.navigate(url);
  return page;
}

async function started(page) {
  await page.evaluate("flightline.ready");
  return waitFor(page, (x) => x.menu === "startMenu" && x.canvases.includes("StartMenuCanvas"), 30000);
}

// What the overlay over the game says ("" when it is hidden).
const overlay = (page) => page.evaluate(
  `document.getElementById("elsewhere").hidden ? "" : document.getElementById("elsewhere-text").textContent`);

async function waitForOverlay(page) {
  let said = "";
  for (let i = 0; i < 50 && !said; i++) { await sleep(100); said = await overlay(page); }
  return said;
}

const closeTab = (page) => browser.send("Target.closeTarget", { targetId: page.targetId });

// From the start menu into level 1, and the stroke that clears it. Resolves once the frame in
// which the game recorded the clear has been drawn: the page's script then runs `then` (source
// text) in that same task, before anything else can happen in the page.
async function clearLevelOne(page, then = "") {
  await tapWidget(page, "btn_start");
  await waitFor(page, (x) => x.menu === "inGame" && x.isEnableTouch === true, 10000);
  await page.evaluate(`window.clearDrawn = new Promise((resolve) => {
    const post = Module.postMainLoop;
    Module.postMainLoop = function () {
      post();
      const ptr = Module.ccall("flightline_run", "number", ["string"], ["state"]);
      const answer = JSON.parse(Module.UTF8ToString(ptr));
      Module._free(ptr);
      if (JSON.parse(answer.printed.trim().split("\\n").pop()).levelData[1] !== 1) return;
      Module.postMainLoop = post;
      ${then}
      resolve(true);
    };
  }); true`);
  await strokeLevelOne(page);
}

const SLOW = 6;  // times slower than this machine's processor
let error = null;  // what stopped the test, if anything
try {
  console.log(`== a clear, and the page gone at once (${url})`);
  for (const [how, delayMs] of [["reload", -1], ["reload", 100], ["reload", 250], ["reload", 500],
    ["close", 0]]) {
    const context = await browser.newContext();
    let page = await openPage(context);
    await started(page);
    const when = delayMs < 0 ? "in the frame of the clear" : `${delayMs} ms after the frame of the clear`;
    // A slow phone: with the writes left for a later moment, a tab closed even 100 ms after
    // the clear lost it here.
    await page.send("Emulation.setCPUThrottlingRate", { rate: SLOW });
    if (how === "reload") {
      const loaded = page.once("Page.loadEventFired", () => true, 120000);
      await clearLevelOne(page, delayMs < 0 ? "location.reload();" : `setTimeout(() => location.reload(), ${delayMs});`);
      await loaded;
      await page.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    } else {
      await clearLevelOne(page);
      await page.evaluate("clearDrawn");
      await closeTab(page);
      page = await openPage(context);
    }
    const s = await started(page);
    check(`${how === "reload" ? "a reload" : "the tab closed"} ${when} keeps the clear`,
      s.levelData[0] === 2 && s.levelData[1] === 1, JSON.stringify(s.levelData));
    await closeTab(page);
    await browser.send("Target.disposeBrowserContext", { browserContextId: context });
  }

  console.log("== a clear the browser refuses to keep at first");
  {
    const context = await browser.newContext();
    let page = await openPage(context);
    expectErrors.add(page.sessionId);
    await started(page);
    await page.evaluate(`window.refuse = true;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.refuse) throw new DOMException("the disk is full", "QuotaExceededError");
        return put.apply(this, args);
      }; true`);
    await clearLevelOne(page);
    await page.evaluate("clearDrawn");
    const refused = await page.evaluate("flightline.saved().then(() => 'saved', (e) => e.message)");
    check("the save is not done while the browser refuses it", refused.includes("the disk is full"), refused);
    for (let i = 0; i < 50 && !told.some((t) => t.includes("refused to keep")); i++) await sleep(100);
    check("and the player is told so in the game",
      told.includes("this browser refused to keep the progress: trying again"), told.join(" | "));
    await page.evaluate("window.refuse = false; new Promise((r) => setTimeout(r, 2500))");
    const later = await page.evaluate("flightline.saved().then(() => 'saved', (e) => e.message)");
    check("it is tried again, with nothing done in the game, and is done", later === "saved", later);
    await page.reload();
    const s = await started(page);
    check("and the clear is there after a reload", s.levelData[1] === 1, JSON.stringify(s.levelData));
    await closeTab(page);
    await browser.send("Target.disposeBrowserContext", { browserContextId: context });
  }

  console.log("== a browser that gives back no progress");
  {
    const context = await browser.newContext();
    const page = await browser.newPage(context);
    expectErrors.add(page.sessionId);
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Page.addScriptToEvaluateOnNewDocument", { source:
      "IDBFactory.prototype.open = function () { throw new DOMException('no storage here', 'SecurityError'); };" });
    await asPhone(page);
    await page.navigate(url);
    await started(page);
    for (let i = 0; i < 50 && !told.some((t) => t.includes("gave back no")); i++) await sleep(100);
    check("the game still starts, and tells the player nothing of this session is kept",
      told.includes("this browser gave back no progress: nothing of this session is kept"),
      told.join(" | "));
    await closeTab(page);
    await browser.send("Target.disposeBrowserContext", { browserContextId: context });
  }

  for (const noLocks of [false, true]) {
    console.log(`== two tabs${noLocks ? ", without Web Locks" : ""}`);
    const context = await browser.newContext();
    const first = await openPage(context, { noLocks });
    await started(first);
    check("the page keeps to one tab by " + (noLocks ? "the channel" : "Web Locks"),
      await first.evaluate("flightline.oneTab") === (noLocks ? "channel" : "locks"));
    await clearLevelOne(first);
    await first.evaluate("clearDrawn");
    // A tab that only waited and was closed (hidden, left) writes nothing over the progress.
    const idle = await openPage(context, { noLocks });
    await waitForOverlay(idle);
    await closeTab(idle);
    const second = await openPage(context, { noLocks });
    const said = await waitForOverlay(second);
    check("the second tab says the game is open in another", said === "Flightline is open in another tab.", said);
    await sleep(500);
    check("and waits: the first still plays, the second does not",
      await first.evaluate("flightline.playing()") && !(await second.evaluate("flightline.playing()")) &&
      (await overlay(first)) === "");

    await second.evaluate(`document.getElementById("elsewhere-button").click()`);
    let s = await started(second);
    check("taken over, the second tab plays with the first one's clear",
      (await overlay(second)) === "" && s.levelData[1] === 1, JSON.stringify(s.levelData));
    check("the first tab says it was taken over", (await overlay(first)) === "Flightline was taken over by another tab.",
      await overlay(first));
    const stopped = await first.evaluate(`new Promise((resolve) => {
      const before = JSON.stringify(flightline.frameTimes());
      setTimeout(() => resolve(JSON.stringify(flightline.frameTimes()) === before), 300);
    })`);
    check("and draws no more frames", !(await first.evaluate("flightline.playing()")) && stopped);

    // The second tab plays on (its own writes), then the first takes back.
    await tapWidget(second, "btn_start");
    await waitFor(second, (x) => x.menu === "inGame", 10000);
    const loaded = first.once("Page.loadEventFired", () => true, 120000);
    await first.evaluate(`document.getElementById("elsewhere-button").click()`);
    await loaded;
    s = await started(first);
    check("taken back, the first tab has its clear", s.levelData[0] === 2 && s.levelData[1] === 1,
      JSON.stringify(s.levelData));
    check("and the second says it was taken over", (await overlay(second)) === "Flightline was taken over by another tab.",
      await overlay(second));
    await closeTab(second);
    await closeTab(first);
    await browser.send("Target.disposeBrowserContext", { browserContextId: context });
  }

  check("the pages reported no errors", errors.length === 0, errors.join(" | "));
} catch (e) {
  error = e;
}
await endTest(checks, error, { browser, server, profile });
