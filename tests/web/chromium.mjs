// The Chromium that the browser tests drive through puppeteer-core, which downloads no browser
// of its own: TSVETOGAD_CHROMIUM, or the first Chromium on PATH (scripts/setup.sh web installs
// Debian's).
import { accessSync, constants } from "node:fs";
import { join } from "node:path";

export function chromiumPath() {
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
  throw new Error("no Chromium found: scripts/setup.sh web installs Debian's");
}

// A closed network: Chromium's own connections (updates, sync, safe browsing) are left off.
// Chromium starts as root only without its sandbox; a player is never root.
export function chromiumFlags(...more) {
  const flags = ["--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", ...more];
  if (process.getuid?.() === 0) {
    flags.push("--no-sandbox");
  }
  return flags;
}
