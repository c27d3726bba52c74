// The game on a phone: a touch screen of a phone's size, held upright and on its side, at two
// device pixels to a CSS pixel. Every window is shown whole inside the screen, and the page
// does not scroll; a tap is a press of the finger's place, once; a long press is none; the
// menus, the settings dialog, the name prompt and the champions window are worked by taps, and
// their text boxes take the focus that brings up the on-screen keyboard.
//   node phone.mjs FOLDER SCRATCH [CASE...]
// SCRATCH receives phone-main.png, phone-champions.png (upright) and phone-side-settings.png
// (on its side), the screen as the player sees it.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Game, check, checkEqual, colourName, decodePng, launchChromium, run, serve } from "./driver.mjs";

const [folder, scratch, ...chosen] = process.argv.slice(2);
mkdirSync(scratch, { recursive: true });

const UPRIGHT = { width: 360, height: 640 };
const ON_ITS_SIDE = { width: 640, height: 360 };
const PROMPT_TITLE = "Запись в рекорды";

const server = await serve(folder);
const browser = await launchChromium();

// What the page itself sees of the touches: the clicks the browser made of them, and a touch
// held through the length that a phone takes for a long press (its context menu, or the
// touch still down once that time has gone by).
const touchWatch = `
window.phoneTest = { clicks: 0, held: false };
document.addEventListener("click", () => { phoneTest.clicks += 1; }, true);
document.addEventListener("touchstart", () => {
  phoneTest.held = false;
  clearTimeout(phoneTest.timer);
  phoneTest.timer = setTimeout(() => { phoneTest.held = true; }, 800);
}, true);
document.addEventListener("contextmenu", () => { phoneTest.held = true; }, true);
document.addEventListener("touchend", () => clearTimeout(phoneTest.timer), true);
`;

// An on-screen keyboard, which a headless browser has not, as the page sees one: the visual
// viewport, lower by the keyboard's height while it is up, and its resize event.
const keyboardStandIn = `
(() => {
  const view = new EventTarget();
  view.keyboard = 0;
  for (const [name, value] of Object.entries({
    offsetLeft: () => 0, offsetTop: () => 0, pageLeft: () => 0, pageTop: () => 0,
    scale: () => 1, width: () => innerWidth, height: () => innerHeight - view.keyboard })) {
    Object.defineProperty(view, name, { get: value });
  }
  view.show = (height) => {
    view.keyboard = height;
    view.dispatchEvent(new Event("resize"));
  };
  Object.defineProperty(window, "visualViewport", { configurable: true, get: () => view });
})();
`;

async function openPhone(size = UPRIGHT, { keyboard = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ ...size, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  // The page's server is the file's own, stopped once at its end, not with each page.
  return Game.load(page, { url: server.url, stop() {} },
                   { scripts: keyboard ? [keyboardStandIn, touchWatch] : [touchWatch] });
}

// The program has taken every event the page queued and waits for the next.
async function idle(game) {
  await game.waitFor("the game to take every event", () =>
    Forms.queue.length === 0 && Forms.wake !== null);
}

// A tap at the middle of a control, waited for until the page has seen the click the browser
// makes of it and the game has taken it.
async function tap(game, form, name) {
  const { x, y } = await game.centreOf(game.selector(form, name));
  await tapAt(game, x, y);
}

async function tapAt(game, x, y) {
  const before = await game.page.evaluate(() => phoneTest.clicks);
  await game.page.touchscreen.tap(x, y);
  await game.waitFor("the tap's click", (b) => phoneTest.clicks > b, before);
  await idle(game);
}

// Every shown window (and every open menu) lies inside the screen, and the page does not
// scroll, even when asked to.
async function checkInsideTheScreen(game, what) {
  const seen = await game.page.evaluate(() => {
    window.scrollTo(40, 40);
    const boxes = [];
    for (const e of document.querySelectorAll(".form, [role=menu], .popup")) {
      if (e.getClientRects().length === 0) continue;
      const r = e.getBoundingClientRect();
      boxes.push({ name: e.dataset.form ?? e.dataset.name ?? e.className, left: r.left,
                   top: r.top, right: r.right, bottom: r.bottom });
    }
    return { boxes, width: innerWidth, height: innerHeight, scale: visualViewport.scale,
             scrollX, scrollY,
             scrollWidth: document.documentElement.scrollWidth,
             scrollHeight: document.documentElement.scrollHeight };
  });
  check(seen.boxes.some((b) => b.name === "frmMain"), `${what}: no main window shown`);
  // The screen's own size: a page wider than it would be shown zoomed out, its CSS pixels
  // more than the screen's.
  const screen = game.page.viewport();
  checkEqual([seen.width, seen.height, seen.scale], [screen.width, screen.height, 1],
             `${what}: the page's size and zoom on a ${screen.width}×${screen.height} screen`);
  for (const b of seen.boxes) {
    check(b.left >= -0.5 && b.top >= -0.5 && b.right <= seen.width + 0.5 &&
          b.bottom <= seen.height + 0.5,
          `${what}: ${b.name} lies at ${JSON.stringify(b)}, outside ${seen.width}×${seen.height}`);
  }
  checkEqual([seen.scrollX, seen.scrollY], [0, 0], `${what}: the page scrolled`);
  check(seen.scrollWidth <= seen.width && seen.scrollHeight <= seen.height,
        `${what}: the page is ${seen.scrollWidth}×${seen.scrollHeight}, more than the screen`);
}

// Each canvas of the main window holds one pixel of its own for each device pixel it covers
// as shown (its CSS size times the device's ratio times the window's scale), give or take
// the rounding: neither blurred up from fewer nor thinned down from more.
async function checkCanvasesCrisp(game, what) {
  const canvases = await game.page.evaluate(() =>
    Array.from(document.querySelectorAll("[data-form=frmMain] canvas")).map((c) => {
      const r = c.getBoundingClientRect();
      return { name: c.closest("[data-name]")?.dataset.name, width: c.width, height: c.height,
               shownWidth: r.width * devicePixelRatio, shownHeight: r.height * devicePixelRatio };
    }));
  check(canvases.length > 0, `${what}: no canvas in the main window`);
  for (const c of canvases) {
    check(Math.abs(c.width - c.shownWidth) <= 1.5 && Math.abs(c.height - c.shownHeight) <= 1.5,
          `${what}: the canvas of ${c.name} is ${c.width}×${c.height} for ` +
          `${c.shownWidth}×${c.shownHeight} device pixels`);
  }
}

// The square's colour at its middle, from a screenshot (in device pixels).
async function squareColour(game) {
  const box = await game.boxOf(game.selector("frmMain", "squ"));
  const shot = decodePng(await game.page.screenshot({ type: "png" }));
  const ratio = shot.width / (await game.page.evaluate(() => innerWidth));
  return colourName(shot.pixel(Math.round((box.x + box.width / 2) * ratio),
                               Math.round((box.y + box.height / 2) * ratio)));
}

// The settings by taps: the menu, the seconds box typed into as an on-screen keyboard types
// (its characters, not its keys), the option of limit, and «Принять».
async function configureByTaps(game, { seconds, limit = null }) {
  await tap(game, "frmMain", "Options");
  await tap(game, "frmMain", "setup");
  await game.waitForForm("frmSetup");
  await checkInsideTheScreen(game, "the settings dialog");
  await tap(game, "frmSetup", "txtTime");
  const focused = await game.page.evaluate(() => {
    const e = document.activeElement;
    return { tag: e.tagName, type: e.type, readOnly: e.readOnly, inputMode: e.inputMode,
             name: e.closest("[data-name]")?.dataset.name };
  });
  check(focused.tag === "INPUT" && focused.type === "text" && !focused.readOnly &&
        focused.inputMode !== "none" && focused.name === "txtTime",
        `a tap on the seconds box focuses ${JSON.stringify(focused)}, no box that types`);
  await game.press("End");
  for (let i = 0; i < 3; ++i) await game.press("Backspace");
  await game.page.keyboard.sendCharacter(String(seconds));
  await game.waitFor(`the seconds box to hold ${seconds}`, (s, t) =>
    document.querySelector(s)?.value === t, game.selector("frmSetup", "txtTime"), String(seconds));
  if (limit !== null) {
    await tap(game, "frmSetup", limit === 0 ? "op0" : `op${limit}`);
  }
  await tap(game, "frmSetup", "cmdOK");
  await game.waitForFormGone("frmSetup");
}

async function counters(game) {
  return game.counters();
}

const cases = {
  async everyWindowInsideTheScreenUprightAndOnItsSide() {
    const game = await openPhone(UPRIGHT);
    try {
      await checkInsideTheScreen(game, "upright");
      await checkCanvasesCrisp(game, "upright");
      await tap(game, "frmMain", "Options");
      await checkInsideTheScreen(game, "upright, the menu «Опции» open");
      await tap(game, "frmMain", "setup");
      await game.waitForForm("frmSetup");
      await checkInsideTheScreen(game, "upright, the settings dialog");
      // Turned on its side with the dialog open: both are fitted anew.
      await game.page.setViewport({ ...ON_ITS_SIDE, deviceScaleFactor: 2, isMobile: true,
                                    hasTouch: true });
      await game.waitFor("the page turned", () => innerWidth > innerHeight);
      await game.settle();
      await checkInsideTheScreen(game, "on its side, the settings dialog");
      writeFileSync(join(scratch, "phone-side-settings.png"),
                    await game.page.screenshot({ type: "png" }));
      await tap(game, "frmSetup", "cmdCancel");
      await game.waitForFormGone("frmSetup");
      await checkInsideTheScreen(game, "on its side");
      await checkCanvasesCrisp(game, "on its side");
      check(!game.errors.length, `the page's script failed: ${game.errors.join("; ")}`);
    } finally {
      await game.page.close();
    }
  },

  // Taps on the square (red) and on the two words, each place tapped twice in a row, as fast
  // as the page takes them: each tap one guess of its colour, counted a hit exactly when the
  // square then shows that colour.
  async tapsAreGuessesOfTheirColourOnceEach() {
    for (const size of [UPRIGHT, ON_ITS_SIDE]) {
      const game = await openPhone(size);
      try {
        await configureByTaps(game, { seconds: 0 });
        const taps = [["squ", "red"], ["squ", "red"], ["lBlack", "black"], ["lBlack", "black"],
                      ["lRed", "red"], ["lRed", "red"], ["squ", "red"], ["lBlack", "black"]];
        let hits = 0;
        for (const [n, [name, colour]] of taps.entries()) {
          await tap(game, "frmMain", name);
          const shown = await squareColour(game);
          check(shown === "red" || shown === "black",
                `${size.width}×${size.height}, tap ${n + 1} on ${name}: the square shows ${shown}`);
          hits += shown === colour;
          const { lAll, lTrue } = await counters(game);
          checkEqual({ lAll, lTrue },
                     { lAll: String(n + 1), lTrue: String(hits) },
                     `${size.width}×${size.height}, the counters after tap ${n + 1} on ${name}`);
        }
        check(!game.errors.length, `the page's script failed: ${game.errors.join("; ")}`);
      } finally {
        await game.page.close();
      }
    }
  },

  // A finger held on the square until the page has seen a long press, then lifted: no guess.
  // A tap on «КРАСНЫЙ» after it (elsewhere, so that it is no second click of a double one)
  // is the first guess.
  async aLongPressOnTheSquareIsNoGuess() {
    const game = await openPhone(UPRIGHT);
    try {
      const { x, y } = await game.centreOf(game.selector("frmMain", "squ"));
      await game.page.touchscreen.touchStart(x, y);
      await game.waitFor("the touch held through a long press", () => phoneTest.held);
      await game.page.touchscreen.touchEnd();
      await tap(game, "frmMain", "lRed");
      checkEqual((await counters(game)).lAll, "1", "guesses after a long press and a tap");
      check(!game.errors.length, `the page's script failed: ${game.errors.join("; ")}`);
    } finally {
      await game.page.close();
    }
  },

  // The seconds box tapped, and the keyboard comes up over the lower part of the screen,
  // where the box lies: its window is lifted until the box is above the keyboard, still
  // below the screen's top; the keyboard gone, the window is back where it was.
  async theKeyboardDoesNotCoverTheBoxTypedInto() {
    for (const [size, keyboard] of [[UPRIGHT, 360], [ON_ITS_SIDE, 200]]) {
      const game = await openPhone(size, { keyboard: true });
      const where = `${size.width}×${size.height}`;
      try {
        await tap(game, "frmMain", "Options");
        await tap(game, "frmMain", "setup");
        await game.waitForForm("frmSetup");
        await tap(game, "frmSetup", "txtTime");
        const box = game.selector("frmSetup", "txtTime");
        const place = (s) => {
          const r = document.querySelector(s).getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, focused: document.activeElement === document.querySelector(s) };
        };
        const before = await game.page.evaluate(place, box);
        check(before.focused, `${where}: the tapped box has not the focus`);
        check(before.bottom > size.height - keyboard,
              `${where}: the box (${JSON.stringify(before)}) lies above the keyboard already`);
        await game.page.evaluate((h) => visualViewport.show(h), keyboard);
        await game.settle();
        const lifted = await game.page.evaluate(place, box);
        check(lifted.bottom <= size.height - keyboard && lifted.top >= 0,
              `${where}: with the keyboard ${keyboard} px high the box lies at ` +
              `${JSON.stringify(lifted)}`);
        await game.page.evaluate(() => visualViewport.show(0));
        await game.settle();
        checkEqual(await game.page.evaluate(place, box), before, `${where}: the box, keyboard gone`);
        check(!game.errors.length, `the page's script failed: ${game.errors.join("; ")}`);
      } finally {
        await game.page.close();
      }
    }
  },

  // A series of 20 by taps, upright, to the champions window, every window inside the screen
  // all the way; the name typed in the prompt as an on-screen keyboard types it.
  async aSeriesOfTwentyByTapsToTheChampionsWindow() {
    const game = await openPhone(UPRIGHT);
    try {
      await configureByTaps(game, { seconds: 0, limit: 20 });
      await checkInsideTheScreen(game, "before the series");
      writeFileSync(join(scratch, "phone-main.png"), await game.page.screenshot({ type: "png" }));
      for (let n = 1; n <= 19; ++n) {
        await tap(game, "frmMain", n % 2 ? "squ" : "lBlack");
        checkEqual((await counters(game)).lAll, String(n), `the attempts after tap ${n}`);
        await checkInsideTheScreen(game, `after tap ${n}`);
      }
      const { x, y } = await game.centreOf(game.selector("frmMain", "squ"));
      await game.page.touchscreen.tap(x, y);
      const first = await game.waitForOneOf([PROMPT_TITLE, "frmChamp"]);
      await idle(game);
      await checkInsideTheScreen(game, `the window after the 20th tap (${first})`);
      if (first === PROMPT_TITLE) {
        await tap(game, "InputBox", "txtAnswer");
        const focused = await game.page.evaluate(() => ({
          tag: document.activeElement.tagName, readOnly: document.activeElement.readOnly,
          name: document.activeElement.closest("[data-name]")?.dataset.name }));
        checkEqual(focused, { tag: "INPUT", readOnly: false, name: "txtAnswer" },
                   "what a tap on the name box focuses");
        await game.page.keyboard.sendCharacter("Ёж");
        await game.waitFor("the name typed", (s) => document.querySelector(s)?.value.endsWith("Ёж"),
                           game.selector("InputBox", "txtAnswer"));
        await tap(game, "InputBox", "cmdOK");
      }
      await game.waitForForm("frmChamp");
      await idle(game);
      await game.settle();
      await checkInsideTheScreen(game, "the champions window");
      writeFileSync(join(scratch, "phone-champions.png"),
                    await game.page.screenshot({ type: "png" }));
      await tap(game, "frmChamp", "cmdOK");
      await game.waitForFormGone("frmChamp");
      await game.waitForText("frmMain", "lAll", "0");
      await checkInsideTheScreen(game, "after the series");
      check(!game.errors.length, `the page's script failed: ${game.errors.join("; ")}`);
    } finally {
      await game.page.close();
    }
  },
};

for (const name of chosen.length ? Object.keys(cases) : []) {
  if (!chosen.includes(name)) delete cases[name];
}
await run(cases, async () => {
  await browser.close();
  server.stop();
});
