// The page in a real browser: loads it, waits for the start menu, plays level 1 to a clear with
// touch events on the canvas (the automation language only reads the state and says where the
// widgets are), reloads and checks that the clear was kept, that the settings offer the
// vibration switch (the browser can buzz). Clears level 1 again by a flick
// that lands and moves within one step, makes a level in the editor by touch, publishes it
// (the solver on the page's worker), watches its proof to a clear, moves its code through the
// system clipboard both ways (and through the paste field where reading is refused), and
// turns the phone on its side; opens it in a browser set to German, which gets the game in
// German. A first visit over a phone's network (9 Mbit/s, 60 ms) is
// timed and its bytes on the wire counted (held to the budget), and the encodings the server
// sends are checked. Saves a screenshot of each screen and prints the download size, the
// time from the page's start to the start menu, the frame time and the sound's gaps.
//   node play-in-browser.mjs --site DIR --browser BINARY --out DIR
import { mkdtempSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { get } from "node:http";
import { gzipSync } from "node:zlib";
import { Browser } from "./cdp.mjs";
import {
  asPhone, endTest, flickLevelOne, makeChecks, parseArgs, serve, sleep, state, strokeLevelOne,
  tapElement, tapField, tapWidget, waitFor,
} from "./playing.mjs";

// Bytes on the wire of a first visit, at most (the page, the program, the assets).
const WIRE_BUDGET = 2 * 1024 * 1024;

const args = parseArgs(process.argv.slice(2), ["site", "browser", "out"], "play-in-browser");
mkdirSync(args.out, { recursive: true });
const checks = makeChecks();
const check = checks.check;

// The download: every file of the site, as sent and as gzip sends it.
function downloadSize(site) {
  let raw = 0, packed = 0;
  for (const name of readdirSync(site)) {
    const file = join(site, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, packed };
}

async function shot(page, name) {
  writeFileSync(join(args.out, name), await page.screenshot());
}

const header = (headers, name) => {
  for (const [k, v] of Object.entries(headers || {})) if (k.toLowerCase() === name) return v;
  return "";
};

// A first visit over a phone's network: a fresh browser context (no cache, no offline copy),
// 9 Mbit/s down, 60 ms latency. The bytes that crossed the wire for the page's own requests,
// and how each file came (its encoding and caching).
async function coldLoad(browser, url) {
  const context = await browser.newContext();
  const page = await browser.newPage(context);
  const sizes = new Map(), files = new Map();
  // The service worker's own requests (the offline copy) count too: attached as it starts.
  const sessions = new Set([page.sessionId]);
  browser.on((m) => {
    if (m.method === "Target.targetCreated" && m.params.targetInfo.type === "service_worker" &&
        m.params.targetInfo.browserContextId === context) {
      browser.send("Target.attachToTarget", { targetId: m.params.targetInfo.targetId, flatten: true })
        .then(({ sessionId }) => {
          sessions.add(sessionId);
          return browser.send("Network.enable", {}, sessionId)
            .then(() => browser.send("Runtime.runIfWaitingForDebugger", {}, sessionId));
        }).catch(() => {});
    }
    if (!sessions.has(m.sessionId)) return;
    if (m.method === "Network.responseReceived") {
      const r = m.params.response;
      if (m.sessionId === page.sessionId) {
        files.set(m.params.requestId, { url: r.url, encoding: header(r.headers, "content-encoding"),
          cache: header(r.headers, "cache-control") });
      }
    }
    if (m.method === "Network.loadingFinished") {
      sizes.set(`${m.sessionId} ${m.params.requestId}`, m.params.encodedDataLength);
    }
  });
  await page.send("Network.enable");
  await page.send("Page.enable");
  await page.send("Runtime.enable");
  await page.send("Network.emulateNetworkConditions", { offline: false, latency: 60,
    downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
  await asPhone(page, 3);
  await page.navigate(url);
  await page.evaluate("flightline.ready");
  await waitFor(page, (x) => x.menu === "startMenu", 60000);
  const ms = await page.evaluate("performance.now()");
  const sum = () => [...sizes.values()].reduce((a, b) => a + b, 0);
  const toMenu = sum();
  await page.evaluate("navigator.serviceWorker.ready.then(() => true)");
  await sleep(3000);
  const music = await page.evaluate(MUSIC_MOUNTED);
  const byName = {};
  for (const [id, f] of files) {
    const name = new URL(f.url).pathname.split("/").pop() || "index.html";
    byName[name] = { ...f, bytes: sizes.get(`${page.sessionId} ${id}`) || 0 };
  }
  await browser.send("Target.closeTarget", { targetId: page.targetId });
  await browser.send("Target.disposeBrowserContext", { browserContextId: context });
  return { ms, toMenu, total: sum(), files: byName, music };
}

// The music's package, which the page fetches once the start menu shows, is mounted.
const MUSIC_MOUNTED = "['backgroundMusic', 'Swinging Pants'].every((n) => " +
  "FS.analyzePath('/assets/SoundManager/Music/' + n + '.ogg').exists)";

// One request to the server as a plain client would make it: { status, headers, length }.
function fetchRaw(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    get(url, { headers }, (res) => {
      let length = 0;
      res.on("data", (d) => { length += d.length; });
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, length }));
    }).on("error", reject);
  });
}

const profile = mkdtempSync(join(tmpdir(), "flightline-browser-"));
const { server, url } = await serve(args.site);
const browser = await Browser.launch(args.browser, profile);
let error = null;  // what stopped the test, if anything
try {
  const page = await browser.newPage();
  const errors = [];
  browser.on((m) => {
    if (m.sessionId !== page.sessionId) return;
    if (m.method === "Runtime.exceptionThrown") errors.push(m.params.exceptionDetails.text);
    if (m.method === "Runtime.consoleAPICalled" && m.params.type === "error") {
      errors.push(m.params.args.map((a) => a.value ?? a.description).join(" "));
    }
  });
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  // A phone held upright, with touch (--dpr: device pixels per CSS pixel).
  await asPhone(page, Number(args.dpr || 1));

  console.log(`== a first visit at 9 Mbit/s with 60 ms latency`);
  const cold = await coldLoad(browser, url);
  const names = JSON.parse(readFileSync(join(args.site, "names.js"), "utf8")
    .replace(/^[^{]*/s, "").replace(/;\s*$/, ""));
  const wasm = cold.files[names["flightline.wasm"]], data = cold.files[names["flightline.data"]];
  check("the program and the assets come brotli-compressed under their hashed names",
    !!wasm && !!data && wasm.encoding === "br" && data.encoding === "br",
    JSON.stringify({ wasm, data }));
  check("hashed names are kept for a year, the page itself is asked for again",
    !!wasm && /immutable/.test(wasm.cache) && /max-age=31536000/.test(wasm.cache) &&
    !!cold.files["index.html"] && /no-cache/.test(cold.files["index.html"].cache),
    JSON.stringify({ wasm: wasm && wasm.cache, page: cold.files["index.html"] }));
  const musicFile = cold.files[names["flightline-music.data"]];
  check("the music comes after the start menu, brotli-compressed, and is mounted",
    cold.music && !!musicFile && musicFile.encoding === "br",
    JSON.stringify({ musicFile, mounted: cold.music }));
  check(`a first visit stays within ${WIRE_BUDGET} bytes on the wire`, cold.total <= WIRE_BUDGET,
    `${cold.toMenu} to the start menu, ${cold.total} in all`);
  // What a client that takes gzip only, or nothing, is sent: the copy beside the file, or the
  // file itself, each whole.
  const wasmUrl = new URL(names["flightline.wasm"], url).href;
  const wasmFile = join(args.site, names["flightline.wasm"]);
  const asGzip = await fetchRaw(wasmUrl, "gzip;q=1.0, identity;q=0.5");
  const asIs = await fetchRaw(wasmUrl);
  const refused = await fetchRaw(wasmUrl, "br;q=0, gzip");
  check("gzip goes to a client without brotli, the plain file to one that asks for nothing",
    asGzip.headers["content-encoding"] === "gzip" && asGzip.length === statSync(wasmFile + ".gz").size &&
    asIs.headers["content-encoding"] === undefined && asIs.length === statSync(wasmFile).size &&
    refused.headers["content-encoding"] === "gzip" && /Accept-Encoding/i.test(asIs.headers.vary || ""),
    JSON.stringify([asGzip.headers, asIs.headers, refused.headers].map((h) => h["content-encoding"])));

  console.log(`== the page at ${url}`);
  await page.navigate(url);
  await page.evaluate("flightline.ready");
  let s = await waitFor(page, (x) => x.menu === "startMenu" && x.canvases.includes("StartMenuCanvas"), 30000);
  const toMenuMs = await page.evaluate("performance.now()");
  check("the start menu shows", s.menu === "startMenu", JSON.stringify(s.menu));
  check("WebGL 2 draws the game", await page.evaluate(
    `!!document.getElementById("canvas").getContext("webgl2")`));
  const audioState = "Module.sound && Module.sound.context() ? Module.sound.context().state : 'none'";
  const silentAtFirst = await page.evaluate(audioState);
  const music = s.music;
  check("the music is asked for before any tap, while the browser holds the sound",
    !!music && silentAtFirst === "suspended", `${music}, ${silentAtFirst}`);
  await sleep(500);
  await shot(page, "1-start-menu.png");
  const fresh = s.levelData;

  // Level 1 through the finger: the start button, then a stroke up from the launcher.
  await tapWidget(page, "btn_start");
  s = await waitFor(page, (x) => x.menu === "inGame" && x.isEnableTouch === true, 10000);
  check("a tap on start plays level 1", s.menu === "inGame" && s.texts.txt_level === "level 1",
    JSON.stringify({ menu: s.menu, level: s.texts && s.texts.txt_level }));
  await sleep(300);
  await shot(page, "2-level-1.png");
  const audio = await page.evaluate(audioState);
  check("the sound started with the first tap, the same music on", audio === "running" &&
    s.music === music, `${audio}, ${s.music}`);

  await strokeLevelOne(page);
  s = await waitFor(page, (x) => x.menu === "result", 20000);
  check("the stroke clears level 1", s.menu === "result" && s.result === "clear",
    JSON.stringify({ menu: s.menu, result: s.result }));
  check("the clear is recorded", s.levelData[0] === 2 && s.levelData[1] === 1,
    `${JSON.stringify(fresh)} -> ${JSON.stringify(s.levelData)}`);
  await sleep(500);
  await shot(page, "3-result.png");

  // Frames: how long the game's own work takes in each, and how often they come.
  const frames = await page.evaluate("flightline.frameTimes()");
  const intervals = await page.evaluate(`new Promise((resolve) => {
    const t = []; const step = (now) => { t.push(now); if (t.length < 121) requestAnimationFrame(step);
      else resolve(t.slice(1).map((v, i) => v - t[i])); }; requestAnimationFrame(step); })`);

  // The progress outlives the page.
  await page.evaluate("flightline.saved()");
  await page.reload();
  await page.evaluate("flightline.ready");
  s = await waitFor(page, (x) => x.menu === "startMenu", 30000);
  check("after a reload the clear is still there", s.levelData[0] === 2 && s.levelData[1] === 1,
    JSON.stringify(s.levelData));
  await tapWidget(page, "btn_level");
  s = await waitFor(page, (x) => x.menu === "stage", 10000);
  check("the level list shows level 2 open", s.menu === "stage" &&
    JSON.stringify(s.buttons).includes("level_2/btn_select"), JSON.stringify(s.buttons));
  await sleep(800);
  await shot(page, "4-levels-after-reload.png");

  // A flick: the finger lands on the launcher and moves on before the game's next step.
  await tapWidget(page, "level_1/btn_select");
  s = await waitFor(page, (x) => x.menu === "inGame" && x.isEnableTouch === true, 10000);
  await sleep(300);
  const pressed = await flickLevelOne(page);
  check("a flick that lands and moves within one step is taken on the launcher",
    pressed.arrow && pressed.arrow.active === true, JSON.stringify(pressed.arrow));
  s = await waitFor(page, (x) => x.menu === "result", 20000);
  check("the flick clears level 1", s.menu === "result" && s.result === "clear",
    JSON.stringify({ menu: s.menu, result: s.result }));
  await tapWidget(page, "btn_goMain");
  await waitFor(page, (x) => x.menu === "startMenu" && x.fade === false, 10000);
  await tapWidget(page, "btn_level");
  await waitFor(page, (x) => x.menu === "stage" && x.fade === false, 10000);

  // A level made by touch in the editor, at the smallest phone's size.
  await page.send("Emulation.setDeviceMetricsOverride",
    { width: 360, height: 640, deviceScaleFactor: 2, mobile: true });
  await sleep(300);
  await tapWidget(page, "btn_myLevels");
  await waitFor(page, (x) => x.menu === "myLevels" && x.fade === false, 10000);
  await tapWidget(page, "btn_new");
  s = await waitFor(page, (x) => x.menu === "editor" && x.fade === false, 10000);
  await sleep(300);
  await tapField(page, "10 20");
  s = await waitFor(page, (x) => x.editor && x.editor.targets === 1, 5000);
  check("a tap on the field places a target in the editor", s.editor && s.editor.targets === 1,
    JSON.stringify(s.editor));
  await sleep(300);
  await shot(page, "7-editor-360x640.png");
  const framesBefore = (await page.evaluate("flightline.frameTimes()")).length;
  const publishedAt = Date.now();
  await tapWidget(page, "btn_publish");
  s = await waitFor(page, (x) => x.editor && x.editor.published === true, 60000);
  const drawn = (await page.evaluate("flightline.frameTimes()")).length - framesBefore;
  check("PUBLISH proves the level on the page's worker and keeps it",
    s.editor && s.editor.published === true && s.editor.level === 1, JSON.stringify(s.editor));
  check("the page drew on while the solver worked", drawn > 0, `${drawn} frames`);
  const proofMs = Date.now() - publishedAt;
  const code = s.editor.code;
  await tapWidget(page, "btn_watch");
  s = await waitFor(page, (x) => x.menu === "result", 30000);
  check("WATCH plays the proof to a clear", s.menu === "result" && s.result === "clear",
    JSON.stringify({ menu: s.menu, result: s.result, single: s.singleLevel }));
  await tapWidget(page, "btn_goMain");
  await waitFor(page, (x) => x.menu === "editor" && x.fade === false, 10000);
  await tapWidget(page, "btn_back");
  await waitFor(page, (x) => x.menu === "myLevels" && x.fade === false, 10000);

  // The code through the system clipboard: SHARE writes it, PASTE CODE reads it after the tap.
  const origin = new URL(url).origin;
  await browser.send("Browser.grantPermissions",
    { origin, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
  await page.send("Emulation.setFocusEmulationEnabled", { enabled: true });
  await tapWidget(page, "row_1/btn_share");
  await sleep(300);
  const copied = await page.evaluate("navigator.clipboard.readText()");
  check("SHARE puts the level's code on the system clipboard", copied === code,
    JSON.stringify({ copied, code }));
  await page.evaluate(`navigator.clipboard.writeText(${JSON.stringify(code)})`);
  await tapWidget(page, "btn_paste");
  s = await waitFor(page, (x) => x.myLevels && x.myLevels.length === 2, 5000);
  check("PASTE CODE reads the system clipboard: the code is kept as a new draft",
    s.myLevels.length === 2 && /kept as draft #2/.test(s.myLevelsMessage),
    JSON.stringify({ levels: s.myLevels, message: s.myLevelsMessage }));
  // Where the browser will not give the clipboard, the code is pasted into a field.
  await browser.send("Browser.setPermission",
    { origin, permission: { name: "clipboard-read" }, setting: "denied" });
  await tapWidget(page, "btn_paste");
  const asked = await page.evaluate(`new Promise((resolve) => { const t0 = performance.now();
    const look = () => !document.getElementById("paste").hidden ? resolve(true)
      : performance.now() - t0 > 5000 ? resolve(false) : setTimeout(look, 50); look(); })`);
  check("a refused clipboard read offers a field to paste into", asked);
  await shot(page, "8-paste-field-360x640.png");
  if (asked) {
    await page.send("Input.insertText", { text: code });
    await tapElement(page, "#paste button[type=submit]");
  }
  s = await waitFor(page, (x) => x.myLevels && x.myLevels.length === 3, 5000);
  check("the code pasted into the field is kept as a draft", s.myLevels.length === 3,
    JSON.stringify({ levels: s.myLevels, message: s.myLevelsMessage }));
  await asPhone(page, Number(args.dpr || 1));
  await sleep(300);
  await tapWidget(page, "btn_back");
  s = await waitFor(page, (x) => x.menu === "stage" && x.fade === false, 10000);
  check("back from My levels to the level list", s.menu === "stage", s.menu);

  // The browser's back gesture is the game's back key.
  await page.evaluate("history.back()");
  const before = s.menu;
  s = await waitFor(page, (x) => x.menu !== before, 5000);
  check("the back gesture leaves the screen", s.menu !== before, `${before} -> ${s.menu}`);
  await sleep(800);
  await shot(page, "5-after-back.png");

  // A phone's browser can buzz: the settings offer the vibration switch beside the language.
  if (s.menu !== "startMenu") {
    await page.evaluate("history.back()");
    s = await waitFor(page, (x) => x.menu === "startMenu", 5000);
  }
  await tapWidget(page, "btn_settings");
  s = await waitFor(page, (x) => x.menu === "settings", 10000);
  check("the settings offer vibration where the browser can buzz",
    s.buttons.includes("btn_vibration") && s.buttons.includes("btn_language"),
    JSON.stringify(s.buttons));
  await sleep(800);
  await shot(page, "8-settings.png");

  // The browser's language: a browser set to German (a storage of its own, so no choice is
  // kept yet) gets the game in German.
  const german = await browser.newPage(await browser.newContext());
  await german.send("Page.enable");
  const { userAgent } = await browser.send("Browser.getVersion");
  await german.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: "de-DE,de" });
  await asPhone(german, Number(args.dpr || 1));
  await german.navigate(url);
  await german.evaluate("flightline.ready");
  await waitFor(german, (x) => x.menu === "startMenu", 30000);
  await sleep(300);
  await shot(german, "7-start-menu-de.png");
  await tapWidget(german, "btn_start");
  s = await waitFor(german, (x) => x.menu === "inGame" && x.isEnableTouch === true, 10000);
  check("a browser in German gets the game in German", s.texts.txt_level === "Level 1",
    JSON.stringify(s.texts && s.texts.txt_level));

  // Installable: a manifest the browser reads without complaint, and a service worker that
  // has the whole game, so the page plays offline.
  const manifest = await page.send("Page.getAppManifest");
  check("the web app manifest reads cleanly", !!manifest.data && manifest.errors.length === 0,
    JSON.stringify(manifest.errors));
  check("a service worker keeps the page", await page.evaluate(
    "navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)"));
  // The server goes away: nothing answers at the page's address any more.
  const stopped = new Promise((resolve) => server.once("exit", resolve));
  server.kill();
  await stopped;
  await page.reload();
  await page.evaluate("flightline.ready");
  s = await waitFor(page, (x) => x.menu === "startMenu", 30000);
  check("offline, the page still starts, with the progress", s.menu === "startMenu" &&
    s.levelData[1] === 1, JSON.stringify({ menu: s.menu, levelData: s.levelData }));
  const offlineMusic = Date.now() + 5000;
  while (!(await page.evaluate(MUSIC_MOUNTED)) && Date.now() < offlineMusic) await sleep(50);
  check("offline, the music is there too", await page.evaluate(MUSIC_MOUNTED), "");
  await shot(page, "6-offline.png");

  // The canvas follows its box: the safe area grows without the window changing size.
  const bufferScale = `(() => { const c = document.getElementById("canvas"); const r = c.getBoundingClientRect();
    return [c.width / (r.width * devicePixelRatio), c.height / (r.height * devicePixelRatio)]; })()`;
  await page.evaluate(`document.getElementById("stage").style.top = "60px"`);
  await sleep(500);
  const scale = await page.evaluate(bufferScale);
  check("the canvas's buffer follows its box when only the box changes",
    scale.every((v) => Math.abs(v - 1) < 0.02), JSON.stringify(scale));
  await page.evaluate(`document.getElementById("stage").style.top = ""`);

  // A phone on its side: the card over the paused game; upright again, the game goes on. A
  // desktop browser's wide window keeps the game.
  await page.send("Emulation.setDeviceMetricsOverride",
    { width: 640, height: 360, deviceScaleFactor: 2, mobile: true, screenOrientation: { type: "landscapePrimary", angle: 90 } });
  await sleep(500);
  const turnShown = () => page.evaluate(`!document.getElementById("turn").hidden`);
  const frameNow = async () => (await page.evaluate("flightline.frameTimes()")).length;
  const sideways = await turnShown();
  const f0 = await frameNow();
  await sleep(500);
  const f1 = await frameNow();
  check("on its side, a phone shows the turn card over the paused game", sideways && f1 === f0,
    JSON.stringify({ sideways, frames: f1 - f0 }));
  await shot(page, "9-landscape-card-640x360.png");
  await page.send("Emulation.setDeviceMetricsOverride",
    { width: 360, height: 640, deviceScaleFactor: 2, mobile: true, screenOrientation: { type: "portraitPrimary", angle: 0 } });
  await sleep(500);
  const upright = !(await turnShown());
  const f2 = await frameNow();
  await sleep(300);
  check("upright again, the card goes and the game goes on", upright && (await frameNow()) > f2);
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: false });
  await page.send("Emulation.setDeviceMetricsOverride",
    { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
  await sleep(500);
  check("a wide desktop window keeps the game, letterboxed, without the card",
    !(await turnShown()), "");
  await shot(page, "10-desktop-wide.png");
  await asPhone(page, Number(args.dpr || 1));

  // The sound on long frames: the processor slowed four times for 3 s of the start menu's music.
  // A touch on the start menu's empty top corner: the sound may start again after the reload.
  await page.touch("touchStart", 4, 4);
  await page.touch("touchEnd", 4, 4);
  await sleep(300);
  const soundBefore = await page.evaluate("flightline.sound()");
  await page.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await sleep(3000);
  await page.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const soundAfter = await page.evaluate("flightline.sound()");
  check("the sound plays on from the worklet while the processor is slowed",
    soundAfter.state === "running" && soundAfter.playedMs - soundBefore.playedMs > 2000,
    JSON.stringify({ before: soundBefore, after: soundAfter }));

  // Every screen a player meets (but the editor's and My levels', laid out on their own) at the
  // smallest phone's width: each target a finger can press measures 44 CSS pixels both ways.
  await page.send("Emulation.setDeviceMetricsOverride",
    { width: 360, height: 640, deviceScaleFactor: 2, mobile: true });
  await sleep(300);
  const small = [];
  async function measureTargets(where, extra = []) {
    await sleep(300);
    const shown = await state(page);
    for (const name of [...shown.buttons, ...extra]) {
      const p = await page.evaluate(`flightline.locate(${JSON.stringify(name)})`);
      if (Math.min(p.width, p.height) < 44) {
        small.push(`${where} ${name} ${p.width.toFixed(0)}x${p.height.toFixed(0)}`);
      }
    }
  }
  const go = async (lines) => page.evaluate(`flightline.run(${JSON.stringify(lines)})`);
  await measureTargets("start menu");
  await go("tap btn_settings\nframes 40");
  await measureTargets("settings", ["slider_music", "slider_sound"]);
  await go("key back\nframes 40\ntap btn_level\nframes 40");
  await measureTargets("level list");
  await go("tap btn_watch\nframes 40");
  await measureTargets("replay");
  await go("key back\nframes 40\ntap level_2/btn_select\nframes 40");
  await measureTargets("in play");
  await go("stroke 9,2 8,2 7,2\nwait-result\nframes 30");
  await measureTargets("result");
  check("every target a finger presses is 44 CSS px or more at 360 wide", small.length === 0,
    small.join(", "));
  await asPhone(page, Number(args.dpr || 1));

  check("the page reported no errors", errors.length === 0, errors.join(" | "));

  const size = downloadSize(args.site);
  const sorted = [...frames].sort((a, b) => a - b);
  const mean = frames.reduce((a, b) => a + b, 0) / Math.max(1, frames.length);
  const p95 = sorted[Math.floor(sorted.length * 0.95)] || 0;
  const gap = intervals.reduce((a, b) => a + b, 0) / Math.max(1, intervals.length);
  console.log("== measured");
  console.log(`  download: ${(size.raw / 1048576).toFixed(2)} MB, ${(size.packed / 1048576).toFixed(2)} MB compressed (gzip -9)`);
  console.log(`  page start to start menu: ${Math.round(toMenuMs)} ms`);
  console.log(`  frame work: ${mean.toFixed(2)} ms mean, ${p95.toFixed(2)} ms at the 95th percentile over ${frames.length} frames`);
  console.log(`  animation frames: every ${gap.toFixed(2)} ms`);
  console.log(`  first visit at 9 Mbit/s, 60 ms: ${Math.round(cold.ms)} ms to the start menu, ` +
    `${(cold.toMenu / 1048576).toFixed(2)} MB on the wire by then, ${(cold.total / 1048576).toFixed(2)} MB with the offline copy`);
  console.log(`  publishing a one-target level on the worker: ${proofMs} ms`);
  const gaps = soundAfter.gaps - soundBefore.gaps;
  console.log(`  sound: ${soundAfter.leadMs.toFixed(0)} ms ahead; ${gaps} gaps in 3 s with the processor slowed 4x ` +
    `(longest ${soundAfter.longestGapMs.toFixed(0)} ms), ${soundBefore.gaps} before over the whole run`);
  writeFileSync(join(args.out, "measured.json"), JSON.stringify({
    downloadBytes: size.raw, downloadGzipBytes: size.packed, loadToStartMenuMs: toMenuMs,
    frameWorkMeanMs: mean, frameWorkP95Ms: p95, animationFrameMs: gap,
    firstVisit9MbitMs: cold.ms, firstVisitWireBytesToMenu: cold.toMenu, firstVisitWireBytes: cold.total,
    firstVisitFiles: cold.files, publishMs: proofMs,
    soundLeadMs: soundAfter.leadMs, soundGapsSlowed4x: gaps, soundLongestGapMs: soundAfter.longestGapMs,
  }, null, 2) + "\n");
} catch (e) {
  error = e;
}
await endTest(checks, error, { browser, server, profile });
