// What a screen reader gets of the game's page (Chromium's accessibility tree, as
// page.accessibility.snapshot() gives it): the counters with what they count, the game's news
// through one live region that no window makes inert, said once, the menus by their captions,
// and the page's note once the game is closed.
//   node reader_test.mjs FOLDER [CASE...]
import { expect, expectEqual, nodesOf, runCases } from "./gamepage.mjs";

async function idle(page) {
  await page.waitForFunction(() => Forms.queue.length === 0 && Forms.wake !== null,
                             { polling: "raf" });
}

async function readerNodes(page) {
  return nodesOf(await page.accessibility.snapshot());
}

// The texts of the live regions a reader hears, each with whether it lies in an inert part.
async function liveRegions(page) {
  return page.$$eval("[role=status], [role=log], [role=alert], [aria-live]", (regions) =>
    regions.map((region) => ({
      text: region.textContent,
      told: [...region.childNodes].map((node) => node.textContent),
      inert: !!region.closest("[inert]"),
      hidden: !!region.closest("[hidden]"),
    })));
}

async function chooseItem(page, menu, item) {
  await page.click(`[data-form=frmMain] [data-name=${menu}]`);
  await page.click(`[data-form=frmMain] [data-name=${item}]`);
}

async function guessRed(page, total) {
  await page.keyboard.press("1");
  await page.waitForFunction(
    (count) => document.querySelector("[data-form=frmMain] [data-name=lAll]").textContent ===
               String(count), {}, total);
}

const cases = {
  // Each counter is read with the caption of what it counts: a node of a role that may be
  // named and described (a plain element's description readers leave unsaid), which holds the
  // counter's number.
  async counters({ page }) {
    const unnamed = ["generic", "none", "presentation", "paragraph", "StaticText"];
    for (const [counter, caption] of [["lAll", "Общее количество попыток"],
                                      ["lTrue", "Количество верных попыток"],
                                      ["lProc", "Процент предсказывания"]]) {
      const element = await page.$(`[data-form=frmMain] [data-name=${counter}]`);
      const node = await page.accessibility.snapshot({ root: element, interestingOnly: false });
      expect(node && !unnamed.includes(node.role), `${counter} is read as ${node?.role}`);
      expectEqual(node.description, caption, `${counter}'s description`);
      const text = await element.evaluate((label) => label.textContent);
      const said = nodesOf(node).filter((each) => each.role === "StaticText")
                                .map((each) => each.name);
      expectEqual(said, [text], `${counter}'s text`);
    }
  },

  // A guess is told once: in a live region, and in no description of what has the focus.
  async toldOnce({ page }) {
    await guessRed(page, 1);
    await idle(page);
    const regions = (await liveRegions(page)).filter((region) => region.text.trim());
    expectEqual(regions.length, 1, "live regions that say something");
    const news = regions[0].told;
    const described = (await readerNodes(page)).filter(
      (node) => node.description && news.includes(node.description));
    expectEqual(described.map((node) => node.role), [], "nodes that also describe themselves so");
  },

  // The last guess of a series of 20, told as the champions window comes and makes the main
  // window inert, is still told, as it was, in a live region that a reader hears.
  async lastGuessOfASeries({ page }) {
    await chooseItem(page, "Options", "setup");
    await page.waitForSelector("[data-form=frmSetup]:not([hidden])");
    await page.click("[data-form=frmSetup] [data-name=op20]");
    await page.click("[data-form=frmSetup] [data-name=txtTime]");
    await page.keyboard.press("End");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Home");
    await page.keyboard.up("Shift");
    await page.keyboard.press("0");
    await idle(page);
    await page.click("[data-form=frmSetup] [data-name=cmdOK]");
    await page.waitForFunction(() => !document.querySelector("[data-form=frmSetup]:not([hidden])"),
                               { polling: "raf" });
    for (let total = 1; total < 20; ++total) {
      await guessRed(page, total);
    }
    // What the program tells from here on, in the order told: the 20th guess first.
    await page.evaluate(() => {
      window.told = [];
      new MutationObserver((records) => {
        for (const record of records) {
          const at = record.target.nodeType === 1 ? record.target : record.target.parentNode;
          if (at.closest("[role=status], [aria-live]")) {
            const added = record.type === "characterData" ? [record.target] : record.addedNodes;
            window.told.push(...[...added].map((node) => node.textContent).filter(Boolean));
          }
        }
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await page.keyboard.press("1");
    await page.waitForSelector("[data-form=frmMain][inert]");
    await idle(page);
    const told = await page.evaluate(() => window.told);
    expect(told.length > 0, "the 20th guess is not told");
    const heard = (await liveRegions(page)).filter(
      (region) => !region.inert && !region.hidden && region.told.includes(told[0]));
    expect(heard.length === 1, `no live region that a reader hears tells «${told[0]}»: ${
      JSON.stringify(await liveRegions(page))}`);
  },

  // Each menu is named by its caption; a title reads whole, its underlined letter in it.
  async menus({ page }) {
    await page.click("[data-form=frmMain] [data-name=Options]");
    await page.waitForSelector("[data-form=frmMain] [role=menu]:not([hidden])");
    const nodes = await readerNodes(page);
    const menus = nodes.filter((node) => node.role === "menu").map((node) => node.name);
    expectEqual(menus, ["Опции"], "the open menus' names");
    const titles = nodes.filter((node) => node.role === "menuitem" && node.parents.at(-1) === "menubar")
                        .map((node) => node.name);
    expectEqual(titles, ["Файл", "Опции", "?"], "the menu bar's titles");
    const texts = await page.$$eval("[data-form=frmMain] [role=menubar] .title",
                                    (all) => all.map((title) => title.innerText));
    expectEqual(texts, ["Файл", "Опции", "?"], "the titles' texts");
    // A submenu too, and its title in the menu.
    await page.click("[data-form=frmMain] [data-name=mode]");
    await page.waitForSelector("[data-form=frmMain] .submenu > [role=menu]:not([hidden])");
    const open = (await readerNodes(page)).filter((node) => node.role === "menu");
    expectEqual(open.map((node) => node.name), ["Опции", "Режим"], "the open menus' names");
    expectEqual((open[0].children ?? []).filter((node) => node.role.startsWith("menuitem"))
                                        .map((node) => node.name),
                ["Настройки", "Режим"], "the items of «Опции»");
  },

  // Once the game is closed, the page says so, its button to play again has the focus, and
  // Enter on it starts the game anew.
  async closed({ page }) {
    await chooseItem(page, "File", "Exit");
    await page.waitForSelector("#ended:not([hidden])");
    const focused = await page.evaluate(() => document.activeElement.closest("#ended") !== null);
    expect(focused, "the focus is not on the page's note");
    const note = await page.$eval("#ended", (ended) => ended.textContent.trim());
    const regions = (await liveRegions(page)).filter((region) => !region.hidden);
    expect(regions.some((region) => region.text.includes(note)),
           `no live region says «${note}»: ${JSON.stringify(regions)}`);
    const role = await page.evaluate(() => document.activeElement.tagName);
    expectEqual(role, "BUTTON", "what has the focus");
    await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
    await page.waitForSelector("[data-form=frmMain]");
  },
};

await runCases(cases);
