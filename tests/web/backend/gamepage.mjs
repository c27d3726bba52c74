// The game's own page, as a player gets it: its folder of static files (index.html and what it
// loads) served on 127.0.0.1 and opened in Debian's headless Chromium, driven by
// puppeteer-core, which downloads no browser of its own. Chromium is the one on PATH, or
// TSVETOGAD_CHROMIUM (chromium.mjs).
//   const game = await openGame(FOLDER);   ...   await game.close();
// game.page is the tab, open once the main window is shown; game.fail(message) ends the test.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";
import { chromiumFlags, chromiumPath } from "../chromium.mjs";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm", ".css": "text/css", ".woff2": "font/woff2" };

export async function openGame(folder) {
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    if (path === "/favicon.ico") {
      response.writeHead(204).end();
      return;
    }
    if (path.endsWith("/")) {
      path += "index.html";
    }
    const file = normalize(join(folder, path));
    try {
      const body = await readFile(file);
      response.writeHead(200, { "content-type": types[extname(file)] ?? "application/octet-stream" })
          .end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  // No time limits of its own: ctest's timeout stops a test that never ends.
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumFlags(),
                                           timeout: 0, protocolTimeout: 0 });
  const page = await browser.newPage();
  page.setDefaultTimeout(0);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => console.log(`page: ${message.text()}`));
  const address = `http://127.0.0.1:${server.address().port}/`;
  await page.goto(address);
  await page.waitForSelector("[data-form=frmMain]:not([hidden])");
  const game = {
    page,
    address,
    errors,
    async close() {
      await browser.close();
      server.close();
    },
  };
  return game;
}

// Runs the named case of `cases` (the first argument after the folder), or every case; each
// fails by throwing. Exits 0 when all passed.
export async function runCases(cases) {
  const [folder, ...names] = process.argv.slice(2);
  const chosen = names.length ? names : Object.keys(cases);
  let failed = 0;
  for (const name of chosen) {
    if (!cases[name]) {
      console.error(`no case ${name}`);
      process.exit(2);
    }
    const game = await openGame(folder);
    try {
      await cases[name](game);
      if (game.errors.length) {
        throw new Error(`the page's script failed: ${game.errors.join("; ")}`);
      }
      console.log(`ok ${name}`);
    } catch (error) {
      ++failed;
      console.log(`FAILED ${name}: ${error.message}`);
    } finally {
      await game.close();
    }
  }
  process.exit(failed ? 1 : 0);
}

export function expectEqual(actual, expected, what) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) {
    throw new Error(`${what}: ${a}, expected ${e}`);
  }
}

export function expect(condition, what) {
  if (!condition) {
    throw new Error(what);
  }
}

// The accessibility tree's nodes, depth first, with their parents' roles.
export function nodesOf(tree) {
  const found = [];
  const walk = (node, parents) => {
    found.push({ ...node, parents });
    for (const child of node.children ?? []) {
      walk(child, [...parents, node.role]);
    }
  };
  if (tree) {
    walk(tree, []);
  }
  return found;
}
