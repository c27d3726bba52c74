// The game as a player's app: installable by its web app manifest, and kept by its service
// worker, so that after a first visit it starts and plays with the server gone; a new version
// of its files waits while a page of the old one is open and comes whole at the next start.
// The game's folder is served by scripts/serve-web.py inside a deeper folder, as a static host
// may hold it, and the server is stopped by killing its process.
//   node offline_test.mjs FOLDER CMAKE STAMP_SCRIPT WORKER_TEMPLATE
// (the build's page folder; cmake, cmake/StampServiceWorker.cmake and the worker's template,
// which write a copy's worker anew after one of its files is changed, as the build does).
import { execFileSync, spawn } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, statSync, utimesSync,
         writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { check, checkEqual, launchChromium, log, run, waitingFor } from "../player/driver.mjs";

const [folder, cmake, stampScript, workerTemplate] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const serveScript = join(here, "..", "..", "..", "scripts", "serve-web.py");
// Where the game lies on the server: not at its root.
const GAME_PATH = "games/tsvetogad/";
const scratch = mkdtempSync(join(tmpdir(), "tsvetogad-offline-"));

// A copy of the game's folder at GAME_PATH under a root of its own; gives the root and the
// copy's folder.
function copyOfTheGame(name) {
  const root = join(scratch, name);
  const game = join(root, GAME_PATH);
  cpSync(folder, game, { recursive: true });
  return { root, game };
}

// serve-web.py on root; resolves to { url, game, stop() } once it prints its address, game the
// game's address; stop() kills the server and resolves once its process has ended.
function serve(root) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-B", serveScript, root],
                         { stdio: ["ignore", "pipe", "inherit"] });
    const ended = new Promise((done) => server.on("exit", done));
    process.on("exit", () => server.kill());
    server.on("error", reject);
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const line = seen.split("\n").find((l) => l.startsWith("http://"));
      if (line && seen.includes("\n")) {
        const url = line.trim();
        resolve({ url, game: url + GAME_PATH, stop: async () => { server.kill(); await ended; } });
      }
    });
  });
}

async function waitFor(page, what, fn, ...args) {
  waitingFor(what);
  const handle = await page.waitForFunction(fn, { polling: "raf", timeout: 0 }, ...args);
  return handle.jsonValue();
}

// A tab of the game at address, open once its main window is shown and its program runs.
async function openGame(browser, address) {
  const page = await browser.newPage();
  page.errors = [];
  page.on("console", (message) => log(`page: ${message.text()}`));
  page.on("pageerror", (error) => {
    log(`page error: ${error.message}`);
    page.errors.push(error.message);
  });
  await page.goto(address);
  await started(page);
  return page;
}

async function started(page) {
  await waitFor(page, "the main window with its square",
                () => !!document.querySelector("[data-form=frmMain] [data-name=squ]") &&
                      !!window.Module?.FS);
}

// The page's registration once its worker is active and done activating: its scope.
async function workerActive(page) {
  waitingFor("the service worker to be active");
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (worker.state !== "activated") {
      await new Promise((resolve) => worker.addEventListener("statechange", () => {
        if (worker.state === "activated") resolve();
      }));
    }
    return registration.scope;
  });
}

// The version of a worker, as it answers: which = "controller" (the page's own), or "active"
// or "waiting" of the registration of the game's folder.
async function versionOf(page, which, scope) {
  return page.evaluate(async (w, s) => {
    const registration = await navigator.serviceWorker.getRegistration(s);
    const worker = w === "controller" ? navigator.serviceWorker.controller : registration?.[w];
    if (!worker) return null;
    const channel = new MessageChannel();
    const answer = new Promise((resolve) => { channel.port1.onmessage = (e) => resolve(e.data); });
    worker.postMessage("version", [channel.port2]);
    return answer;
  }, which, scope);
}

// The registration of the game's folder asked to look for a new worker, which the folder has:
// the state that new worker comes to once it is done installing ("installed", or "redundant"
// when it failed). The page keeps it as window.newWorker.
async function installNewWorker(page, scope) {
  return page.evaluate(async (s) => {
    const registration = await navigator.serviceWorker.getRegistration(s);
    const found = new Promise((resolve) => registration.addEventListener(
      "updatefound", () => resolve(registration.installing), { once: true }));
    await registration.update();
    const worker = await found;
    window.newWorker = worker;
    while (worker.state === "installing") {
      await new Promise((resolve) =>
        worker.addEventListener("statechange", resolve, { once: true }));
    }
    return worker.state;
  }, scope);
}

// The folder's worker written anew, as the build writes it, after a change of its files. The
// server tells a changed file by its time of change, to the second: the changed files and the
// new worker are dated a minute after what the browser has seen, as a later copy to the server
// would be.
function restamp(game, changed) {
  execFileSync(cmake, [`-DFOLDER=${game}`, `-DTEMPLATE=${workerTemplate}`, "-P", stampScript]);
  for (const name of [...changed, "serviceworker.js"]) {
    const file = join(game, name);
    const later = new Date(statSync(file).mtimeMs + 60000);
    utimesSync(file, later, later);
  }
}

function versionInFolder(game) {
  return readFileSync(join(game, "serviceworker.js"), "utf8").match(/const VERSION = "(\w+)"/)[1];
}

// One guess by the key "1", counted.
async function guess(page, total) {
  await page.keyboard.press("Digit1");
  await waitFor(page, `the total to show ${total}`, (t) =>
    document.querySelector("[data-form=frmMain] [data-name=lAll]")?.textContent.trim() === t,
    String(total));
}

function noErrors(page) {
  checkEqual(page.errors, [], "the page's script errors");
}

const browsers = [];
async function browser() {
  const b = await launchChromium();
  browsers.push(b);
  return b;
}

await run({
  // The first visit leaves the game's files with the browser: with the server stopped, a
  // reload starts the game and plays, and so does the link of the page «Выход» leaves.
  async aReloadPlaysWithTheServerStopped() {
    const { root } = copyOfTheGame("stopped");
    const server = await serve(root);
    const chromium = await browser();
    const page = await openGame(chromium, server.game);
    checkEqual(await workerActive(page), server.game, "the worker's scope");
    await server.stop();
    let refused = false;
    await fetch(server.game).catch(() => { refused = true; });
    check(refused, "the server still answers after it was stopped");

    await page.reload();
    await started(page);
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
          "the page started with no server is not the worker's");
    await guess(page, 1);
    await guess(page, 2);

    await page.click("[data-form=frmMain] [data-name=File]");
    await page.click("[data-form=frmMain] [data-name=Exit]");
    await page.waitForSelector("#ended:not([hidden])");
    await page.click("#ended button");
    await started(page);
    await guess(page, 1);
    noErrors(page);
    await chromium.close();
  },

  // A changed file, the folder's worker written anew as the build writes it: the new worker is
  // installed while a page of the old version is open and waits; the page keeps playing on the
  // old files, and so does another page opened meanwhile. Once they are closed, the next start
  // has the new version, the old one's copy gone.
  async aNewVersionWaitsForTheNextStart() {
    const { root, game } = copyOfTheGame("update");
    const server = await serve(root);
    const chromium = await browser();
    const first = await openGame(chromium, server.game);
    const scope = await workerActive(first);
    await first.reload();
    await started(first);
    const oldVersion = versionInFolder(game);
    checkEqual(await versionOf(first, "controller", scope), oldVersion, "the page's version");
    const oldStyle = readFileSync(join(game, "forms.css"), "utf8");
    await guess(first, 1);

    appendFileSync(join(game, "forms.css"), "\n/* a change */\n");
    restamp(game, ["forms.css"]);
    const newVersion = versionInFolder(game);
    check(newVersion !== oldVersion, `a changed forms.css leaves the version ${oldVersion}`);

    // A page of the server outside the game's folder watches the game's registration.
    const watcher = await chromium.newPage();
    await watcher.goto(server.url);
    waitingFor("the new worker to be installed");
    const installed = await installNewWorker(watcher, scope);
    checkEqual(installed, "installed", "the new worker's state");

    await guess(first, 2);
    const second = await openGame(chromium, server.game);
    for (const [name, page] of [["the open page", first], ["a page opened meanwhile", second]]) {
      checkEqual(await versionOf(page, "controller", scope), oldVersion, `${name}'s version`);
      checkEqual(await page.evaluate(() => fetch("forms.css").then((r) => r.text())), oldStyle,
                 `forms.css as ${name} gets it`);
    }
    checkEqual(await versionOf(watcher, "active", scope), oldVersion, "the active worker");
    checkEqual(await versionOf(watcher, "waiting", scope), newVersion, "the waiting worker");
    await guess(first, 3);
    noErrors(first);
    noErrors(second);

    await first.close();
    await second.close();
    waitingFor("the new worker to be active once no page of the old one is open");
    await watcher.evaluate(async () => {
      const worker = window.newWorker;
      await new Promise((resolve) => {
        const look = () => { if (worker.state === "activated") resolve(); };
        worker.addEventListener("statechange", look);
        look();
      });
    });
    checkEqual(await versionOf(watcher, "active", scope), newVersion, "the active worker");

    const next = await openGame(chromium, server.game);
    checkEqual(await versionOf(next, "controller", scope), newVersion, "the next start's version");
    const style = await next.evaluate(() => fetch("forms.css").then((r) => r.text()));
    check(style.endsWith("/* a change */\n"), "the next start has the old forms.css");
    const kept = await next.evaluate(() => caches.keys());
    checkEqual(kept.length, 1, `the caches kept (${kept.join("; ")})`);
    check(kept[0].endsWith(newVersion), `the cache kept is ${kept[0]}`);
    await guess(next, 1);
    noErrors(next);
    await chromium.close();
    await server.stop();
  },

  // A server caught in mid-copy of a new version: its worker is new, one of the files it lists
  // is not yet the one it names. The new version is not kept; the old one plays on, offline too.
  async aFolderInMidCopyIsNotKept() {
    const { root, game } = copyOfTheGame("midcopy");
    const server = await serve(root);
    const chromium = await browser();
    const page = await openGame(chromium, server.game);
    const scope = await workerActive(page);
    const oldVersion = versionInFolder(game);
    const style = readFileSync(join(game, "forms.css"), "utf8");
    appendFileSync(join(game, "forms.css"), "\n/* a change */\n");
    restamp(game, []);
    // The old forms.css back, as if the new one had not come yet.
    writeFileSync(join(game, "forms.css"), style);
    waitingFor("the new worker to end");
    const ended = await installNewWorker(page, scope);
    checkEqual(ended, "redundant", "the state of the worker of a folder in mid-copy");
    checkEqual(await versionOf(page, "active", scope), oldVersion, "the active worker");
    await server.stop();
    await page.reload();
    await started(page);
    checkEqual(await versionOf(page, "controller", scope), oldVersion, "the page's version");
    await guess(page, 1);
    noErrors(page);
    await chromium.close();
  },

  // The manifest, as Chromium reads it: the program's name, a standalone window, Russian, the
  // game's own folder wherever it lies, and icons that load at their sizes; nothing keeps the
  // game from being installed.
  async theManifestMakesItInstallable() {
    const { root } = copyOfTheGame("manifest");
    const server = await serve(root);
    const chromium = await browser();
    const page = await openGame(chromium, server.game);
    const address = await page.$eval("link[rel=manifest]", (link) => link.href);
    const manifest = await page.evaluate((a) => fetch(a).then((r) => r.json()), address);
    checkEqual([manifest.name, manifest.short_name, manifest.lang, manifest.display],
               ["Цветогад", "Цветогад", "ru", "standalone"],
               "name, short name, language, display");
    checkEqual([new URL(manifest.start_url, address).href, new URL(manifest.scope, address).href],
               [server.game, server.game], "the start and the scope");
    check(!/^\/|:/.test(manifest.start_url + manifest.scope),
          "the start or the scope is not relative");
    check(manifest.icons.length > 0, "no icons");
    for (const icon of manifest.icons) {
      check(!/^\/|:/.test(icon.src), `${icon.src} is not relative`);
      const size = await page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, new URL(icon.src, address).href);
      checkEqual(size, icon.sizes, `${icon.src}'s size`);
      checkEqual(icon.type, "image/png", `${icon.src}'s type`);
    }
    check(manifest.icons.some((icon) => parseInt(icon.sizes, 10) >= 192),
          "no icon of 192 pixels or more, which a phone's home screen wants");

    // Installed, the game's window opens with no network too.
    await workerActive(page);
    const session = await page.createCDPSession();
    const read = await session.send("Page.getAppManifest");
    checkEqual(read.errors, [], "Chromium's errors reading the manifest");
    checkEqual(read.url, address, "the manifest Chromium reads");
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    checkEqual(installabilityErrors, [], "what keeps the game from being installed");
    noErrors(page);
    await chromium.close();
    await server.stop();
  },
}, async () => {
  for (const b of browsers) await b.close().catch(() => {});
  rmSync(scratch, { recursive: true, force: true });
});
