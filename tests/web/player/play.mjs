// The main window played in the browser as a player plays it: the page as it starts, guesses
// by the keys and by the mouse through the browser's own input, the square's colour read from
// screenshots, the display period measured on the page's frames, and «Помощь» with the figures
// of the series in play.
//   node play.mjs FOLDER   (the folder of the browser build's static files)
import { Game, check, checkEqual, log, run } from "./driver.mjs";

const folder = process.argv[2];
const game = await Game.open(folder);

// The counters after each guess, with the square's colour read from the screen: the correct
// count goes up by one exactly when the colour named was shown.
let total = 0, correct = 0;
async function guessAndCheck(named, act) {
  await act();
  total += 1;
  await game.waitForText("frmMain", "lAll", String(total));
  const colour = await game.squareColour();
  check(colour === "red" || colour === "black", `the square shows ${colour} after a guess`);
  if (colour === named) correct += 1;
  await game.waitForText("frmMain", "lTrue", String(correct));
  return colour;
}

await run({
  async startsAsAWindowWithANeutralSquareAndZeroCounters() {
    checkEqual(await game.page.title(), "Цветогад", "the page's title");
    checkEqual(await game.page.$eval("html", (e) => e.lang), "ru", "the page's language");
    // Served as play.sh --web serves it: the WebAssembly as such, which lets the browser
    // compile it while it arrives, and every file checked anew at each visit.
    const served = await game.page.evaluate(async () => {
      const answer = await fetch("tsvetogad.wasm");
      return [answer.headers.get("content-type"), answer.headers.get("cache-control")];
    });
    checkEqual(served, ["application/wasm", "no-cache"], "tsvetogad.wasm's type and caching");
    checkEqual(await game.counters(), { lAll: "0", lTrue: "0", lProc: "0" }, "the counters");
    const { middle, corners, outline } = await game.squareShot();
    checkEqual([middle, ...corners], Array(5).fill("neutral"), "the square at start-up");
    checkEqual(outline, Array(4).fill("black"), "the square's outline");
    const checks = await game.page.$$eval(
      "[data-form=frmMain] [data-name=Future], [data-form=frmMain] [data-name=Now]",
      (items) => items.map((e) => [e.dataset.name, e.getAttribute("aria-checked") === "true"]));
    checkEqual(checks, [["Future", true], ["Now", false]], "the marks of «Режим»");
  },

  async keysOneAndZeroGuessAndTheCountersFollowTheColourShown() {
    await guessAndCheck("red", () => game.press("Digit1"));
    await guessAndCheck("black", () => game.press("Digit0"));
    // Shift makes no other guess of the main row's "1".
    await guessAndCheck("red", () => game.press("Digit1", { shift: true }));
    // Two decimals at most, with the regional settings' separator.
    const percentage = String(Math.round((correct / total) * 10000) / 100);
    const shown = await game.text("frmMain", "lProc");
    check([percentage, percentage.replace(".", ",")].includes(shown),
          `the percentage of ${correct} in ${total}: "${shown}"`);
  },

  async theMouseGuessesInTheSquareAndOnTheColourWords() {
    const square = await game.boxOf(game.selector("frmMain", "squ"));
    const middle = { x: square.x + square.width / 2, y: square.y + square.height / 2 };
    await guessAndCheck("red", () => game.page.mouse.click(middle.x, middle.y));
    await guessAndCheck("black",
                        () => game.page.mouse.click(middle.x, middle.y, { button: "right" }));
    await guessAndCheck("red", () => game.click("frmMain", "lRed"));
    await guessAndCheck("black", () => game.click("frmMain", "lBlack"));
  },

  async theKeypadsOneAndTheMiddleButtonAreNoGuessAsHelpShows() {
    // Each is given before «Помощь» is chosen, which the game takes after them: the help
    // window's attempts are those of the series at that moment.
    const square = await game.centreOf(game.selector("frmMain", "squ"));
    await game.press("Numpad1");
    await game.press("Numpad0");
    await game.page.mouse.click(square.x, square.y, { button: "middle" });
    await game.chooseMenu("Spravka", "Help");
    await game.waitForForm("frmHelp");
    checkEqual(await game.text("frmHelp", "lblAttempts"), String(total), "attempts in «Помощь»");
    checkEqual(await game.text("frmHelp", "lblHits"), String(correct), "hits in «Помощь»");
    checkEqual(await game.text("frmMain", "lAll"), String(total), "the total");
    await game.press("Escape");  // «Закрыть» is the cancel button too
    await game.waitForFormGone("frmHelp");
  },

  async aColourStaysForTheDisplayPeriodAndNoLonger() {
    // The default display time, 3 s: the square turns neutral no sooner than 3 s after the
    // key, and before a timer of the page armed at the key for twice that.
    const period = 3000;
    const seen = await game.displayPeriod(period);
    log(`display period: key to neutral ${(seen.neutral - seen.key).toFixed(1)} ms of ${period}`);
    check(seen.colour === "red" || seen.colour === "black", `the square showed ${seen.colour}`);
    check(seen.neutral - seen.key >= period,
          `neutral ${(seen.neutral - seen.key).toFixed(1)} ms after the key, before ${period}`);
    checkEqual(seen.atTwice, "neutral", `the square at ${2 * period} ms`);
  },
}, () => game.close());
