// The game's page as it starts on a first visit: each of its files fetched once, the
// WebAssembly asked for by the page before the program's script has run, the faces of the main
// window fetched from the page's head and taken by the program, the game kept for play with no
// network only once its main window is shown, and the decimal separator still the one of the
// player's language. Each start is in a browser context of its own, which holds nothing yet.
//   node startup_test.mjs FOLDER [CASE...]
import { expect, expectEqual, runCases } from "./gamepage.mjs";

// Before any script of the page: who asks for what, and when.
const watch = `(() => {
  const seen = window.tsvetogadStart = { fetched: [], kept: null };
  const fetchBefore = window.fetch;
  window.fetch = function (resource, ...rest) {
    const url = String(resource && resource.url ? resource.url : resource);
    seen.fetched.push({ url, programRan: typeof window.Forms !== "undefined" });
    return fetchBefore.call(this, resource, ...rest);
  };
  if (window.ServiceWorkerContainer) {
    const registerBefore = ServiceWorkerContainer.prototype.register;
    ServiceWorkerContainer.prototype.register = function (...args) {
      const main = document.querySelector("[data-form=frmMain]");
      const square = document.querySelector("[data-form=frmMain] [data-name=squ] canvas, " +
                                            "[data-form=frmMain] canvas[data-name=squ]");
      seen.kept = { mainShown: !!main && main.getClientRects().length > 0,
                    squareDrawn: !!square && square.width > 0 };
      return registerBefore.apply(this, args);
    };
  }
})();`;

// A start of the game in a fresh context: the page once its main window is shown and the
// game is kept, with every request the page made and every answer that was no success.
async function freshStart(game, { locale = null } = {}) {
  const context = await game.page.browser().createBrowserContext();
  const page = await context.newPage();
  page.setDefaultTimeout(0);
  const requests = [];
  const failures = [];
  page.on("request", (request) => requests.push(new URL(request.url()).pathname));
  page.on("response", (response) => {
    if (response.status() >= 400) {
      failures.push(`${new URL(response.url()).pathname}: ${response.status()}`);
    }
  });
  page.on("pageerror", (error) => failures.push(`the page's script: ${error.message}`));
  if (locale) {
    const session = await page.createCDPSession();
    await session.send("Emulation.setLocaleOverride", { locale });
  }
  await page.evaluateOnNewDocument(watch);
  await page.goto(game.address);
  await page.waitForFunction(() => window.tsvetogadStart.kept !== null, { polling: "raf" });
  return { page, requests, failures, close: () => context.close() };
}

const cases = {
  // Nothing is fetched twice: the page's own fetch of the WebAssembly is the program's, and
  // each face fetched from the head is the one the stylesheet's face takes.
  async eachFileIsFetchedOnce(game) {
    const start = await freshStart(game);
    try {
      expectEqual(start.failures, [], "requests that failed");
      const counts = {};
      for (const path of start.requests) {
        counts[path] = (counts[path] ?? 0) + 1;
      }
      const twice = Object.entries(counts).filter(([, count]) => count > 1);
      expectEqual(twice, [], "files fetched more than once");
      for (const file of ["/tsvetogad.js", "/tsvetogad.wasm"]) {
        expect(counts[file] === 1, `${file} was not fetched`);
      }
      // The faces the head fetches are the ones the main window shows, and no other.
      const preloaded = await start.page.$$eval("link[rel=preload][as=font]",
                                                (links) => links.map((l) => l.href));
      expect(preloaded.length > 0, "the head fetches no face");
      const used = await start.page.evaluate(() => {
        const loaded = [];
        document.fonts.forEach((face) => {
          if (face.status === "loaded") loaded.push(`${face.family} ${face.weight}`);
        });
        return loaded.sort();
      });
      expectEqual(used, ["MS Sans Serif 400", "MS Sans Serif 700", "Times New Roman 400"],
                  "the faces loaded once the main window is shown");
      for (const href of preloaded) {
        expect(counts[new URL(href).pathname] === 1, `${href} is preloaded but not fetched`);
      }
      expectEqual(preloaded.length, used.length, "the faces fetched from the head");
    } finally {
      await start.close();
    }
  },

  // The WebAssembly is on its way while the program's script comes and runs.
  async theWebAssemblyIsAskedForBeforeTheProgramsScriptRuns(game) {
    const start = await freshStart(game);
    try {
      const asked = await start.page.evaluate(() => window.tsvetogadStart.fetched);
      const wasm = asked.filter((each) => new URL(each.url, game.address).pathname ===
                                          "/tsvetogad.wasm");
      expectEqual(wasm, [{ url: "tsvetogad.wasm", programRan: false }],
                  "the page's fetches of the WebAssembly");
    } finally {
      await start.close();
    }
  },

  // The service worker, which fetches every file of the game once more, comes only after the
  // main window with its square is on the screen.
  async theGameIsKeptOnlyOnceItsMainWindowIsShown(game) {
    const start = await freshStart(game);
    try {
      const kept = await start.page.evaluate(() => window.tsvetogadStart.kept);
      expectEqual(kept, { mainShown: true, squareDrawn: true },
                  "the main window when the service worker is registered");
    } finally {
      await start.close();
    }
  },

  // The separator the percentage shows is the one of the player's language, however early
  // the page asks for it.
  async thePercentageShowsTheSeparatorOfThePlayersLanguage(game) {
    for (const [locale, separator] of [["de-DE", ","], ["en-US", "."], ["ru-RU", ","]]) {
      const start = await freshStart(game, { locale });
      try {
        let shown = "0";
        // Guesses until the hits are no whole percentage of the attempts.
        for (let attempts = 1; /^\d+$/.test(shown); ++attempts) {
          await start.page.keyboard.press("Digit1");
          await start.page.waitForFunction(
            (count) => document.querySelector("[data-form=frmMain] [data-name=lAll]")
                         .textContent.trim() === String(count),
            { polling: "raf" }, attempts);
          shown = await start.page.$eval("[data-form=frmMain] [data-name=lProc]",
                                         (label) => label.textContent.trim());
        }
        expectEqual(shown.replace(/\d/g, ""), separator, `the percentage "${shown}" in ${locale}`);
        expectEqual(start.failures, [], `requests that failed in ${locale}`);
      } finally {
        await start.close();
      }
    }
  },
};

await runCases(cases);
