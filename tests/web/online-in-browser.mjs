// The online game in a real browser, the page served by flightline-server itself (--site), so
// the page's own origin is the server: the account is made on the first answer; a level
// another player published is in the newest list, played by touch to a verified clear that the
// hub counts; the day's level cleared by touch reaches the board; a code made on another device
// typed on the key pad links the page to that account, and the clears of both are merged both
// ways; with the server stopped the page plays on, a clear waits in the outbox and is sent once
// the server is back.
//   node online-in-browser.mjs --site DIR --browser BINARY --server PROGRAM --game PROGRAM
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browser } from "./cdp.mjs";
import { asPhone, makeChecks, parseArgs, sleep, tapWidget, waitFor } from "./playing.mjs";

const args = parseArgs(process.argv.slice(2), ["site", "browser", "server", "game"],
  "online-in-browser");
const checks = makeChecks();
const check = checks.check;
const work = mkdtempSync(join(tmpdir(), "flightline-online-"));

// The server on a free port (then on the same one again after a stop).
let server = null;
let base = "";
async function startServer(port = 0) {
  server = spawn(args.server, ["--data", join(work, "server"), "--port", String(port), "--site",
    args.site, "--workers", "2", "--quiet"], { stdio: ["ignore", "pipe", "inherit"] });
  let said = "";
  server.stdout.on("data", (d) => { said += d; });
  for (let i = 0; i < 100 && !/listening on (http:\/\/[0-9.:]+)/.test(said); i++) await sleep(50);
  const m = /listening on (http:\/\/[0-9.:]+)/.exec(said);
  if (!m) throw new Error(`the server did not start: ${said}`);
  base = m[1];
}
async function stopServer() {
  const gone = new Promise((r) => server.once("exit", r));
  server.kill();
  await gone;
}
async function api(method, path, body, auth) {
  const headers = { "Content-Type": "application/json" };
  if (auth) headers.Authorization = `Bearer ${auth.id}.${auth.secret}`;
  const r = await fetch(base + path, { method, headers, body: body ? JSON.stringify(body) : undefined });
  return { status: r.status, body: await r.json() };
}

// A replay's stroke as the server takes it: the frames before the press, then the moves.
function strokeOf(replay) {
  let wait = 0, pressed = false;
  const points = [];
  for (const line of replay.split("\n")) {
    const w = line.trim().split(/\s+/);
    if (w[0] === "press") pressed = true;
    if (w[0] === "frames" && !pressed) wait += Number(w[1]);
    if (w[0] === "move") points.push([Number(w[1]), Number(w[2])]);
  }
  return { wait, points };
}
// The same stroke drawn by a finger on the page, from the launcher.
async function drawStroke(page, stroke) {
  const from = await page.evaluate(`flightline.locate("launcher")`);
  await page.touch("touchStart", from.x, from.y);
  await sleep(30);
  for (const [x, z] of stroke.points) {
    const p = await page.evaluate(`flightline.locate("${x} ${z}")`);
    await page.touch("touchMove", p.x, p.y);
    await sleep(20);
  }
  const last = stroke.points[stroke.points.length - 1];
  const end = await page.evaluate(`flightline.locate("${last[0]} ${last[1]}")`);
  await page.touch("touchEnd", end.x, end.y);
}
async function type(page, text) {
  for (const c of text) await tapWidget(page, `key_${c}`);
}
async function go(page, button, menu) {
  await tapWidget(page, button);
  return waitFor(page, (x) => x.menu === menu && !x.fade && !x.isLockClick, 10000);
}
const idle = (x) => x.online.inFlight === 0;

let status = 1;
let browser = null;
try {
  await startServer();
  // Another player: a proven level of its own (the game's solver), published with its proof.
  const author = (await api("POST", "/v1/accounts", { name: "SEED" })).body;
  writeFileSync(join(work, "level.txt"), "#1 E165\n#2 E494\n");
  execFileSync(args.game, ["--publish", join(work, "level.txt"), "--data-dir", join(work, "author")]);
  const proofText = readFileSync(join(work, "author/levels/level_0001.proof.txt"), "utf8");
  const code = /# code: (.*)/.exec(proofText)[1];
  const proof = strokeOf(proofText);
  const published = await api("POST", "/v1/levels", { code, name: "Two still", proof }, author);
  check("the other player's level is published", published.status === 201, JSON.stringify(published));
  const levelId = published.body.id;

  browser = await Browser.launch(args.browser, join(work, "profile"));
  const page = await browser.newPage();
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await asPhone(page);
  await page.navigate(base + "/");
  await page.evaluate("flightline.ready");
  let s = await waitFor(page, (x) => x.menu === "startMenu" && x.online.account !== null, 30000);
  check("the page's origin is its server, and an account is made on the first answer",
    s.online.server === base && s.online.account !== null, JSON.stringify(s.online));

  // The hub by touch: the level in the newest list, played to a clear the server verified.
  await go(page, "btn_level", "stage");
  await go(page, "btn_online", "online");
  s = await waitFor(page, (x) => x.hub.length > 0, 10000);
  check("the newest list shows the level, its author and counts",
    s.hub.length === 1 && s.hub[0].id === levelId && s.hub[0].author === "SEED" &&
    s.hub[0].clears === 0, JSON.stringify(s.hub));
  await tapWidget(page, "hub_1/btn_play");
  s = await waitFor(page, (x) => x.menu === "inGame" && x.isEnableTouch && !x.fade, 10000);
  check("PLAY starts it", s.singleLevel === `online ${levelId} Two still`, s.singleLevel);
  await drawStroke(page, proof);
  s = await waitFor(page, (x) => x.menu === "result", 20000);
  check("the finger's stroke clears it", s.result === "clear", s.result);
  s = await waitFor(page, (x) => x.online.queued === 0 && idle(x), 10000);
  check("the clear is sent", s.online.queued === 0, JSON.stringify(s.online));
  const counted = await api("GET", `/v1/levels/${levelId}`);
  check("the hub counts the verified clear", counted.body.clears === 1 && counted.body.plays === 1,
    JSON.stringify(counted.body));
  await go(page, "btn_goMain", "online");

  // The day's level by touch, its result on the board.
  const today = (await api("GET", "/v1/daily/today")).body;
  const dailyReplay = execFileSync(args.game, ["--daily", today.date]).toString();
  await go(page, "btn_back", "stage");
  await go(page, "btn_goMain", "startMenu");
  await tapWidget(page, "btn_daily");
  s = await waitFor(page, (x) => x.menu === "inGame" && x.isEnableTouch && !x.fade, 10000);
  await drawStroke(page, strokeOf(dailyReplay));
  s = await waitFor(page, (x) => x.menu === "result", 20000);
  check("the day's level is cleared by touch", s.result === "clear", s.result);
  s = await waitFor(page, (x) => x.online.queued === 0 && idle(x), 10000);
  const board = (await api("GET", `/v1/daily/${today.date}/board`)).body;
  check("the result is on the day's board", board.players === 1 && board.top.length === 1,
    JSON.stringify(board));
  await tapWidget(page, "btn_goMain");
  s = await waitFor(page, (x) => x.menu === "online" && x.board.rank === 1 && idle(x), 10000);
  check("left for the menu, the day's board shows the player's place",
    s.hubList === "daily" && s.board.rank === 1 && s.board.top === 1, JSON.stringify(s.board));

  // Linked to the other player's account by the code it shows; each had clears the other lacks.
  await api("POST", "/v1/progress", { levels: [{ level: 5, state: 2, tries: 1, best: 300 }] }, author);
  const link = (await api("POST", "/v1/me/link-code", {}, author)).body;
  await go(page, "btn_back", "stage");
  await go(page, "btn_goMain", "startMenu");
  await tapWidget(page, "btn_start");
  s = await waitFor(page, (x) => x.menu === "inGame" && x.isEnableTouch && !x.fade, 10000);
  const one = await page.evaluate(`flightline.locate("launcher")`);
  // Level 1 by the finger: a stroke up from the launcher.
  await page.touch("touchStart", one.x, one.y);
  for (let z = 3; z <= 10; z++) {
    const p = await page.evaluate(`flightline.locate("10 ${z}")`);
    await sleep(30);
    await page.touch("touchMove", p.x, p.y);
  }
  await page.touch("touchEnd", one.x, one.y);
  s = await waitFor(page, (x) => x.menu === "result", 20000);
  await go(page, "btn_goMain", "startMenu");
  await go(page, "btn_settings", "settings");
  await go(page, "btn_online", "account");
  await tapWidget(page, "btn_enterCode");
  await waitFor(page, (x) => x.buttons.some((b) => b.endsWith("key_ok")), 5000);
  await type(page, link.code);
  await tapWidget(page, "key_ok");
  s = await waitFor(page, (x) => x.online.name === "SEED" && x.online.message.startsWith("progress merged"), 10000);
  check("the typed code links the page to the other account", s.online.name === "SEED",
    JSON.stringify(s.online));
  check("the other device's clear is here", s.levelData[5] === 2 && s.levelData[0] === 2,
    JSON.stringify(s.levelData.slice(0, 7)));
  const theirs = (await api("GET", "/v1/progress", null, author)).body;
  const level0 = theirs.levels.find((l) => l.level === 0);
  check("and the page's clear is the other device's", level0 && level0.state === 2,
    JSON.stringify(theirs.levels));

  // The server stopped: the page plays on, the kept level's clear waits, then goes.
  await go(page, "btn_back", "settings");
  await go(page, "btn_goMain", "startMenu");
  await go(page, "btn_level", "stage");
  const port = new URL(base).port;
  await stopServer();
  await go(page, "btn_online", "online");
  s = await waitFor(page, (x) => x.hubMessage.includes("could not be reached"), 10000);
  check("offline, the hub says so", s.hubMessage.includes("could not be reached"), s.hubMessage);
  await tapWidget(page, "btn_kept");
  s = await waitFor(page, (x) => x.hub.length === 1, 5000);
  await tapWidget(page, "hub_1/btn_play");
  s = await waitFor(page, (x) => x.menu === "inGame" && x.isEnableTouch && !x.fade, 10000);
  check("offline, the kept level plays", s.singleLevel === `online ${levelId} Two still`, s.singleLevel);
  await drawStroke(page, proof);
  s = await waitFor(page, (x) => x.menu === "result", 20000);
  s = await waitFor(page, (x) => x.online.queued === 1 && idle(x), 10000);
  check("offline, its clear waits in the outbox", s.result === "clear" && s.online.queued === 1,
    JSON.stringify(s.online));
  await startServer(port);
  await go(page, "btn_goMain", "online");
  await tapWidget(page, "btn_newest");
  s = await waitFor(page, (x) => x.online.queued === 0 && idle(x), 20000);
  check("the server back, the outbox drains", s.online.queued === 0, JSON.stringify(s.online));
  status = checks.failed > 0 ? 1 : 0;
  console.log(`online-in-browser: ${checks.passed} passed, ${checks.failed} failed`);
} catch (e) {
  console.log(`online-in-browser: ${e.stack || e}`);
} finally {
  if (browser) await browser.close();
  if (server) server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.exit(status);
