// The editor and "My levels" in a real browser on a small phone (360 x 640 CSS pixels), by
// touch alone: a target placed by a touch on the field and dragged to another grid point (the
// point under the finger lit while it moves), the kind buttons and the rows' buttons taken by a
// touch near their corners (so each is a touch target of at least 43 by 43 CSS pixels), and
// screenshots of both screens at that width.
//   node edit-in-browser.mjs --site DIR --browser BINARY --out DIR
import { mkdirSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browser } from "./cdp.mjs";
import { endTest, makeChecks, parseArgs, serve, sleep, tapWidget, waitFor } from "./playing.mjs";

const args = parseArgs(process.argv.slice(2), ["site", "browser", "out"], "edit-in-browser");
mkdirSync(args.out, { recursive: true });
const checks = makeChecks();
const check = checks.check;

const locate = (page, what) => page.evaluate(`flightline.locate(${JSON.stringify(what)})`);
const at = (x, z) => `${x} ${z}`;
// The grid point at world (x, z): column x - 1, row z - 5, 35 rows a column.
const point = (x, z) => (x - 1) * 35 + (z - 5);

// A button that leads to another screen, tapped again when a busy machine let the click lock
// drop the tap; then the fade waited out.
async function goTo(page, button, menu) {
  for (let i = 0; i < 5; i++) {
    await tapWidget(page, button);
    let s = await waitFor(page, (x) => x.menu === menu, 5000);
    if (s.menu !== menu) continue;
    s = await waitFor(page, (x) => x.fade === false, 5000);
    await sleep(600);
    return s;
  }
  throw new Error(`${button} does not lead to ${menu}`);
}

async function touchAt(page, p, holdMs = 50) {
  await page.touch("touchStart", p.x, p.y);
  await sleep(holdMs);
  await page.touch("touchEnd", p.x, p.y);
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
  });
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride",
    { width: 360, height: 640, deviceScaleFactor: 2, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await page.navigate(url);
  await page.evaluate("flightline.ready");
  let s = await waitFor(page, (x) => x.menu === "startMenu", 30000);

  console.log("== the editor by touch");
  await goTo(page, "btn_level", "stage");
  await goTo(page, "btn_myLevels", "myLevels");
  s = await goTo(page, "btn_new", "editor");
  check("NEW opens the editor", s.menu === "editor", s.menu);

  await touchAt(page, await locate(page, at(10, 14)));
  s = await waitFor(page, (x) => x.editor.targets === 1, 3000);
  check("a touch on an empty point places a target there, chosen",
    s.editor.targets === 1 && s.editor.chosen === 1 && s.editor.code.endsWith(`#1 E${point(10, 14)}`),
    JSON.stringify(s.editor));

  // A drag: the finger down on the target, moved over two points, lifted on the second.
  const from = await locate(page, at(10, 14));
  await page.touch("touchStart", from.x, from.y);
  await sleep(60);
  for (const [x, z] of [[10.6, 14.7], [11.2, 15.4], [12, 16]]) {
    const p = await locate(page, at(x, z));
    await page.touch("touchMove", p.x, p.y);
    await sleep(60);
  }
  s = await waitFor(page, (x) => x.editor.dragOver === point(12, 16), 3000);
  check("while it is dragged, the point under the finger is lit", s.editor.dragOver === point(12, 16),
    JSON.stringify(s.editor.dragOver));
  const to = await locate(page, at(12, 16));
  await page.touch("touchEnd", to.x, to.y);
  s = await waitFor(page, (x) => x.editor.code && x.editor.code.endsWith(`E${point(12, 16)}`), 3000);
  check("the drag moves the target to that grid point", s.editor.targets === 1 &&
    s.editor.code.endsWith(`#1 E${point(12, 16)}`) && s.editor.dragOver === -1, JSON.stringify(s.editor));

  // The kind buttons, each touched 21.5 CSS pixels off its centre towards a corner.
  const corners = [[-21.5, -21.5], [21.5, 21.5], [21.5, -21.5], [-21.5, 21.5]];
  const kinds = [["btn_bomb", "bomb"], ["btn_fat", "fat"], ["btn_mars", "Mars"], ["btn_plain", "plain"]];
  for (let i = 0; i < kinds.length; i++) {
    const [button, kind] = kinds[i];
    const c = await locate(page, button);
    await touchAt(page, { x: c.x + corners[i][0], y: c.y + corners[i][1] });
    s = await waitFor(page, (x) => x.editor.kind === kind, 2000);
    check(`${button} takes a touch near its corner`, s.editor.kind === kind, s.editor.kind);
    await sleep(100);
  }
  check("the kind buttons change no target placed", s.editor.code.endsWith(`#1 E${point(12, 16)}`),
    s.editor.code);
  await sleep(300);
  writeFileSync(join(args.out, "editor-360.png"), await page.screenshot());

  console.log("== My levels by touch");
  s = await goTo(page, "btn_back", "myLevels");
  check("back on My levels, the level kept", s.menu === "myLevels" && s.myLevels.length === 1,
    JSON.stringify(s.myLevels));
  const name = s.myLevelNames[0];
  const c = await locate(page, "row_1/btn_name");
  await touchAt(page, { x: c.x + 21.5, y: c.y - 21.5 });
  s = await waitFor(page, (x) => x.myLevelNames[0] !== name, 2000);
  check("NAME takes a touch near its corner and gives another name", s.myLevelNames[0] !== name,
    JSON.stringify(s.myLevelNames));
  const copy = await locate(page, "row_1/btn_copy");
  await touchAt(page, { x: copy.x - 21.5, y: copy.y + 21.5 });
  s = await waitFor(page, (x) => x.myLevels.length === 2, 2000);
  check("COPY keeps a second level", s.myLevels.length === 2, JSON.stringify(s.myLevels));
  await sleep(300);
  writeFileSync(join(args.out, "my-levels-360.png"), await page.screenshot());

  check("the page reported no errors", errors.length === 0, errors.join(" | "));
} catch (e) {
  error = e;
}
await endTest(checks, error, { browser, server, profile });
