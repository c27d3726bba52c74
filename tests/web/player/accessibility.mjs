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
async function snapshot(root = null) {
  const element = root ? await game.page.$(root) : null;
  const tree = await game.page.accessibility.snapshot(element ? { root: element } : {});
  await element?.dispose();
  return nodes(tree);
}

function named(all, role, name) {
  return all.filter((n) => n.role === role && n.name === name);
}

function checkOne(all, role, name) {
  checkEqual(named(all, role, name).length, 1, `nodes of role ${role} named "${name}"`);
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

  async theCountersAreLiveTextThatChangesWithAGuess() {
    const live = await game.page.$$eval(
      ["lAll", "lTrue", "lProc"].map((n) => `[data-form=frmMain] [data-name=${n}]`).join(","),
      (counters) => counters.map((e) => {
        const region = e.closest("[aria-live]");
        return region ? region.getAttribute("aria-live") : null;
      }));
    for (const politeness of live) {
      check(politeness === "polite" || politeness === "assertive",
            `a counter is not read when it changes: ${live}`);
    }
    await game.press("Digit1");
    await game.waitForText("frmMain", "lAll", "1");
    const all = await snapshot();
    check(all.some((n) => n.name === "1" || n.name?.startsWith("1 ") || n.value === "1"),
          "the total 1 is not in what a reader reads");
  },

  async theModeItemsCarryTheirCheckState() {
    await game.chooseMenu("Options", "mode");
    await game.waitFor("the items of «Режим» shown", () =>
      document.querySelector("[data-form=frmMain] [data-name=Now]")?.getClientRects().length > 0);
    const all = await snapshot();
    const future = named(all, "menuitemcheckbox", "Будущее");
    const now = named(all, "menuitemcheckbox", "Настоящие");
    checkEqual(future.map((n) => n.checked), [true], "«Будущее» checked");
    checkEqual(now.map((n) => n.checked ?? false), [false], "«Настоящие» not checked");
    await game.press("Escape");
    await game.press("Escape");
  },

  async theSettingsDialogIsADialogWithAGroupOfOptions() {
    await game.press("KeyJ", { alt: true });
    await game.waitFor("the menu «Опции» open", () =>
      document.querySelector("[data-form=frmMain] [data-name=setup]")?.getClientRects().length > 0);
    await game.press("KeyY");
    await game.waitForForm("frmSetup");
    const all = await snapshot();
    checkOne(all, "dialog", "Настройки");
    checkOne(all, "radiogroup", "Количество попыток");
    for (const option of ["20", "50", "100", "200", "500", "Неограниченное"]) {
      checkOne(all, "radio", option);
    }
    checkOne(all, "button", "Принять");
    checkOne(all, "button", "Отмена");
    const seconds = all.filter((n) => n.role === "textbox" || n.role === "spinbutton");
    check(seconds.some((n) => n.value === "3" || n.name === "3"),
          `the seconds box with its value: ${JSON.stringify(seconds)}`);
    // The rest of the page is out of reach while the dialog is open.
    check(!all.some((n) => n.role === "menubar"), "the main window's menu bar is still read");
    await game.press("Escape");
    await game.waitForFormGone("frmSetup");
  },

  async theChampionsWindowHasFiveTabsAndItsButton() {
    await game.chooseMenu("File", "Chemp");
    await game.waitForForm("frmChamp");
    const all = await snapshot();
    checkOne(all, "dialog", "Чемпионы");
    const tabs = all.filter((n) => n.role === "tab");
    checkEqual(tabs.map((n) => n.name), ["20", "50", "100", "200", "500"], "the tabs");
    checkEqual(tabs.map((n) => !!n.selected), [true, false, false, false, false], "current tab");
    checkOne(all, "button", "Хорошо");
    await game.press("Enter");
    await game.waitForFormGone("frmChamp");
  },
}, () => game.close());
