// What a screen reader reads of the game in the browser: Chromium's accessibility tree, as
// puppeteer gives it, of the main window, the settings dialog and the champions window: the
// roles and names, the check marks of «Режим», and the counters as text that changes.
//   node accessibility.mjs FOLDER
import { Game, check, checkEqual, run } from "./driver.mjs";

const folder = process.argv[2];
const game = await Game.open(folder);

function nodes(tree) {
  const all = [];
  const walk = (node) => {
    all.push(node);
    for (const child of node.children ?? []) walk(child);
  };
  if (tree) walk(tree);
  return all;
}

// The nodes of the whole page, the ones a reader skips included only where they have a role.
// Puppeteer's pruned tree keeps only controls and named leaves, so a group, which a reader
// announces as the focus enters it, is looked for in the whole tree.
async function snapshot(root = null, { whole = false } = {}) {
  const element = root ? await game.page.$(root) : null;
  const tree = await game.page.accessibility.snapshot(
      { ...(element ? { root: element } : {}), interestingOnly: !whole });
  await element?.dispose();
  return nodes(tree);
}

function named(all, role, name) {
  return all.filter((n) => n.role === role && n.name === name);
}

function checkOne(all, role, name) {
  checkEqual(named(all, role, name).length, 1,
             `nodes of role ${role} named "${name}" (of that role: ${
               JSON.stringify(all.filter((n) => n.role === role).map((n) => n.name))})`);
}

await run({
  async theMainWindowReadsAsTheGameWithItsMenusAndCounters() {
    const all = await snapshot();
    checkEqual(all[0].name, "Цветогад", "the page's name");
    check(all.some((n) => n.role === "menubar"), "no menu bar");
    for (const menu of ["Файл", "Опции", "?"]) checkOne(all, "menuitem", menu);
    // The square and the two words.
    check(all.some((n) => n.name === "Квадрат"), "the square has no name for a reader");
    check(all.some((n) => n.name === "КРАСНЫЙ") && all.some((n) => n.name === "ЧЁРНЫЙ"),
          "the colour words");
    // The captions once, each counter's number after it.
    for (const caption of ["Общее количество попыток", "Количество верных попыток",
                           "Процент предсказывания"]) {
      check(all.some((n) => n.name === caption), `no "${caption}" to read`);
    }
  },

  async aGuessIsReadWithTheColourShownAndTheCounters() {
    // What the live region says after a guess: the colour the screen shows, whether the
    // guess was right, and the three counters as the window shows them.
    await game.press("Digit1");
    await game.waitForText("frmMain", "lAll", "1");
    const colour = await game.squareColour();
    const { lAll, lTrue, lProc } = await game.counters();
    const spoken = `${colour === "red" ? "Красный, верно" : "Чёрный, неверно"}. ` +
                   `Попыток ${lAll}, верных ${lTrue}, ${lProc} %.`;
    const live = await game.waitFor(`the live region to say "${spoken}"`, (text) => {
      // The page's one live region, outside every window: each news is a node of its own.
      const said = document.querySelector("[data-news]")?.lastChild?.textContent.trim();
      return said === text && said;
    }, spoken);
    checkEqual(live, spoken, "what the live region says");
    const all = await snapshot();
    const region = all.find((n) => n.role === "status" && n.live);
    check(region && (region.live === "polite" || region.live === "assertive"),
          "no live region a reader follows");
    const square = all.filter((n) => n.name === "Квадрат");
    checkEqual(square.map((n) => n.description),
               [colour === "red" ? "красный" : "чёрный"], "the square's description");
  },

  async theModeItemsCarryTheirCheckState() {
    await game.chooseMenu("Options", "mode");
    await game.waitFor("the items of «Режим» shown", () =>
      document.querySelector("[data-form=frmMain] [data-name=Now]")?.getClientRects().length > 0);
    const all = await snapshot();
    // A checked item is a check box that is checked; an unchecked one a plain item, as the
    // desktop builds have it.
    const future = all.filter((n) => n.name === "Будущее");
    const now = all.filter((n) => n.name === "Настоящие");
    checkEqual(future.map((n) => [n.role, n.checked]), [["menuitemcheckbox", true]],
               "«Будущее»");
    checkEqual(now.map((n) => [n.role, n.checked ?? false]), [["menuitem", false]],
               "«Настоящие»");
    await game.press("Escape");
    await game.press("Escape");
  },

  async theSettingsDialogIsADialogWithAGroupOfOptions() {
    await game.chooseMenu("Options", "setup");
    await game.waitForForm("frmSetup");
    const all = await snapshot();
    const whole = await snapshot(null, { whole: true });
    await game.press("Escape");
    await game.waitForFormGone("frmSetup");
    checkOne(all, "dialog", "Настройки");
    const options = ["20", "50", "100", "200", "500", "Неограниченное"];
    checkEqual(all.filter((n) => n.role === "radio").map((n) => [n.name, !!n.checked]),
               options.map((o) => [o, o === "Неограниченное"]), "the options");
    // The options are read as one group, named by its frame's caption.
    const group = whole.filter((n) => (n.role === "radiogroup" || n.role === "group") &&
                                    n.name === "Количество попыток");
    checkEqual(group.length, 1, "groups named «Количество попыток»");
    checkEqual(nodes(group[0]).filter((n) => n.role === "radio").map((n) => n.name), options,
               "the options of the group");
    checkOne(all, "button", "Принять");
    checkOne(all, "button", "Отмена");
    const seconds = all.filter((n) => n.role === "textbox" || n.role === "spinbutton");
    checkEqual(seconds.map((n) => [n.name, n.value]), [["Время показа в сек.", "3"]],
               "the seconds box, its name and value");
    // The rest of the page is out of reach while the dialog is open.
    check(!all.some((n) => n.role === "menubar"), "the main window's menu bar is still read");
  },

  async theChampionsWindowHasFiveTabsAndItsButton() {
    await game.chooseMenu("File", "Chemp");
    await game.waitForForm("frmChamp");
    const all = await snapshot();
    await game.press("Enter");
    await game.waitForFormGone("frmChamp");
    checkOne(all, "dialog", "Чемпионы");
    const tabs = all.filter((n) => n.role === "tab");
    checkEqual(tabs.map((n) => n.name), ["20", "50", "100", "200", "500"], "the tabs");
    checkEqual(tabs.map((n) => !!n.selected), [true, false, false, false, false], "current tab");
    checkOne(all, "button", "Хорошо");
  },
}, () => game.close());
