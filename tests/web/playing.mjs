// What the browser tests share: the local server, the game's state through the automation
// language, and the finger on the canvas.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// "--site DIR --out DIR" as an object; exits 2 when one of `needed` is missing.
export function parseArgs(argv, needed, name) {
  const args = Object.fromEntries(argv.reduce((pairs, a, i, all) => {
    if (a.startsWith("--")) pairs.push([a.slice(2), all[i + 1]]);
    return pairs;
  }, []));
  for (const need of needed) {
    if (!args[need]) { console.error(`${name}: --${need} is missing`); process.exit(2); }
  }
  return args;
}

// Counts and prints the checks.
export function makeChecks() {
  const checks = { passed: 0, failed: 0 };
  checks.check = (what, ok, detail = "") => {
    if (ok) { checks.passed++; console.log(`  ok    ${what}`); }
    else { checks.failed++; console.log(`  FAIL  ${what}${detail ? ": " + detail : ""}`); }
    return ok;
  };
  return checks;
}

// How a browser test ends: an error that stopped it is one more failure; the browser, the local
// server and the profile folder go whatever happened; the exit status says whether every check
// passed.
export async function endTest(checks, error, { browser, server, profile }) {
  if (error) {
    checks.failed++;
    console.log(`  FAIL  ${error.stack || error}`);
  }
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed === 0 ? 0 : 1);
}

// tools/web/serve.py on a free port: { server, url }.
export async function serve(site) {
  const portFile = join(mkdtempSync(join(tmpdir(), "flightline-serve-")), "address");
  const server = spawn("python3", [new URL("../../tools/web/serve.py", import.meta.url).pathname,
    site, "--port", "0", "--port-file", portFile], { stdio: ["ignore", "ignore", "inherit"] });
  for (let i = 0; i < 100; i++) {
    try { return { server, url: readFileSync(portFile, "utf8").trim() }; } catch { await sleep(100); }
  }
  server.kill();
  throw new Error("the local server did not start");
}

export async function state(page) {
  const text = await page.evaluate(`flightline.run("state")`);
  return JSON.parse(text.trim().split("\n").pop());
}

// Polls the state until `test` accepts it; the last state read is the answer either way.
export async function waitFor(page, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let s = await state(page);
  while (!test(s) && Date.now() < end) {
    await sleep(50);
    s = await state(page);
  }
  return s;
}

export async function tapWidget(page, name) {
  const p = await page.evaluate(`flightline.locate(${JSON.stringify(name)})`);
  await page.touch("touchStart", p.x, p.y);
  await sleep(50);
  await page.touch("touchEnd", p.x, p.y);
}

// A phone held upright: 390 x 844 CSS pixels, with touch.
export async function asPhone(page, dpr = 1) {
  await page.send("Emulation.setDeviceMetricsOverride",
    { width: 390, height: 844, deviceScaleFactor: dpr, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
}

// Level 1's clear by the finger: a stroke up from the launcher, the way it opens.
export async function strokeLevelOne(page) {
  const from = await page.evaluate(`flightline.locate("launcher")`);
  await page.touch("touchStart", from.x, from.y);
  await sleep(40);
  for (let z = 3; z <= 10; z++) {
    const p = await page.evaluate(`flightline.locate("10 ${z}")`);
    await page.touch("touchMove", p.x, p.y);
    await sleep(40);
  }
  await page.touch("touchEnd", from.x, from.y);
}

// Level 1's clear by a flick: the finger lands on the launcher and is already moving up the
// field before the game's next step (the page's frames are held while the touch starts and
// its first moves come, so they are one step's events), then goes on a move a frame.
export async function flickLevelOne(page) {
  const from = await page.evaluate(`flightline.locate("launcher")`);
  const points = [];
  for (let z = 3; z <= 10; z++) points.push(await page.evaluate(`flightline.locate("10 ${z}")`));
  await page.evaluate("Module.pauseMainLoop()");
  await page.touch("touchStart", from.x, from.y);
  await page.touch("touchMove", points[0].x, points[0].y);
  await page.touch("touchMove", points[1].x, points[1].y);
  await page.evaluate("Module.resumeMainLoop()");
  await sleep(40);
  const pressed = await state(page);
  for (const p of points.slice(2)) {
    await page.touch("touchMove", p.x, p.y);
    await sleep(20);
  }
  await page.touch("touchEnd", points[points.length - 1].x, points[points.length - 1].y);
  return pressed;
}

// A tap on an element of the page itself (not the game's canvas), by its CSS selector.
export async function tapElement(page, selector) {
  const p = await page.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
    .getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  await page.touch("touchStart", p.x, p.y);
  await sleep(50);
  await page.touch("touchEnd", p.x, p.y);
}

// A touch at a world point of the play plane ("X Z"), as a finger tapping the field.
export async function tapField(page, point) {
  const p = await page.evaluate(`flightline.locate(${JSON.stringify(point)})`);
  await page.touch("touchStart", p.x, p.y);
  await sleep(50);
  await page.touch("touchEnd", p.x, p.y);
}
