// The game's files carried between the page and the player's disk through «Файл»: «Скачать
// файлы» gives BestRes.dat and Дневник.csv as the browser's downloads, byte for byte, and
// «Загрузить файлы…» takes them back through the browser's file picker; a table that the
// Linux build wrote is taken and read by the game; what a load took outlasts a reload (the
// series in play of the page that went added to its diary); a file cut short, a diary of other
// columns, a file too large and a folder are refused with the reason and replace nothing; more
// files than the game takes are refused unread; a cancelled picker changes nothing.
//   node files.mjs FOLDER LINUX_RECORDS_OF_PLAY
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Game, check, checkEqual, log, run, waitingFor } from "./driver.mjs";

const [folder, linuxRecordsOfPlay] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), "tsvetogad-files-"));
const downloads = join(scratch, "downloads");
mkdirSync(downloads);

const DIARY_HEADER = "\ufeffДата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;" +
                     "Продолжение серии от\r\n";
const diary = Buffer.from(DIARY_HEADER + "2026-12-24 22:48:17;Будущее;20;\"2,5\";20;11;\r\n" +
                          "2026-12-24 22:51:40;Настоящие;0;\"3\";7;4;\r\n", "utf8");

// A table as the Linux build writes it: an empty one with a series of 20 of hits ranked
// into it under name.
function linuxTable(hits, name) {
  const directory = mkdtempSync(join(scratch, "linux-"));
  execFileSync(linuxRecordsOfPlay, [directory, "20", "20", String(hits), name]);
  return readFileSync(join(directory, "BestRes.dat"));
}

const game = await Game.open(folder);
const cdp = await game.page.createCDPSession();
const finished = new Map();
cdp.on("Browser.downloadProgress", (e) => {
  if (e.state === "completed") finished.set(e.guid, e);
});
const guids = new Map();
cdp.on("Browser.downloadWillBegin", (e) => guids.set(e.guid, e.suggestedFilename));
await cdp.send("Browser.setDownloadBehavior",
               { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });

// The page's copy of a file, or null.
const pageFile = (name) => game.readFile(name);

// The message box's text, once one is open; Enter closes it.
async function messageBox() {
  const text = await game.waitFor("a message box", () => {
    const box = document.querySelector("[data-form=MsgBox]");
    return box && box.getClientRects().length > 0 &&
           box.querySelector("[data-name=prompt]").textContent;
  });
  await game.press("Enter");
  await game.waitForFormGone("MsgBox");
  return text;
}

// «Загрузить файлы…» chosen, and the picker answered with the files at paths (none: the
// picker cancelled).
async function load(paths) {
  const [chooser] = await Promise.all([
    game.page.waitForFileChooser({ timeout: 0 }),
    game.chooseMenu("File", "Upload"),
  ]);
  check(chooser.isMultiple(), "the picker takes one file or more");
  if (paths === null) {
    await chooser.cancel();
  } else {
    await chooser.accept(paths);
  }
}

function file(name, bytes) {
  const path = join(scratch, name);
  writeFileSync(path, bytes);
  return path;
}

await run({
  async theFilesAreDownloadedByteForByte() {
    await game.writeFile("BestRes.dat", linuxTable(15, "Ёлкин"));
    await game.writeFile("Дневник.csv", diary);
    await game.chooseMenu("File", "Download");
    waitingFor("two downloads completed");
    while (finished.size < 2) {
      await new Promise((resolve) => cdp.once("Browser.downloadProgress", resolve));
    }
    const names = [...finished.keys()].map((guid) => guids.get(guid)).sort();
    checkEqual(names, ["BestRes.dat", "Дневник.csv"], "the files downloaded");
    for (const [guid] of finished) {
      const name = guids.get(guid);
      const bytes = readFileSync(join(downloads, guid));
      check(bytes.equals(await pageFile(name)), `${name} downloaded differs from the page's`);
    }
  },

  async theDownloadedFilesLoadBackAsTheyWere() {
    const byName = {};
    for (const [guid] of finished) byName[guids.get(guid)] = join(downloads, guid);
    const table = readFileSync(byName["BestRes.dat"]);
    // The page's files changed since, to another table and a diary of one line.
    await game.writeFile("BestRes.dat", linuxTable(20, "Другой"));
    await game.writeFile("Дневник.csv", Buffer.from(DIARY_HEADER, "utf8"));
    // The browser keeps them under names of its own: the content tells which is which.
    await load([byName["Дневник.csv"], byName["BestRes.dat"]]);
    checkEqual(await messageBox(),
               "Загружено: таблица чемпионов (мест с результатом: 1) и дневник (серий: 2).",
               "the box after the load");
    check((await pageFile("BestRes.dat")).equals(table), "BestRes.dat is not the one loaded");
    check((await pageFile("Дневник.csv")).equals(diary), "Дневник.csv is not the one loaded");
  },

  async aTableOfTheLinuxBuildLoadsAndPlaysOn() {
    const table = linuxTable(17, "Щукарь");
    await load([file("BestRes.dat", table)]);
    checkEqual(await messageBox(), "Загружено: таблица чемпионов (мест с результатом: 1).",
               "the box after the load");
    await game.chooseMenu("File", "Chemp");
    await game.waitForForm("frmChamp");
    checkEqual(await game.text("frmChamp", "lName_0"), "Щукарь", "place 1 of «20»");
    checkEqual(await game.text("frmChamp", "lProc_0"), "85", "its percentage");
    await game.press("Enter");  // «Хорошо» writes the table back
    await game.waitForFormGone("frmChamp");
    check((await pageFile("BestRes.dat")).equals(table),
          "the table read and written back is not the one loaded");
    // And the game goes on: a guess counts.
    await game.press("Digit1");
    await game.waitForText("frmMain", "lAll", "1");
  },

  // What a load takes is kept by the browser as the game's own saves are: a reload finds it.
  async theLoadedFilesOutlastAReload() {
    const table = linuxTable(12, "Ершов");
    await load([file("BestRes.dat", table), file("Дневник.csv", diary)]);
    checkEqual(await messageBox(),
               "Загружено: таблица чемпионов (мест с результатом: 1) и дневник (серий: 2).",
               "the box after the load");
    await game.page.reload();
    await game.waitForMainWindow();
    check((await pageFile("BestRes.dat"))?.equals(table) === true,
          "BestRes.dat after the reload is not the one loaded");
    // The series in play when the page went (the guesses of the cases before) is added to
    // the loaded diary as its next line.
    const after = await pageFile("Дневник.csv");
    check(after?.subarray(0, diary.length).equals(diary) === true,
          `Дневник.csv after the reload does not begin with the one loaded: ${after}`);
    const added = after.subarray(diary.length).toString("utf8").split("\r\n").filter(Boolean);
    checkEqual(added.length, 1, `lines after the loaded ones (${added.join(" | ")})`);
  },

  async aHostileFileIsRefusedAndNothingReplaced() {
    const table = await pageFile("BestRes.dat");
    const ownDiary = await pageFile("Дневник.csv");
    const huge = file("huge.dat", "");
    truncateSync(huge, 17 * 1024 * 1024);
    const cases = [
      [[file("cut.dat", table.subarray(0, 1000))],
       "«cut.dat»: в таблице чемпионов не меньше 1300 байт, а в этом файле 1000 байт."],
      [[file("Дневник.csv", "Date;Mode;Limit\r\n1;2;3\r\n")],
       "«Дневник.csv»: это не дневник Цветогада: в его первой строке не те слова."],
      [[file("BestRes.dat", table), file("other.csv", "Дата;Режим\r\n")],
       "«other.csv»: это не дневник Цветогада"],
      [[huge], "«huge.dat»: файл слишком велик: 17825792 байт, больше 16 МБ."],
      [[downloads], "«downloads»: файл не удалось прочитать."],
    ];
    for (const [paths, reason] of cases) {
      log(`loading ${paths.join(", ")}`);
      await load(paths);
      const text = await messageBox();
      log(`the box: ${text}`);
      check(text.startsWith("Файлы не загружены, ничего не заменено. ") && text.includes(reason),
            `the box says "${text}", not "${reason}"`);
      check((await pageFile("BestRes.dat")).equals(table), "BestRes.dat was replaced");
      check((await pageFile("Дневник.csv")).equals(ownDiary), "Дневник.csv was replaced");
    }
  },

  // More files chosen than the game takes (a whole folder of them) are refused by their
  // count, none of them read.
  async tooManyFilesAreRefusedUnread() {
    const table = await pageFile("BestRes.dat");
    const ownDiary = await pageFile("Дневник.csv");
    await game.page.evaluate(() => {
      window.filesRead = 0;
      for (const read of ["arrayBuffer", "text", "stream"]) {
        const own = Blob.prototype[read];
        Blob.prototype[read] = function (...rest) {
          ++filesRead;
          return own.apply(this, rest);
        };
      }
      const own = FileReader.prototype.readAsArrayBuffer;
      FileReader.prototype.readAsArrayBuffer = function (...rest) {
        ++filesRead;
        return own.apply(this, rest);
      };
    });
    await load([file("BestRes.dat", table), file("Дневник.csv", ownDiary),
                file("photo.jpg", Buffer.alloc(4096, 0xff))]);
    checkEqual(await messageBox(),
               "Файлы не загружены, ничего не заменено. выбрано файлов: 3, а загружаются только " +
               "таблица чемпионов и дневник.", "the box after the load");
    checkEqual(await game.page.evaluate(() => filesRead), 0, "files read");
    check((await pageFile("BestRes.dat")).equals(table), "BestRes.dat was replaced");
    check((await pageFile("Дневник.csv")).equals(ownDiary), "Дневник.csv was replaced");
  },

  async aCancelledPickerChangesNothing() {
    const table = await pageFile("BestRes.dat");
    await load(null);
    // The game's wait for the picker has ended: its input is gone from the page.
    await game.waitFor("the picker's input gone", () => !document.querySelector("[data-name=chooseFiles]"));
    // The game answers at once again, and no box came.
    const before = await game.text("frmMain", "lAll");
    await game.press("Digit1");
    await game.waitForText("frmMain", "lAll", String(Number(before) + 1));
    const boxes = await game.page.$$eval("[data-form=MsgBox]",
                                         (all) => all.filter((b) => b.getClientRects().length).length);
    checkEqual(boxes, 0, "message boxes open");
    check((await pageFile("BestRes.dat")).equals(table), "BestRes.dat was replaced");
  },
}, async () => {
  await game.close();
  rmSync(scratch, { recursive: true, force: true });
});
