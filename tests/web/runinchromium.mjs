// Runs a test program of the browser build in Debian's headless Chromium, as a page served on
// 127.0.0.1, and ends with the program's exit status (134 when it aborts, 127 when the page
// cannot load it); what the program prints comes out here.
//   node runinchromium.mjs [--results FOLDER] [--stylesheet FILE] PROGRAM.js [ARGUMENT...]
// The program is linked with browserpage.js, which hands it the arguments and tells this
// driver when it has ended. Chromium is the one on PATH, or TSVETOGAD_CHROMIUM; puppeteer-core
// drives it and downloads no browser of its own.
//   --results FOLDER     each GoogleTest case's lines, from its "[ RUN      ]" to its end, go
//                        to FOLDER/CASE.log too, and the exit status to FOLDER/ended, so
//                        that one page's run of many cases can be told case by case
//                        (windowcase.mjs); the folder is emptied first. A case in which the
//                        program ends (aborts) fails, and the cases after it run on in a new
//                        page. The cases then tell how the run went, and the driver ends
//                        with 0 once it has written them all.
//   --stylesheet FILE    the page links FILE (beside the program, as the files it loads),
//                        as the game's page does its own; given again, the next one after.
//                        Its faces are loaded before the program starts, as the game's page
//                        has them before it measures a text.
// The page may ask for a picture of a part of itself: window.tsvetogadScreenshot(x, y, width,
// height), in CSS pixels of the page, answers a PNG in base64 (the window tests' grab); and
// window.tsvetogadColourScheme("dark" or "light") sets the colour scheme that the page is
// told the player prefers (prefers-color-scheme).
import { createServer } from "node:http";
import { mkdir, readFile, rm, writeFile } from "node:fs/promises";
import { dirname, extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";
import { caseLogFile } from "./caselog.mjs";
import { chromiumFlags, chromiumPath } from "./chromium.mjs";

const options = { stylesheets: [] };
let rest = process.argv.slice(2);
while (rest.length >= 2 && (rest[0] === "--results" || rest[0] === "--stylesheet")) {
  if (rest[0] === "--stylesheet") {
    options.stylesheets.push(rest[1]);
  } else {
    options.results = rest[1];
  }
  rest = rest.slice(2);
}
const [programPath, ...programArguments] = rest;
if (!programPath) {
  console.error("usage: node runinchromium.mjs [--results FOLDER] [--stylesheet FILE] " +
                "PROGRAM.js [ARGUMENT...]");
  process.exit(2);
}
const folder = dirname(programPath);
const program = programPath.slice(folder.length + 1);

function chromium() {
  try {
    return chromiumPath();
  } catch (error) {
    console.error(error.message);
    process.exit(2);
  }
}

// One case's lines at a time, each written out when the case ends.
class CaseLogs {
  constructor(into) {
    this.into = into;
    this.open = null;
    this.lines = [];
    this.writes = [];
    this.finished = [];
  }
  line(text) {
    const start = /^\[ RUN      \] (\S+)$/.exec(text);
    if (start) {
      this.open = start[1];
      this.lines = [];
    }
    if (this.open === null) {
      return;
    }
    this.lines.push(text);
    // "[  FAILED  ] Suite.Case (5 ms)", or "Suite.Case/Value, where GetParam() = ...".
    const end = /^\[(       OK |  FAILED  |  SKIPPED )\] ([^\s,]+)/.exec(text);
    if (end && end[2] === this.open) {
      this.close();
    }
  }
  close(note) {
    if (note) {
      this.lines.push(note);
    }
    this.finished.push(this.open);
    this.writes.push(writeFile(join(this.into, caseLogFile(this.open)),
                               this.lines.join("\n") + "\n"));
    this.open = null;
  }
  // Whether the program ended in a case: that case failed then, and the others are still
  // to run.
  endedInCase(status) {
    if (this.open === null || status === 0 || status === 1) {
      return false;
    }
    this.close(`[  FAILED  ] ${this.open}: the program ended in it with status ${status}`);
    return true;
  }
  async end(status) {
    await Promise.all(this.writes);
    await writeFile(join(this.into, "ended"), `${status}\n`);
  }
}
let logs = null;
if (options.results) {
  await rm(options.results, { recursive: true, force: true });
  await mkdir(options.results, { recursive: true });
  logs = new CaseLogs(options.results);
}

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".css": "text/css",
                ".woff2": "font/woff2" };
const stylesheet = options.stylesheets.map((file) => `<link rel="stylesheet" href="${file}">`)
  .join("");
// With a stylesheet, the program's script comes once the stylesheet's faces have loaded.
const start = options.stylesheets.length ? `<script>
window.addEventListener("load", async () => {
  const faces = [];
  document.fonts.forEach((face) => faces.push(face.load().catch(() => {})));
  await Promise.all(faces);
  const script = document.createElement("script");
  script.src = ${JSON.stringify(program)};
  script.onerror = () => tsvetogadEnded(127);
  document.body.appendChild(script);
});
</script>` : `<script src="${program}" onerror="tsvetogadEnded(127)"></script>`;
const page = `<!doctype html><html lang="ru"><meta charset="utf-8"><title>${program}</title>
<link rel="icon" href="data:,">${stylesheet}
<script>window.tsvetogadArguments = ARGUMENTS;</script>
<body>${start}`;
let pageArguments = programArguments;
const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  if (path === "/") {
    response.writeHead(200, { "content-type": types[".html"] })
        .end(page.replace("ARGUMENTS", () => JSON.stringify(pageArguments)));
    return;
  }
  // Only the program's folder and the folders below it.
  const file = normalize(path).replace(/^\/+/, "");
  try {
    if (file.startsWith("..")) {
      throw new Error("outside");
    }
    const body = await readFile(join(folder, file));
    response.writeHead(200, { "content-type": types[extname(path)] ?? "application/octet-stream" })
        .end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

const flags = chromiumFlags(
    // A page that is never looked at still runs its timers at their pace.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    // Screenshots give the page's own colours, as the tests compare them.
    "--force-color-profile=srgb");
// No time limits of its own: ctest's timeout stops a program that never ends. The page is a
// desktop's screen, at one device pixel to a CSS pixel.
const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args: flags,
                                         timeout: 0, protocolTimeout: 0,
                                         defaultViewport: { width: 1280, height: 1024 } });
let pictures = 0;
// One run of the program in a fresh page; its exit status.
async function run() {
  const tab = await browser.newPage();
  tab.on("console", (message) => {
    const text = message.text();
    console.log(text);
    if (logs) {
      for (const line of text.split("\n")) {
        logs.line(line);
      }
    }
  });
  // The exit of a program that has waited for the page's events (ASYNCIFY) ends its stack
  // by throwing ExitStatus, which nobody catches: that is no error.
  let hasEnded = false;
  tab.on("pageerror", (error) => {
    if (!(hasEnded && /ExitStatus/.test(error.message))) {
      console.log(`page error: ${error.message}`);
    }
  });
  let ended;
  const exitStatus = new Promise((resolve) => { ended = resolve; });
  await tab.exposeFunction("tsvetogadEnded", (code) => {
    hasEnded = true;
    ended(code);
  });
  await tab.exposeFunction("tsvetogadScreenshot", async (x, y, width, height) => {
    const png = await tab.screenshot({ clip: { x, y, width, height }, encoding: "base64",
                                       captureBeyondViewport: false });
    // TSVETOGAD_PICTURES=FOLDER keeps each picture there, to be looked at.
    if (process.env.TSVETOGAD_PICTURES) {
      pictures += 1;
      await writeFile(join(process.env.TSVETOGAD_PICTURES, `${pictures}.png`),
                      Buffer.from(png, "base64"));
    }
    return png;
  });
  await tab.exposeFunction("tsvetogadColourScheme", (scheme) =>
    tab.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]));
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  const status = await exitStatus;
  await tab.close();
  return status;
}

// The program's arguments with the cases already run left out by its filter.
function leavingOut(names) {
  const given = programArguments.find((argument) => argument.startsWith("--gtest_filter="));
  const filter = given ? given.slice("--gtest_filter=".length) : "*";
  const dash = filter.indexOf("-");
  const positive = dash < 0 ? filter : filter.slice(0, dash) || "*";
  const negative = dash < 0 ? [] : [filter.slice(dash + 1)];
  return [...programArguments.filter((argument) => argument !== given),
          `--gtest_filter=${positive}-${[...negative, ...names].join(":")}`];
}

let status = 1;
try {
  status = await run();
  // A case that aborts the program (a C++ exception, which this build cannot catch, ends it
  // at once) fails alone: the cases after it run in a page of their own.
  while (logs && logs.endedInCase(status)) {
    pageArguments = leavingOut(logs.finished);
    status = await run();
  }
} finally {
  await browser.close();
  server.close();
}
if (logs) {
  await logs.end(status);
  console.log(`the program ended with status ${status}; its cases tell the rest`);
  process.exit(0);
}
process.exit(status);
