// One case of a test program whose cases all ran at once in one page of Chromium
// (runinchromium.mjs --results): ctest's runner of each case, which shows what the case
// printed there and ends as the case did. It stands where a program's runner stands
// (CMake's CROSSCOMPILING_EMULATOR), so that GoogleTest's discovery lists the cases, each
// by its own name:
//   node windowcase.mjs RESULTS NOTINBROWSER.json PROGRAM.js --gtest_list_tests
//       lists the cases: the program runs in a page (runinchromium.mjs)
//   node windowcase.mjs RESULTS NOTINBROWSER.json PROGRAM.js --gtest_filter=CASE ...
//       the case's result from RESULTS, the folder of the run of them all
// NOTINBROWSER.json lists the cases that the browser cannot run, as [pattern, reason] pairs
// (GoogleTest's * and ?): such a case is told as skipped, with its reason.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { caseLogFile } from "./caselog.mjs";

const [results, notInBrowserFile, program, ...programArguments] = process.argv.slice(2);
if (!program) {
  console.error("usage: node windowcase.mjs RESULTS NOTINBROWSER.json PROGRAM.js ARGUMENT...");
  process.exit(2);
}

if (programArguments.includes("--gtest_list_tests")) {
  const driver = join(dirname(fileURLToPath(import.meta.url)), "runinchromium.mjs");
  const run = spawnSync(process.execPath, [driver, program, ...programArguments],
                        { stdio: "inherit" });
  process.exit(run.status ?? 1);
}

const filter = programArguments.find((argument) => argument.startsWith("--gtest_filter="));
if (!filter) {
  console.error("windowcase.mjs runs one case: --gtest_filter=CASE");
  process.exit(2);
}
const name = filter.slice("--gtest_filter=".length);

function matches(pattern, text) {
  const expression = pattern.replace(/[.+^${}()|[\]\\]/g, "\\$&").replace(/\*/g, ".*")
                            .replace(/\?/g, ".");
  return new RegExp(`^${expression}$`).test(text);
}
const notInBrowser = JSON.parse(readFileSync(notInBrowserFile, "utf8"));
const left = notInBrowser.find(([pattern]) => matches(pattern, name));
if (left) {
  // As GoogleTest tells a skip, so that the summary gives the reason.
  console.log(`[ RUN      ] ${name}\nnotinbrowser.cmake: Skipped\n${left[1]}\n` +
              `[  SKIPPED ] ${name} (0 ms)`);
  process.exit(0);
}

function readOrNothing(file) {
  try {
    return readFileSync(file, "utf8");
  } catch {
    return null;
  }
}
const log = readOrNothing(join(results, caseLogFile(name)));
if (log === null) {
  const ended = readOrNothing(join(results, "ended"));
  console.log(ended === null ?
    `${name}: no result, the run of all the cases in a page has not ended (${results})` :
    `${name}: no result, the run of all the cases in a page ended with status ` +
    `${ended.trim()} before it`);
  process.exit(1);
}
process.stdout.write(log);
process.exit(/^\[  FAILED  \] /m.test(log) ? 1 : 0);
