// The page in a real browser: loads it, waits for the start menu, plays level 1 to a clear with
// touch events on the canvas (the automation language only reads the state and says where the
// widgets are), reloads and checks that the clear was kept, that the settings offer the vibration
// switch (the browser can buzz), and opens it in a browser set to
// German, which gets the game in German. Saves a screenshot of each screen
// and prints the download size, the time from the page's start to the start menu and the
// frame time.
//   node play-in-browser.mjs --site DIR --browser BINARY --out DIR
import { mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { Browser } from "./cdp.mjs";
import {
  asPhone, makeChecks, parseArgs, serve, sleep, strokeLevelOne, tapWidget, waitFor,
} from "./playing.mjs";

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

const profile = mkdtempSync(join(tmpdir(), "flightline-browser-"));
const { server, url } = await serve(args.site);
const browser = await Browser.launch(args.browser, profile);
let status = 1;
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

  console.log(`== the page at ${url}`);
  await page.navigate(url);
  await page.evaluate("flightline.ready");
  let s = await waitFor(page, (x) => x.menu === "startMenu" && x.canvases.includes("StartMenuCanvas"), 30000);
  const toMenuMs = await page.evaluate("performance.now()");
  check("the start menu shows", s.menu === "startMenu", JSON.stringify(s.menu));
  check("WebGL 2 draws the game", await page.evaluate(
    `!!document.getElementById("canvas").getContext("webgl2")`));
  const audioState = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";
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
  await shot(page, "6-offline.png");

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
  writeFileSync(join(args.out, "measured.json"), JSON.stringify({
    downloadBytes: size.raw, downloadGzipBytes: size.packed, loadToStartMenuMs: toMenuMs,
    frameWorkMeanMs: mean, frameWorkP95Ms: p95, animationFrameMs: gap,
  }, null, 2) + "\n");
  status = checks.failed === 0 ? 0 : 1;
} catch (e) {
  checks.failed++;
  console.log(`  FAIL  ${e.stack || e}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${checks.passed} passed, ${checks.failed} failed`);
process.exit(status);
