// What the player's-eye tests of the browser build share: the game's folder of static files
// served as a player gets it (scripts/serve-web.py on 127.0.0.1), Debian's Chromium driven by
// puppeteer-core, and the player's means: key presses and clicks through the browser's own
// input, and the screen as a screenshot shows it. Every wait is on a condition and has no time
// limit of its own: ctest's timeout stops a test that waits for ever, and the line "waiting
// for ..." before it tells what never came.
import { spawn } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import puppeteer from "puppeteer-core";
import { chromiumFlags, chromiumPath } from "../chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const serveScript = join(here, "..", "..", "..", "scripts", "serve-web.py");

export const HOME = "/home/web_user";

export async function launchChromium() {
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true,
                            args: chromiumFlags("--lang=ru-RU"), timeout: 0,
                            dumpio: !!process.env.TSVETOGAD_CHROMIUM_LOG });
}

// serve-web.py on FOLDER; resolves to { url, stop() } once it prints its address.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-B", serveScript, folder],
                         { stdio: ["ignore", "pipe", "inherit"] });
    let seen = "";
    // The server ends with the test, however the test ends.
    process.on("exit", () => server.kill());
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`serve-web.py ended with ${code}`)));
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const line = seen.split("\n").find((l) => l.startsWith("http://"));
      if (line && seen.includes("\n")) {
        resolve({ url: line.trim(), stop: () => server.kill() });
      }
    });
  });
}

export function log(text) {
  console.log(text);
}

export function waitingFor(what) {
  log(`waiting for ${what}`);
}

// The pixels of a PNG that Chromium's screenshot gives (8 bits a sample, RGB or RGBA, not
// interlaced): { width, height, pixel(x, y) -> [r, g, b] }.
export function decodePng(bytes) {
  const data = Buffer.from(bytes);
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString("latin1", offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colourType, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colourType];
      if (depth !== 8 || !channels || interlace !== 0) {
        throw new Error(`a PNG of a kind not read here: depth ${depth}, colour ${colourType}`);
      }
    } else if (type === "IDAT") {
      compressed.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = value & 0xff;
    }
  }
  return {
    width, height,
    pixel(x, y) {
      const at = y * stride + x * channels;
      return [pixels[at], pixels[at + 1], pixels[at + 2]];
    },
  };
}

// What a player calls the colour of a pixel of the square: red, black, the neutral grey, or
// something else (a mix, a wrong colour), given with its values.
export function colourName([r, g, b]) {
  if (r >= 200 && g <= 40 && b <= 40) return "red";
  if (r <= 40 && g <= 40 && b <= 40) return "black";
  if (Math.max(r, g, b) - Math.min(r, g, b) <= 24 && r >= 96 && r <= 240) return "neutral";
  return `rgb(${r},${g},${b})`;
}

// The same judgement inside the page, for the watches that run there on every frame.
const inPageHelpers = `
window.tsvetogadTest = window.tsvetogadTest || {};
tsvetogadTest.colourName = ${colourName.toString()};
// The square's colour at its centre as the page holds it: its canvas's pixel, or the ground
// of an element that paints it otherwise.
tsvetogadTest.squareColour = function () {
  const square = document.querySelector('[data-form=frmMain] [data-name=squ]');
  const canvas = square.tagName === 'CANVAS' ? square : square.querySelector('canvas');
  if (canvas) {
    const context = canvas.getContext('2d');
    const d = context.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;
    return tsvetogadTest.colourName([d[0], d[1], d[2]]);
  }
  const m = getComputedStyle(square).backgroundColor.match(/\\d+/g).map(Number);
  return tsvetogadTest.colourName(m);
};
// Watches one display period on every frame: from the next key-down of the key "1" (its
// event's time, which comes before the game sees the key) to the first frame that finds the
// square neutral again, after it showed a colour. A timer of the page at twice the period,
// armed at the key, looks at the square too: the game's timer, due first, has fired by then.
tsvetogadTest.watchPeriod = function (period) {
  tsvetogadTest.period = new Promise((resolve) => {
    const seen = { key: null, shown: null, neutral: null, atTwice: null, colour: null };
    const onKey = (event) => {
      if (event.code !== 'Digit1') return;
      window.removeEventListener('keydown', onKey, true);
      seen.key = event.timeStamp;
      // The colour counts as shown once the guess is counted: the game paints the square
      // before it counts, and a colour still showing from an earlier guess is no answer.
      const total = document.querySelector('[data-form=frmMain] [data-name=lAll]');
      const before = total.textContent;
      setTimeout(() => {
        seen.atTwice = tsvetogadTest.squareColour();
        if (seen.neutral !== null) resolve(seen);
      }, 2 * period);
      const frame = () => {
        const colour = tsvetogadTest.squareColour();
        if (seen.shown === null && total.textContent !== before &&
            (colour === 'red' || colour === 'black')) {
          seen.shown = performance.now();
          seen.colour = colour;
        }
        if (seen.shown !== null && colour === 'neutral') {
          seen.neutral = performance.now();
          if (seen.atTwice !== null) resolve(seen);
          return;
        }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    };
    window.addEventListener('keydown', onKey, true);
  });
};
`;

export class Game {
  constructor(browser, page, server) {
    this.browser = browser;
    this.page = page;
    this.server = server;
    this.errors = [];
  }

  // The game's page, served from folder on a desktop-size screen, loaded and its main window
  // shown.
  static async open(folder, { browser = null } = {}) {
    const server = await serve(folder);
    const ownBrowser = browser === null;
    browser ??= await launchChromium();
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
    return Game.load(page, server, { browser: ownBrowser ? browser : null,
                                     scripts: [inPageHelpers] });
  }

  // The game loaded in page from server, with scripts run in it before its own, its console
  // and errors logged, and its main window shown. browser, when given, is closed with it.
  static async load(page, server, { browser = null, scripts = [] } = {}) {
    const game = new Game(browser, page, server);
    page.on("console", (message) => log(`page: ${message.text()}`));
    page.on("pageerror", (error) => {
      log(`page error: ${error.message}`);
      game.errors.push(error.message);
    });
    for (const script of scripts) {
      await page.evaluateOnNewDocument(script);
    }
    await page.goto(server.url);
    await game.waitForMainWindow();
    return game;
  }

  // Once the main window with its square is on the page, and the page's file system with it.
  async waitForMainWindow() {
    await this.waitFor("the main window with its square",
                       () => !!document.querySelector("[data-form=frmMain] [data-name=squ]") &&
                             !!window.Module?.FS);
  }

  async close() {
    await this.page.close().catch(() => {});
    if (this.browser) {
      await this.browser.close();
    }
    this.server.stop();
  }

  // Waits, on every frame, until fn (run in the page) gives something true, and gives it.
  async waitFor(what, fn, ...args) {
    waitingFor(what);
    const handle = await this.page.waitForFunction(fn, { polling: "raf", timeout: 0 }, ...args);
    return handle.jsonValue();
  }

  selector(form, name) {
    return `[data-form=${form}] [data-name="${name}"]`;
  }

  async text(form, name) {
    return this.page.$eval(this.selector(form, name), (e) => e.textContent.trim());
  }

  async waitForText(form, name, expected) {
    await this.waitFor(`${form}.${name} to show "${expected}"`, (s, t) => {
      const e = document.querySelector(s);
      return e && e.textContent.trim() === t;
    }, this.selector(form, name), expected);
  }

  async counters() {
    return {
      lAll: await this.text("frmMain", "lAll"),
      lTrue: await this.text("frmMain", "lTrue"),
      lProc: await this.text("frmMain", "lProc"),
    };
  }

  // A window that is shown: by its form name, or, for the message and input boxes, by the
  // text of its title bar.
  async waitForForm(form) {
    await this.waitFor(`the window ${form}`, (f) => {
      const e = document.querySelector(`[data-form=${f}]`);
      return !!e && e.getClientRects().length > 0;
    }, form);
  }

  async waitForFormGone(form) {
    await this.waitFor(`the window ${form} to close`, (f) => {
      const e = document.querySelector(`[data-form=${f}]`);
      return !e || e.getClientRects().length === 0;
    }, form);
  }

  // The name of the shown window whose title bar says title, once there is one.
  async waitForTitled(title) {
    return this.waitFor(`a window titled "${title}"`, (t) => {
      for (const form of document.querySelectorAll(".form")) {
        const caption = form.querySelector(".caption");
        if (form.getClientRects().length > 0 && caption &&
            caption.textContent.trim().startsWith(t)) {
          return form.dataset.form || true;
        }
      }
      return false;
    }, title);
  }

  // Which of these windows (form names or titles) comes up first.
  async waitForOneOf(titles) {
    return this.waitFor(`one of the windows ${titles.join(", ")}`, (ts) => {
      for (const form of document.querySelectorAll(".form")) {
        if (form.getClientRects().length === 0 || form.inert) continue;
        const caption = form.querySelector(".caption")?.textContent.trim() ?? "";
        for (const t of ts) {
          if (form.dataset.form === t || caption.startsWith(t)) return t;
        }
      }
      return false;
    }, titles);
  }

  // The middle of an element on the page, in CSS pixels.
  async centreOf(selector) {
    const box = await this.boxOf(selector);
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  }

  async boxOf(selector) {
    const element = await this.page.waitForSelector(selector, { visible: true, timeout: 0 });
    const box = await element.boundingBox();
    await element.dispose();
    return box;
  }

  // A click of the mouse's button at the middle of a control, through the browser's input.
  async click(form, name, button = "left") {
    const { x, y } = await this.centreOf(this.selector(form, name));
    await this.page.mouse.click(x, y, { button });
  }

  // A menu item chosen by the mouse: the menus along the way opened by clicks.
  async chooseMenu(...names) {
    for (const name of names) {
      const selector = `[data-form=frmMain] [data-name="${name}"]`;
      const { x, y } = await this.centreOf(selector);
      await this.page.mouse.click(x, y);
    }
  }

  // A key (a KeyboardEvent code: "Digit1", "KeyJ", "Enter") with the modifiers held.
  async press(code, { alt = false, shift = false, ctrl = false } = {}) {
    const held = [alt && "Alt", shift && "Shift", ctrl && "Control"].filter(Boolean);
    for (const key of held) await this.page.keyboard.down(key);
    await this.page.keyboard.press(code);
    for (const key of held.reverse()) await this.page.keyboard.up(key);
  }

  // Text typed as a keyboard or an input method gives it.
  async type(text) {
    await this.page.keyboard.type(text);
  }

  // The data-name of the control that has the focus, and its window.
  async focused() {
    return this.page.evaluate(() => {
      const e = document.activeElement?.closest("[data-name]");
      return e ? { form: e.closest("[data-form]")?.dataset.form, name: e.dataset.name } : null;
    });
  }

  // Presses Tab until the control named name has the focus, each press waited for until the
  // focus has moved; at most steps presses.
  async tabTo(name, steps = 16) {
    for (let i = 0; i < steps; ++i) {
      const before = await this.focused();
      if (before?.name === name) return;
      await this.press("Tab");
      await this.waitFor(`the focus to leave ${JSON.stringify(before)}`, (b) => {
        const e = document.activeElement?.closest("[data-name]");
        const now = e ? { form: e.closest("[data-form]")?.dataset.form, name: e.dataset.name }
                      : null;
        return JSON.stringify(now) !== b;
      }, JSON.stringify(before));
    }
    throw new Error(`Tab never reached ${name}: the focus is on ${JSON.stringify(await this.focused())}`);
  }

  // The settings dialog opened by the keyboard (Alt with the key of «О» of «&Опции», which is
  // J on a Latin layout, then «Н» of «&Настройки», the key Y), the seconds typed over the
  // box's text, the option of limit chosen with the arrows inside the group, and Enter.
  async configureByKeyboard({ seconds = null, limit = null } = {}) {
    await this.press("KeyJ", { alt: true });
    await this.waitFor("the menu «Опции» open", () => {
      const e = document.querySelector('[data-form=frmMain] [data-name=setup]');
      return !!e && e.getClientRects().length > 0;
    });
    await this.press("KeyY");
    await this.waitForForm("frmSetup");
    if (seconds !== null) {
      await this.tabTo("txtTime");
      await this.press("KeyA", { ctrl: true });
      await this.type(String(seconds));
      await this.waitFor(`the seconds box to hold ${seconds}`, (s, t) =>
        (document.querySelector(s)?.querySelector("input") ?? document.querySelector(s))
          ?.value === t, this.selector("frmSetup", "txtTime"), String(seconds));
    }
    if (limit !== null) {
      const option = limit === 0 ? "op0" : `op${limit}`;
      for (let i = 0; i < 16; ++i) {
        const now = await this.focused();
        if (now?.name?.startsWith("op")) break;
        await this.press("Tab");
        await this.waitFor("the focus to move", (b) =>
          JSON.stringify(document.activeElement?.closest("[data-name]")?.dataset.name ?? null) !== b,
          JSON.stringify(now?.name ?? null));
      }
      const order = ["op20", "op50", "op100", "op200", "op500", "op0"];
      for (let i = 0; i < order.length; ++i) {
        const now = (await this.focused())?.name;
        if (now === option) break;
        const step = order.indexOf(now) < order.indexOf(option) ? "ArrowRight" : "ArrowLeft";
        await this.press(step);
        await this.waitFor("the focus to move within the group", (b) =>
          document.activeElement?.closest("[data-name]")?.dataset.name !== b, now);
      }
      await this.waitFor(`${option} selected`, (s) => {
        const e = document.querySelector(s);
        const input = e?.matches("input") ? e : e?.querySelector("input,[aria-checked]");
        return input?.checked === true || e?.getAttribute("aria-checked") === "true" ||
               input?.getAttribute("aria-checked") === "true";
      }, this.selector("frmSetup", option));
    }
    await this.press("Enter");
    await this.waitForFormGone("frmSetup");
  }

  // Every event given so far handled: the game's loop has come back to its wait with an
  // empty queue, and the page has drawn a frame since.
  async settle() {
    await this.page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(resolve));
    }));
  }

  // The colours of the square's middle and of its outline, read from a screenshot of the page.
  async squareShot() {
    const box = await this.boxOf(this.selector("frmMain", "squ"));
    const shot = decodePng(await this.page.screenshot({ type: "png" }));
    const x0 = Math.round(box.x), y0 = Math.round(box.y);
    const w = Math.round(box.width), h = Math.round(box.height);
    return {
      middle: colourName(shot.pixel(x0 + (w >> 1), y0 + (h >> 1))),
      // a little inside the square's corners, clear of the outline
      corners: [[x0 + 8, y0 + 8], [x0 + w - 9, y0 + 8], [x0 + 8, y0 + h - 9],
                [x0 + w - 9, y0 + h - 9]].map(([x, y]) => colourName(shot.pixel(x, y))),
      outline: [[x0 + (w >> 1), y0], [x0, y0 + (h >> 1)], [x0 + (w >> 1), y0 + h - 1],
                [x0 + w - 1, y0 + (h >> 1)]].map(([x, y]) => colourName(shot.pixel(x, y))),
      shot,
    };
  }

  // The square's one colour, red, black or neutral, read from a screenshot; a square that is
  // not one colour all over is a fault.
  async squareColour() {
    const { middle, corners } = await this.squareShot();
    for (const corner of corners) {
      if (corner !== middle) {
        throw new Error(`the square is not of one colour: middle ${middle}, corners ${corners}`);
      }
    }
    return middle;
  }

  // One display period of the given length, watched in the page (watchPeriod above) from a
  // press of "1": { key, shown, neutral, atTwice, colour }, times in ms of the page's clock.
  async displayPeriod(period) {
    await this.page.evaluate((p) => tsvetogadTest.watchPeriod(p), period);
    await this.press("Digit1");
    waitingFor(`the square neutral again after ${period} ms`);
    return this.page.evaluate(() => tsvetogadTest.period);
  }

  async readFile(name) {
    const bytes = await this.page.evaluate((path) => {
      try {
        return Array.from(Module.FS.readFile(path));
      } catch {
        return null;
      }
    }, `${HOME}/${name}`);
    return bytes === null ? null : Buffer.from(bytes);
  }

  async writeFile(name, bytes) {
    await this.page.evaluate((path, data) => Module.FS.writeFile(path, new Uint8Array(data)),
                             `${HOME}/${name}`, Array.from(bytes));
  }
}

// A test file's cases, run one after another, then cleanUp; the file's exit status tells
// whether all passed.
export async function run(cases, cleanUp = async () => {}) {
  let failed = 0;
  for (const [name, body] of Object.entries(cases)) {
    log(`[ RUN      ] ${name}`);
    try {
      await body();
      log(`[       OK ] ${name}`);
    } catch (error) {
      failed += 1;
      log(`[  FAILED  ] ${name}\n${error.stack ?? error}`);
    }
  }
  await cleanUp();
  log(failed ? `${failed} of ${Object.keys(cases).length} failed` : "all passed");
  process.exit(failed ? 1 : 0);
}

export function check(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

export function checkEqual(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) {
    throw new Error(`${what}: ${a}, expected ${e}`);
  }
}
