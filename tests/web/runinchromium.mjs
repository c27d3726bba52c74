// Runs a test program of the browser build in Debian's headless Chromium, as a page served on
// 127.0.0.1, and ends with the program's exit status (134 when it aborts, 127 when the page
// cannot load it); what the program prints comes out here.
//   node runinchromium.mjs PROGRAM.js [ARGUMENT...]
// The program is linked with browserpage.js, which hands it the arguments and tells this
// driver when it has ended. Chromium is the one on PATH, or TSVETOGAD_CHROMIUM; puppeteer-core
// drives it and downloads no browser of its own.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { basename, dirname, extname, join } from "node:path";
import { accessSync, constants } from "node:fs";
import puppeteer from "puppeteer-core";

const [programPath, ...programArguments] = process.argv.slice(2);
if (!programPath) {
  console.error("usage: node runinchromium.mjs PROGRAM.js [ARGUMENT...]");
  process.exit(2);
}
const folder = dirname(programPath);
const program = basename(programPath);

function chromium() {
  if (process.env.TSVETOGAD_CHROMIUM) {
    return process.env.TSVETOGAD_CHROMIUM;
  }
  for (const directory of (process.env.PATH ?? "").split(":")) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      try {
        accessSync(join(directory, name), constants.X_OK);
        return join(directory, name);
      } catch {}
    }
  }
  console.error("no Chromium found: scripts/setup.sh web installs Debian's");
  process.exit(2);
}

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };
const page = `<!doctype html><meta charset="utf-8"><title>${program}</title>
<link rel="icon" href="data:,">
<script>window.tsvetogadArguments = ${JSON.stringify(programArguments)};</script>
<script src="${program}" onerror="tsvetogadEnded(127)"></script>`;
const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  if (path === "/") {
    response.writeHead(200, { "content-type": types[".html"] }).end(page);
    return;
  }
  try {
    const body = await readFile(join(folder, basename(path)));
    response.writeHead(200, { "content-type": types[extname(path)] ?? "application/octet-stream" })
        .end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

// A closed network: Chromium's own connections (updates, sync, safe browsing) are left off.
const flags = ["--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"];
// Chromium starts as root only without its sandbox; a player is never root.
if (process.getuid?.() === 0) {
  flags.push("--no-sandbox");
}
// No time limits of its own: ctest's timeout stops a program that never ends.
const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args: flags,
                                         timeout: 0 });
let status = 1;
try {
  const tab = await browser.newPage();
  tab.on("console", (message) => console.log(message.text()));
  tab.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  let ended;
  const exitStatus = new Promise((resolve) => { ended = resolve; });
  await tab.exposeFunction("tsvetogadEnded", (code) => ended(code));
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  status = await exitStatus;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
