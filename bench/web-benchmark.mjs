// The browser build measured in headless Chromium, each figure beside a reference of the same
// run (bench/run-web-benchmarks.sh builds and starts it):
//   node bench/web-benchmark.mjs FOLDER
// - start-up: navigation start to the first frame that shows the square painted, the game
//   against a bare page that this script writes itself with the same kind of things (a menu
//   bar of three menus, six labels in the layouts' two faces from the game's own font files,
//   and a square that a script paints on a canvas), both served by scripts/serve-web.py from
//   one folder, each start in a fresh browser context (nothing cached), in turn;
// - key to painted: a key-down's event time to the square's canvas drawn in the new colour,
//   and to the first frame after it;
// - display period: the key-down's time to the square's canvas drawn neutral again, against
//   the set 3000 ms and 1000 ms (typed into the settings dialog);
// - transfer: what a first visit loads, each file as gzip -9 would send it.
// Times come from the page's own clock (performance.now() and the events' timeStamp). The
// canvas's drawing calls are timed by wrappers that the page gets before its scripts run.
// RUNS (start-ups of each page, 15), PERIODS (display periods of each length, 20) and PRESSES
// (key presses timed to the paint, 50) change the counts.
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { Game, launchChromium, serve } from "../tests/web/player/driver.mjs";

const folder = process.argv[2];
const runs = Number(process.env.RUNS ?? 15);
const periods = Number(process.env.PERIODS ?? 20);
const presses = Number(process.env.PRESSES ?? 50);

// Before any script of the page: every drawing call on a canvas is timed, and the square's
// colour as its canvas holds it is logged whenever it changes. The page's first frame that
// shows the square painted is found on the frames from the start.
const probe = `
(() => {
  const log = [];
  window.tsvetogadBench = { log, painted: null, drawnFirst: null };
  const squareCanvas = () => {
    const square = document.querySelector('[data-name=squ]');
    if (!square) return null;
    return square.tagName === 'CANVAS' ? square : square.querySelector('canvas');
  };
  const colourOf = (canvas) => {
    const d = canvas.getContext('2d').getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;
    const [r, g, b] = d;
    if (d[3] === 0) return 'none';
    if (r >= 200 && g <= 40 && b <= 40) return 'red';
    if (r <= 40 && g <= 40 && b <= 40) return 'black';
    if (Math.max(r, g, b) - Math.min(r, g, b) <= 24 && r >= 96) return 'neutral';
    return 'other';
  };
  let last = null;
  const drawn = (context) => {
    const at = performance.now();
    if (context.canvas !== squareCanvas()) return;
    queueMicrotask(() => {
      const colour = colourOf(context.canvas);
      if (colour !== last) {
        last = colour;
        log.push({ at, colour });
        if (tsvetogadBench.drawnFirst === null && colour !== 'none') tsvetogadBench.drawnFirst = at;
      }
    });
  };
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['fillRect', 'fill', 'putImageData', 'drawImage', 'clearRect', 'stroke',
                      'strokeRect']) {
    const original = proto[name];
    proto[name] = function (...args) {
      const result = original.apply(this, args);
      drawn(this);
      return result;
    };
  }
  const frame = () => {
    const canvas = squareCanvas();
    if (canvas && canvas.width > 0 && colourOf(canvas) !== 'none') {
      tsvetogadBench.painted = performance.now();
      return;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  tsvetogadBench.keys = [];
  window.addEventListener('keydown', (e) => tsvetogadBench.keys.push(e.timeStamp), true);
  // The first frame after a time: for "the frame that shows it".
  tsvetogadBench.frames = [];
  const everyFrame = () => { tsvetogadBench.frames.push(performance.now());
                             if (tsvetogadBench.frames.length > 4000) tsvetogadBench.frames.shift();
                             requestAnimationFrame(everyFrame); };
  requestAnimationFrame(everyFrame);
})();
`;

// The bare page: what the game's main window has, made by hand.
function barePage(fonts) {
  const face = (family, file, weight) =>
    `@font-face { font-family: "${family}"; src: url("fonts/${file}") format("woff2");
                  font-weight: ${weight}; }`;
  const find = (pattern) => fonts.find((f) => pattern.test(f));
  const faces = [
    find(/sans.*regular/i) && face("MS Sans Serif", find(/sans.*regular/i), 400),
    find(/sans.*bold/i) && face("MS Sans Serif", find(/sans.*bold/i), 700),
    find(/serif.*regular/i) && !/sans/i.test(find(/serif.*regular/i)) &&
      face("Times New Roman", find(/serif.*regular/i), 400),
  ].filter(Boolean).join("\n");
  return `<!doctype html><html lang="ru"><meta charset="utf-8"><title>Цветогад</title>
<link rel="icon" href="data:,">
<style>${faces}
body { margin: 0; background: #ababab; font: 13px "MS Sans Serif"; }
#w { position: absolute; left: calc(50% - 312px); top: calc(50% - 250px); width: 624px; }
[role=menubar] { display: flex; gap: 12px; padding: 2px 6px; background: #f0f0f0; }
#c { position: relative; height: 463px; }
.l { position: absolute; font: 15px "Times New Roman"; }
.w { position: absolute; font: bold 24px "MS Sans Serif"; }
canvas { position: absolute; left: 160px; top: 24px; }
</style>
<div id="w"><div role="menubar"><span role="menuitem">Файл</span><span role="menuitem">Опции</span>
<span role="menuitem">?</span></div><div id="c">
<span class="w" style="left:16px;top:165px;color:red">КРАСНЫЙ</span>
<span class="w" style="left:490px;top:165px">ЧЁРНЫЙ</span>
<span class="l" style="left:32px;top:352px">Общее количество попыток</span>
<span class="l" style="left:32px;top:392px">Количество верных попыток</span>
<span class="l" style="left:32px;top:432px">Процент предсказывания</span>
<span class="l" style="left:240px;top:352px">0</span>
<canvas data-name="squ" width="305" height="305"></canvas></div></div>
<script>
const c = document.querySelector("canvas").getContext("2d");
c.fillStyle = "#c8c8c8"; c.fillRect(0, 0, 305, 305);
c.strokeStyle = "#000"; c.strokeRect(0.5, 0.5, 304, 304);
</script></html>`;
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

const work = mkdtempSync(join(tmpdir(), "tsvetogad-web-bench-"));
const site = join(work, "site");
cpSync(folder, site, { recursive: true });
const fonts = (() => { try { return readdirSync(join(site, "fonts")); } catch { return []; } })();
writeFileSync(join(site, "bare.html"), barePage(fonts));
const server = await serve(site);
const browser = await launchChromium();

// One start of a page in a fresh context: navigation start to the first frame showing the
// square painted, and the files it fetched.
async function start(path) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  const fetched = new Set();
  page.on("response", (r) => fetched.add(new URL(r.url()).pathname));
  await page.evaluateOnNewDocument(probe);
  await page.goto(server.url + path, { waitUntil: "domcontentloaded" });
  const painted = await (await page.waitForFunction(() => window.tsvetogadBench?.painted,
                                                    { polling: "raf", timeout: 0 })).jsonValue();
  await context.close();
  return { painted, fetched };
}

const startups = { game: [], reference: [] };
let gameFiles = new Set();
await start("");  // warms the server and the disk, unrecorded
await start("bare.html");
for (let run = 1; run <= runs; ++run) {
  const game = await start("");
  startups.game.push(game.painted);
  gameFiles = game.fetched;
  startups.reference.push((await start("bare.html")).painted);
  process.stderr.write(`  start-up run ${run} of ${runs}\n`);
}

// What a first visit transfers: the files the game's page fetched, each compressed.
let transfer = 0, plain = 0;
const perFile = [];
for (const path of gameFiles) {
  const name = decodeURIComponent(path === "/" ? "/index.html" : path).slice(1);
  let bytes;
  try { bytes = readFileSync(join(site, name)); } catch { continue; }
  const packed = gzipSync(bytes, { level: 9 }).length;
  transfer += packed;
  plain += bytes.length;
  perFile.push(`${name} ${(bytes.length / 1024).toFixed(1)} KiB, gzip ${(packed / 1024).toFixed(1)} KiB`);
}

// The display periods and the paint, in one game: first at the default 3000 ms, then at
// 1000 ms set in the settings dialog.
const game = await Game.open(site, { browser });
await game.page.evaluate(probe);  // also on the page already loaded: the wrappers and the watch
await game.page.evaluate(() => tsvetogadBench.log.push({ at: performance.now(),
                                                         colour: tsvetogadTest.squareColour() }));
async function press() {
  // The square neutral, a press of "1", its colour drawn, neutral drawn again.
  await game.page.waitForFunction(() => {
    const l = tsvetogadBench.log;
    return l.length > 0 && l[l.length - 1].colour === "neutral";
  }, { polling: "raf", timeout: 0 });
  const before = await game.page.evaluate(() => ({ log: tsvetogadBench.log.length,
                                                   keys: tsvetogadBench.keys.length }));
  await game.press("Digit1");
  const seen = await (await game.page.waitForFunction((b) => {
    const l = tsvetogadBench.log.slice(b.log);
    const shown = l.find((e) => e.colour === "red" || e.colour === "black");
    const neutral = shown && l.find((e) => e.colour === "neutral" && e.at > shown.at);
    if (!neutral) return false;
    const frame = tsvetogadBench.frames.find((f) => f >= shown.at);
    if (frame === undefined) return false;
    return { key: tsvetogadBench.keys[b.keys], shown: shown.at, frame, neutral: neutral.at };
  }, { polling: "raf", timeout: 0 }, before)).jsonValue();
  return seen;
}
const at3000 = [];
for (let i = 0; i < Math.min(periods, 10); ++i) at3000.push(await press());
process.stderr.write(`  ${at3000.length} presses at the default display time\n`);
await game.configureByKeyboard({ seconds: 1 });
await game.page.evaluate(() => tsvetogadBench.log.push({ at: performance.now(), colour: "neutral" }));
const at1000 = [];
for (let i = 0; i < Math.max(periods, presses); ++i) at1000.push(await press());
process.stderr.write(`  ${at1000.length} presses at 1000 ms\n`);
await game.close();
await browser.close();
server.stop();
rmSync(work, { recursive: true, force: true });

const rows = [];
const row = (figure, reference, value, shown, target, met) =>
  rows.push({ figure, reference, value, shown, target, met: target ? (met ? "yes" : "no") : "" });
const ms = (v) => `${v.toFixed(1)} ms`;
const ratio = median(startups.game) / median(startups.reference);
row(`start-up to square painted, median of ${runs}`, ms(median(startups.reference)),
    ms(median(startups.game)), ratio.toFixed(2), "≤ 1.10", ratio <= 1.10);
for (const [set, list] of [[3000, at3000], [1000, at1000.slice(0, periods)]]) {
  const errors = list.map((s) => Math.abs(s.neutral - s.key - set));
  const far = list.map((s) => s.neutral - s.key)
    .reduce((a, b) => (Math.abs(b - set) >= Math.abs(a - set) ? b : a));
  row(`key to neutral, ${set} ms, median of ${list.length}`, `${set} ms`,
      ms(set + median(list.map((s) => s.neutral - s.key - set))), ms(median(errors)), "≤ 2 ms",
      median(errors) <= 2);
  row(`key to neutral, ${set} ms, worst of ${list.length}`, `${set} ms`, ms(far),
      ms(Math.max(...errors)), "≤ 5 ms", Math.max(...errors) <= 5);
  // The display timer alone: from the colour drawn to neutral drawn.
  const alone = list.map((s) => Math.abs(s.neutral - s.shown - set));
  row(`colour drawn to neutral drawn, ${set} ms, median / worst`, `${set} ms`, "",
      `${ms(median(alone))} / ${ms(Math.max(...alone))}`, "", true);
}
const painted = at1000.slice(0, presses);
const drawnWorst = Math.max(...painted.map((s) => s.shown - s.key));
const frameWorst = Math.max(...painted.map((s) => s.frame - s.key));
row(`key to square drawn, median of ${painted.length}`, "",
    ms(median(painted.map((s) => s.shown - s.key))), "", "", true);
row(`key to square drawn, worst of ${painted.length}`, "", ms(drawnWorst), "", "≤ 16.7 ms",
    drawnWorst <= 16.7);
row(`key to the frame showing it, worst of ${painted.length}`, "", ms(frameWorst), "",
    "≤ 16.7 ms", frameWorst <= 16.7);
row("first visit, gzip -9 of each file", "", `${(transfer / 1024).toFixed(1)} KiB`,
    `${(plain / 1024).toFixed(1)} KiB plain`, "≤ 400 KiB", transfer / 1024 <= 400);

console.log("| figure | reference | game | ratio / error | target | met? |");
console.log("|---|---|---|---|---|---|");
for (const r of rows) {
  console.log(`| ${r.figure} | ${r.reference} | ${r.value} | ${r.shown} | ${r.target} | ${r.met} |`);
}
console.log(`\nfiles of a first visit: ${perFile.join("; ")}`);
