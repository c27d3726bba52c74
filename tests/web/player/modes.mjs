// Both modes of «Режим», chosen by the mouse in the menus: in «Будущее» every guess counts;
// in «Настоящие» the colour is drawn in advance and a guess while it shows does not count.
// The display time set to 1 s in the settings dialog, by the keyboard, and its period watched.
//   node modes.mjs FOLDER
import { Game, check, checkEqual, log, run } from "./driver.mjs";

const folder = process.argv[2];
const game = await Game.open(folder);

async function marks() {
  return game.page.$$eval(
    "[data-form=frmMain] [data-name=Future], [data-form=frmMain] [data-name=Now]",
    (items) => items.map((e) => [e.dataset.name, e.getAttribute("aria-checked") === "true"]));
}

// Two presses of "1" in one display period, then the period's end: the total it leaves.
// counted is the total once the presses are taken, the colour shows meanwhile; the wait for
// neutral starts only then, the square being neutral before the first press too.
async function twoPressesInOnePeriod(counted) {
  await game.press("Digit1");
  await game.press("Digit1");
  await game.waitForText("frmMain", "lAll", String(counted));
  await game.waitFor("the square neutral again", () => tsvetogadTest.squareColour() === "neutral");
  return Number(await game.text("frmMain", "lAll"));
}

await run({
  async presentModeCountsOneGuessWhileTheColourShows() {
    await game.chooseMenu("Options", "mode", "Now");
    await game.waitFor("«Настоящие» checked", () =>
      document.querySelector("[data-form=frmMain] [data-name=Now]")
        ?.getAttribute("aria-checked") === "true");
    checkEqual(await marks(), [["Future", false], ["Now", true]], "the marks of «Режим»");
    checkEqual(await twoPressesInOnePeriod(1), 1, "attempts after two presses in «Настоящие»");
    const colour = await game.squareColour();
    checkEqual(colour, "neutral", "the square after the period");
  },

  async futureModeCountsEveryGuess() {
    await game.chooseMenu("Options", "mode", "Future");
    await game.waitFor("«Будущее» checked", () =>
      document.querySelector("[data-form=frmMain] [data-name=Future]")
        ?.getAttribute("aria-checked") === "true");
    checkEqual(await marks(), [["Future", true], ["Now", false]], "the marks of «Режим»");
    const before = Number(await game.text("frmMain", "lAll"));
    checkEqual(await twoPressesInOnePeriod(before + 2), before + 2, "attempts after two presses");
  },

  async theSettingsDialogByKeyboardSetsADisplayTimeOfOneSecond() {
    await game.configureByKeyboard({ seconds: 1 });
    // Accepting starts a new series.
    checkEqual(await game.counters(), { lAll: "0", lTrue: "0", lProc: "0" }, "the counters");
    const period = 1000;
    const seen = await game.displayPeriod(period);
    log(`display period: key to neutral ${(seen.neutral - seen.key).toFixed(1)} ms of ${period}`);
    check(seen.neutral - seen.key >= period,
          `neutral ${(seen.neutral - seen.key).toFixed(1)} ms after the key, before ${period}`);
    checkEqual(seen.atTwice, "neutral", `the square at ${2 * period} ms`);
  },

  async escapeLeavesTheSettingsAsTheyWere() {
    await game.press("KeyJ", { alt: true });
    await game.waitFor("the menu «Опции» open", () =>
      document.querySelector("[data-form=frmMain] [data-name=setup]")?.getClientRects().length > 0);
    await game.press("KeyY");
    await game.waitForForm("frmSetup");
    await game.tabTo("txtTime");
    await game.press("KeyA", { ctrl: true });
    await game.type("5");
    await game.press("Escape");
    await game.waitForFormGone("frmSetup");
    // Still 1 s: gone before a timer of the page at 2 s.
    const seen = await game.displayPeriod(1000);
    checkEqual(seen.atTwice, "neutral", "the square 2 s after the key");
  },

  async escapeClosesTheMenusAndAltOpensOptionsAtItsFirstItem() {
    // As on the desktop: «Опции» opened afresh by Alt+О shows its own items with the first
    // one highlighted, whatever submenu was open when the menus were last closed.
    await game.chooseMenu("Options", "mode");
    await game.waitFor("the items of «Режим» shown", () =>
      document.querySelector("[data-form=frmMain] [data-name=Now]")?.getClientRects().length > 0);
    await game.press("Escape");
    await game.press("Escape");
    await game.waitFor("the menus closed", () =>
      ![...document.querySelectorAll("[data-form=frmMain] [role=menu]")]
        .some((m) => m.getClientRects().length > 0));
    // The pointer leaves the menus, as a player's does who goes on by the keyboard.
    await game.page.mouse.move(2, 2);
    await game.press("KeyJ", { alt: true });
    // The key's handling opens the menu and highlights its item in one go.
    const shown = await game.waitFor("a menu open", () => {
      const menus = [...document.querySelectorAll("[data-form=frmMain] [role=menu]")]
        .filter((m) => m.getClientRects().length > 0);
      return menus.length > 0 &&
             { menus: menus.length,
               focus: document.activeElement?.closest("[data-name]")?.dataset.name ?? null };
    });
    checkEqual(shown, { menus: 1, focus: "setup" }, "«Опции» opened by Alt+О");
    await game.press("Escape");
    await game.waitFor("the menus closed", () =>
      ![...document.querySelectorAll("[data-form=frmMain] [role=menu]")]
        .some((m) => m.getClientRects().length > 0));
  },

  async enterOnTheMessageBoxPressesItsButtonAloneNotTheDialogsBelow() {
    // Opened again after an accept, the dialog has no option selected: Enter («Принять»)
    // brings the message box; Enter closes the box and must not reach «Принять» below it, which
    // would bring the box again. Escape then closes the dialog: were a box there, it would
    // close the box instead, and the dialog would stay.
    await game.chooseMenu("Options", "setup");
    await game.waitForForm("frmSetup");
    await game.page.mouse.move(2, 2);
    await game.press("Enter");
    await game.waitForForm("MsgBox");
    checkEqual(await game.page.$eval("[data-form=MsgBox] .caption", (e) => e.textContent.trim()),
               "Выбирете режим", "the message box's title");
    await game.press("Enter");
    await game.press("Escape");
    await game.waitForFormGone("frmSetup");
    checkEqual(await game.page.$$eval("[data-form=MsgBox]",
                                      (boxes) => boxes.filter((b) => b.getClientRects().length).length),
               0, "message boxes shown");
  },
}, () => game.close());
