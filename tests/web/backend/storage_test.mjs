// The page's files last in the browser's storage for the page's origin: a table saved is the
// same bytes after a reload; a page closed in mid-series, without «Выход», leaves its series
// in the diary at the next start; storage refused is told in Russian and the game goes on
// with its files in the page's memory; storage full is told as a file not written; two pages of the game at once both keep their diary
// lines, and the table is one page's whole.
//   node storage_test.mjs FOLDER [CASE...]
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { expect, expectEqual, runCases } from "./gamepage.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const fixture = [...readFileSync(join(here, "..", "..", "champions", "fixtures",
                                      "cyrillic-table.dat"))];
const HOME = "/home/web_user/";
const DIARY = "Дневник.csv";
const TABLE = "BestRes.dat";

// The file's bytes in the page's file system, or null.
function readFile(page, name) {
  return page.evaluate((path) => {
    try {
      return Array.from(Module.FS.readFile(path));
    } catch {
      return null;
    }
  }, HOME + name);
}

// The file put into the page's file system only, as a file the page had before.
function writeFile(page, name, bytes) {
  return page.evaluate((path, data) => Module.FS.writeFile(path, new Uint8Array(data)),
                       HOME + name, bytes);
}

// Waits until the page's file is what holds(bytes as text) says, and gives its text.
async function waitForFile(page, name, holds) {
  const handle = await page.waitForFunction((path, test) => {
    let text;
    try {
      text = new TextDecoder("utf-8", { ignoreBOM: true }).decode(Module.FS.readFile(path));
    } catch {
      return false;
    }
    return new Function("text", `return (${test})(text)`)(text) ? text : false;
  }, { polling: 20 }, HOME + name, holds.toString());
  return handle.jsonValue();
}

async function openPage(browser, address, before = null) {
  const page = await browser.newPage();
  page.setDefaultTimeout(0);
  page.on("console", (message) => console.log(`page: ${message.text()}`));
  if (before) {
    await page.evaluateOnNewDocument(before);
  }
  await page.goto(address);
  await page.waitForSelector("[data-form=frmMain]:not([hidden])");
  return page;
}

async function text(page, name) {
  return page.$eval(`[data-form=frmMain] [data-name=${name}]`, (e) => e.textContent.trim());
}

// n guesses by the key "1"; gives the hits counted.
async function guess(page, n) {
  await page.bringToFront();
  const start = Number(await text(page, "lAll"));
  for (let i = 1; i <= n; ++i) {
    await page.keyboard.press("Digit1");
    await page.waitForFunction((t) => document.querySelector(
        "[data-form=frmMain] [data-name=lAll]").textContent.trim() === t, { polling: 20 },
        String(start + i));
  }
  return Number(await text(page, "lTrue"));
}

async function chooseMenu(page, ...names) {
  await page.bringToFront();
  for (const name of names) {
    await page.click(`[data-form=frmMain] [data-name="${name}"]`);
  }
}

// An item of the main window's menu «Файл» chosen by a click that the page's script gives.
function choose(page, item) {
  return page.evaluate((name) =>
    document.querySelector(`[data-form=frmMain] [data-name="${name}"]`).click(), item);
}

async function shown(page, form) {
  await page.waitForFunction((f) => {
    const e = document.querySelector(`[data-form=${f}]`);
    return e && e.getClientRects().length > 0;
  }, { polling: 20 }, form);
}

// The champions window opened from the menu; «Хорошо» then saves the table and closes it.
async function openChampions(page) {
  await chooseMenu(page, "File", "Chemp");
  await shown(page, "frmChamp");
}

async function championsClosed(page) {
  await page.waitForFunction(() => {
    const e = document.querySelector("[data-form=frmChamp]");
    return !e || e.getClientRects().length === 0;
  }, { polling: 20 });
}

async function saveTable(page) {
  await openChampions(page);
  await page.keyboard.press("Enter");
  await championsClosed(page);
}

function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

// The diary's lines after its header, as fields.
function diaryLines(text) {
  return text.split("\r\n").slice(1).filter((line) => line).map((line) => line.split(";"));
}

// A line's mode, limit, attempts and hits.
function played(fields) {
  return [fields[1], fields[2], fields[4], fields[5]];
}

await runCases({
  async aTableSavedIsTheSameBytesAfterAReload({ page }) {
    await writeFile(page, TABLE, fixture);
    await saveTable(page);
    const saved = await readFile(page, TABLE);
    expectEqual(saved?.length, 1300, "the table's size");
    await page.reload();
    await page.waitForSelector("[data-form=frmMain]:not([hidden])");
    const after = await readFile(page, TABLE);
    expect(same(after, saved),
           `BestRes.dat after the reload: ${after ? `${after.length} bytes, not those saved` : "none"}`);
    expect(same(saved, fixture), "the table saved is not the fixture's bytes");
  },

  async aPageClosedInMidSeriesLeavesTheSeriesInTheDiary({ page, address }) {
    const browser = page.browser();
    const hits = await guess(page, 3);
    // The series in play is kept after each guess, without the game waiting for it: the page
    // closes once the record of the third guess is stored.
    await page.waitForFunction(() => new Promise((resolve) => {
      const opening = indexedDB.open("tsvetogad");
      opening.onsuccess = () => {
        const db = opening.result;
        const all = db.transaction("inplay").objectStore("inplay").getAll();
        all.onsuccess = () => {
          db.close();
          resolve(all.result.some((r) => new TextDecoder().decode(r.line).split(";")[4] === "3"));
        };
      };
    }), { polling: 20 });
    await page.close();
    const next = await openPage(browser, address);
    const diary = await waitForFile(next, DIARY, (t) => t.includes(";Будущее;"));
    expectEqual(diaryLines(diary).map(played), [["Будущее", "0", "3", String(hits)]],
                "the diary's lines");
    expect(diary.startsWith("\ufeff"), "the diary begins with its header");
    // Once written, it is not written again.
    await next.reload();
    await next.waitForSelector("[data-form=frmMain]:not([hidden])");
    expectEqual(diaryLines(await waitForFile(next, DIARY, () => true)).length, 1,
                "the diary's lines after another start");
  },

  async storageRefusedIsToldAndTheGameGoesOn({ page, address }) {
    const refused = await openPage(page.browser(), address, () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("The user denied permission to access the database.",
                               "SecurityError");
      };
    });
    await refused.bringToFront();
    const box = await refused.waitForFunction(() => {
      const shown = [...document.querySelectorAll(".form")].find(
          (e) => e.getClientRects().length && e.textContent.includes("хранить файлы"));
      return shown ? shown.textContent : false;
    });
    const told = await box.jsonValue();
    expect(told.includes("/home/web_user: браузер не даёт этой странице хранить файлы"),
           `the message: ${told}`);
    await refused.keyboard.press("Enter");
    await refused.waitForFunction(() => ![...document.querySelectorAll(".form")].some(
        (e) => e.getClientRects().length && e.textContent.includes("хранить файлы")));
    await guess(refused, 2);
    await writeFile(refused, TABLE, fixture);
    await saveTable(refused);
    expect(same(await readFile(refused, TABLE), fixture), "the table is not in the page's memory");
    await chooseMenu(refused, "File", "New");
    await waitForFile(refused, DIARY, (t) => t.includes(";Будущее;"));
  },

  async storageFullIsToldAsAFileNotWrittenAndTheGameGoesOn({ page, address }) {
    const cdp = await page.target().createCDPSession();
    const origin = new URL(address).origin;
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
    await writeFile(page, TABLE, fixture);
    await openChampions(page);
    await page.keyboard.press("Enter");
    const told = await (await page.waitForFunction(() => {
      const shown = [...document.querySelectorAll(".form")].find(
          (e) => e.getClientRects().length && e.textContent.includes("нет места"));
      return shown ? shown.textContent : false;
    }, { polling: 20 })).jsonValue();
    expect(told.includes("/home/web_user/BestRes.dat: в хранилище браузера для этой страницы нет места"),
           `the message: ${told}`);
    await page.keyboard.press("Enter");
    // As on the desktop, the champions window stays for another try; its close box leaves it.
    await page.waitForFunction(() => ![...document.querySelectorAll(".form")].some(
        (e) => e.getClientRects().length && e.textContent.includes("нет места")), { polling: 20 });
    await page.click("[data-form=frmChamp] .close");
    await championsClosed(page);
    // A diary line that is not kept is not in the page's diary either.
    await guess(page, 2);
    await chooseMenu(page, "File", "New");
    await page.waitForFunction(() => document.querySelector(
        "[data-form=frmMain] [data-name=lAll]").textContent.trim() === "0", { polling: 20 });
    const unkept = await readFile(page, DIARY);
    expect(!unkept || !new TextDecoder().decode(new Uint8Array(unkept)).includes(";Будущее;"),
           "the line not kept is in the page's diary");
    // Room again: the next line is kept, and the table with it.
    await cdp.send("Storage.overrideQuotaForOrigin", { origin });
    const hits = await guess(page, 1);
    await chooseMenu(page, "File", "New");
    await saveTable(page);
    await page.reload();
    await page.waitForSelector("[data-form=frmMain]:not([hidden])");
    expectEqual(diaryLines(await waitForFile(page, DIARY, () => true)).map(played),
                [["Будущее", "0", "1", String(hits)]], "the diary's lines after a reload");
    expect(same(await readFile(page, TABLE), fixture), "the table is not kept");
  },

  // A line added to a large diary is stored as the line alone: the diary is not written
  // again whole, and after a reload it is the large one with the line after it.
  async aLineOfALargeDiaryIsStoredAlone({ page }) {
    const header = "\ufeffДата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;" +
                   "Продолжение серии от\r\n";
    const large = header + "2026-12-24 22:48:17;Настоящие;20;\"2,5\";20;11;\r\n".repeat(20000);
    await page.evaluate((path, text) => new Promise((resolve, reject) => {
      const opening = indexedDB.open("tsvetogad");
      opening.onsuccess = () => {
        const db = opening.result;
        const transaction = db.transaction("files", "readwrite");
        transaction.objectStore("files").put(
            { path, bytes: new TextEncoder().encode(text), version: 1 });
        transaction.oncomplete = () => {
          db.close();
          resolve();
        };
        transaction.onabort = () => reject(transaction.error);
      };
    }), HOME + DIARY, large);
    await page.reload();
    await page.waitForSelector("[data-form=frmMain]:not([hidden])");
    await waitForFile(page, DIARY, (t) => t.length > 100000);
    await page.evaluate(() => {
      window.largestPut = 0;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, ...rest) {
        largestPut = Math.max(largestPut, value?.bytes?.length ?? 0);
        return put.call(this, value, ...rest);
      };
    });
    const hits = await guess(page, 2);
    await chooseMenu(page, "File", "New");
    const ended = (t) => t.includes(";Будущее;");
    await waitForFile(page, DIARY, ended);
    const largest = await page.evaluate(() => largestPut);
    expect(largest > 0 && largest < 200, `the most bytes stored at once for the line: ${largest}`);
    await page.reload();
    await page.waitForSelector("[data-form=frmMain]:not([hidden])");
    const diary = await waitForFile(page, DIARY, ended);
    expect(diary.startsWith(large), "the diary after the reload does not begin with the large one");
    expectEqual(diaryLines(diary.slice(large.length - 2)).map(played),
                [["Будущее", "0", "2", String(hits)]], "the lines after the large diary's");
  },

  // Lines that two pages add one after another are in each page's diary in the order they
  // were stored, the page's diary the stored one byte for byte.
  async twoPagesHoldTheStoredDiaryAsItIs({ page, address }) {
    const browser = page.browser();
    const other = await openPage(browser, address);
    // A test of the page's diary that holds n lines (run in the page: n written into it).
    const count = (n) => new Function("t", `return (t.match(/;Будущее;/g) ?? []).length === ${n};`);
    let lines = 0;
    for (const [p, guesses] of [[page, 1], [other, 2], [other, 3], [page, 4], [other, 5]]) {
      await guess(p, guesses);
      await chooseMenu(p, "File", "New");
      ++lines;
      await waitForFile(page, DIARY, count(lines));
      await waitForFile(other, DIARY, count(lines));
    }
    const third = await openPage(browser, address);
    const stored = await waitForFile(third, DIARY, count(lines));
    expectEqual(diaryLines(stored).map((fields) => fields[4]), ["1", "2", "3", "4", "5"],
                "the attempts of the stored lines");
    for (const p of [page, other]) {
      expectEqual(await waitForFile(p, DIARY, () => true), stored, "a page's diary");
    }
    await other.close();
    await third.close();
  },

  async twoPagesAtOnceKeepBothLinesAndAWholeTable({ page, address }) {
    const browser = page.browser();
    const other = await openPage(browser, address);
    const hits = [await guess(page, 2), await guess(other, 3)];
    // Both series end at once: «Сначала» of each page chosen before either has been taken
    // (a click of the item given by the page's own script, which reaches a page behind the
    // other too).
    await Promise.all([page, other].map((p) => choose(p, "New")));
    const expected = [["Будущее", "0", "2", String(hits[0])],
                      ["Будущее", "0", "3", String(hits[1])]];
    const both = (t) => (t.match(/;Будущее;/g) ?? []).length === 2;
    for (const p of [page, other]) {
      const lines = diaryLines(await waitForFile(p, DIARY, both)).map(played);
      lines.sort((a, b) => a[2].localeCompare(b[2]));
      expectEqual(lines, expected, "the diary's lines in each page");
    }
    // Two tables saved at once: the one stored is one of them whole, and each page holds it.
    const second = fixture.slice();
    second[0] ^= 1;
    await writeFile(page, TABLE, fixture);
    await writeFile(other, TABLE, second);
    await Promise.all([page, other].map((p) => choose(p, "Chemp")));
    await Promise.all([page, other].map((p) => shown(p, "frmChamp")));
    await Promise.all([page, other].map((p) => p.evaluate(() =>
      document.querySelector("[data-form=frmChamp] [data-name=cmdOK]").click())));
    await championsClosed(page);
    await championsClosed(other);
    const third = await openPage(browser, address);
    const stored = await readFile(third, TABLE);
    expect(same(stored, fixture) || same(stored, second), "the table stored is neither page's");
    for (const p of [page, other]) {
      await p.waitForFunction((path, bytes) =>
        JSON.stringify(Array.from(Module.FS.readFile(path))) === bytes,
        { polling: 20 }, HOME + TABLE, JSON.stringify(stored));
    }
    const diary = diaryLines(await waitForFile(third, DIARY, both)).map(played);
    expectEqual(diary.length, 2, "the diary's lines stored");
    await other.close();
    await third.close();
  },
});
