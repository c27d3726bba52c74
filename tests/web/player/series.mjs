// A series of 20 played to its end in the browser: the settings by the keyboard (no display
// time, so each colour stays on the square to be read from the screen, and a limit of 20), the
// name prompt, the champions window, and BestRes.dat byte for byte as the Linux build writes
// it for the same play; then «Дневник» with that series in it.
//   node series.mjs FOLDER LINUX_RECORDS_OF_PLAY
// The page's table starts as a table the Linux build wrote (tests/champions/fixtures), with
// Cyrillic names. What the Linux build writes for the same play comes from records_of_play
// (tests/web/linux), the Linux build's own records file, ranking and number texts: it is given
// the same starting table, the attempts and the hits that the screen showed, and the name
// typed, and writes the table as the champions window does when «Хорошо» is pressed.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { Game, check, checkEqual, log, run } from "./driver.mjs";

const [folder, linuxRecordsOfPlay] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const fixture = readFileSync(join(here, "..", "..", "champions", "fixtures",
                                  "cyrillic-table.dat"));
const PROMPT_TITLE = "Запись в рекорды";
// Ё and Щ, which Windows-1251 has, and Ł, which it has not: the file holds "?" for it.
const NAME = "Ёлкин Щукарь Ł";

const game = await Game.open(folder);

// The table the Linux build writes for a finished series of 20 with these hits and this name,
// from the same starting table; and whether it asks for the name.
function linuxTable(start, hits, name) {
  const directory = mkdtempSync(join(tmpdir(), "tsvetogad-linux-records-"));
  try {
    writeFileSync(join(directory, "BestRes.dat"), start);
    const said = execFileSync(linuxRecordsOfPlay, [directory, "20", "20", String(hits), name],
                              { encoding: "utf8" }).split("\n");
    return { bytes: readFileSync(join(directory, "BestRes.dat")), percentage: said[0],
             asked: said[2] === "asked" };
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

function differences(a, b) {
  const rows = [];
  for (let r = 0; r * 26 < Math.max(a.length, b.length); ++r) {
    const x = a.subarray(r * 26, r * 26 + 26), y = b.subarray(r * 26, r * 26 + 26);
    if (!x.equals(y)) rows.push(`record ${r + 1}: ${x.toString("hex")} vs ${y.toString("hex")}`);
  }
  return rows.join("\n");
}

let allHits = 0, series = 0;

// Plays a series of 20 to its end, answers the prompt if there is one (name null: Escape), and
// confirms the champions window by Enter; gives the hits counted from the screen and what the
// Linux build writes for them from the table the page had before.
async function playSeries(name) {
  const before = (await game.readFile("BestRes.dat")) ?? Buffer.alloc(0);
  let hits = 0;
  for (let n = 1; n <= 19; ++n) {
    await game.press("Digit1");
    await game.waitForText("frmMain", "lAll", String(n));
    const colour = await game.squareColour();
    check(colour === "red" || colour === "black", `guess ${n}: the square shows ${colour}`);
    hits += colour === "red";
    await game.waitForText("frmMain", "lTrue", String(hits));
  }
  // The 20th "1" opens the prompt: it must not land in the prompt's box as the name's first
  // letter, which the file would show.
  await game.press("Digit1");
  const first = await game.waitForOneOf([PROMPT_TITLE, "frmChamp"]);
  // The window that opened lies over the square's middle: the page's own pixel tells the
  // last colour, and the count of the table's percentage follows from it.
  const last = await game.page.evaluate(() => tsvetogadTest.squareColour());
  check(last === "red" || last === "black", `guess 20: the square shows ${last}`);
  hits += last === "red";
  const linux = linuxTable(before, hits, name ?? "");
  log(`${hits} of 20: ${linux.percentage} %, the Linux build ${linux.asked ? "asks" : "asks no"} name`);
  checkEqual(first === PROMPT_TITLE, linux.asked, "a name asked for");
  if (first === PROMPT_TITLE) {
    if (name === null) {
      await game.press("Escape");
    } else {
      await game.type(name);
      await game.press("Enter");
    }
  }
  await game.waitForForm("frmChamp");
  const current = await game.page.$$eval("[data-form=frmChamp] [role=tab]", (tabs) =>
    tabs.filter((t) => t.getAttribute("aria-selected") === "true").map((t) => t.textContent.trim()));
  checkEqual(current, ["20"], "the current tab");
  await game.press("Enter");  // «Хорошо» is the default button
  await game.waitForFormGone("frmChamp");
  const written = await game.readFile("BestRes.dat");
  check(written !== null, "no BestRes.dat in the page");
  check(written.equals(linux.bytes),
        `BestRes.dat differs from the Linux build's:\n${differences(written, linux.bytes)}`);
  // The next series begins.
  await game.waitForText("frmMain", "lAll", "0");
  await game.waitForText("frmMain", "lTrue", "0");
  allHits += hits;
  series += 1;
}

await run({
  async aSeriesOfTwentyEndsInTheNamePromptAndTheChampionsWindow() {
    await game.writeFile("BestRes.dat", fixture);
    await game.configureByKeyboard({ seconds: 0, limit: 20 });
    checkEqual(await game.counters(), { lAll: "0", lTrue: "0", lProc: "0" }, "a new series");
    await playSeries(NAME);
  },

  async escapeAtThePromptEntersTheResultWithoutAName() {
    await playSeries(null);
  },

  async theDiaryHoldsTheSeries() {
    await game.chooseMenu("File", "Diary");
    await game.waitForForm("frmDiary");
    checkEqual(await game.text("frmDiary", "lblSeries_0"), String(series),
               "series in «Дневник»");
    checkEqual(await game.text("frmDiary", "lblAttempts_0"), String(20 * series),
               "attempts in «Дневник»");
    checkEqual(await game.text("frmDiary", "lblHits_0"), String(allHits), "hits in «Дневник»");
    const diary = await game.readFile("Дневник.csv");
    check(diary !== null && diary.length > 0, "no Дневник.csv in the page");
    await game.press("Escape");
    await game.waitForFormGone("frmDiary");
  },
}, () => game.close());
