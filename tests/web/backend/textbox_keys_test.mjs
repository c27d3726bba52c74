// The settings dialog's text box edited by real key presses sent in one burst, as a fast
// typist or an on-screen keyboard's driver sends them: the caret and deletion keys act in the
// order they were pressed among the characters typed, whatever the program has still to take
// of the characters before them.
//   node textbox_keys_test.mjs FOLDER [CASE...]
import { expectEqual, runCases } from "./gamepage.mjs";

// Each: the keys after the box's text "1", the caret at its end; "+" joins the keys held to a key.
// The box keeps a number from 0 to 64 (the dialog rewrites anything else), so each text stays one.
const edits = {
  backspace: { keys: ["2", "Backspace", "3"], text: "13" },
  left: { keys: ["Shift+Home", "3", "ArrowLeft", "2"], text: "23" },
  homeAndDelete: { keys: ["2", "Home", "Delete", "3"], text: "32" },
  shiftLeft: { keys: ["2", "Shift+ArrowLeft", "5"], text: "15" },
  rightAndBackspace: { keys: ["2", "Home", "ArrowRight", "Backspace", "4"], text: "42" },
  end: { keys: ["Shift+Home", "4", "Home", "End", "2"], text: "42" },
  wordLeft: { keys: ["2", "Control+ArrowLeft", "Delete", "3"], text: "32" },
};

// The program has taken every event the page queued and waits for the next.
async function idle(page) {
  await page.waitForFunction(() => Forms.queue.length === 0 && Forms.wake !== null,
                             { polling: "raf" });
}

async function openSettings(page) {
  await page.click("[data-form=frmMain] [data-name=Options]");
  await page.click("[data-form=frmMain] [data-name=setup]");
  await page.waitForSelector("[data-form=frmSetup]:not([hidden])");
  const box = "[data-form=frmSetup] [data-name=txtTime]";
  await page.click(box);
  await idle(page);
  // The box's text made "1", one key at a time, the caret at its end.
  await page.keyboard.press("End");
  await idle(page);
  await page.keyboard.down("Shift");
  await page.keyboard.press("Home");
  await page.keyboard.up("Shift");
  await idle(page);
  await page.keyboard.press("1");
  await idle(page);
  return box;
}

const cases = {};
for (const [name, edit] of Object.entries(edits)) {
  cases[name] = async ({ page }) => {
    const box = await openSettings(page);
    expectEqual(await page.$eval(box, (input) => input.value), "1", "the box's text at first");
    // Every key is sent before the program has taken the first: none waits for another.
    const sent = [];
    for (const keys of edit.keys) {
      const [key, ...held] = keys.split("+").reverse();
      sent.push(...held.map((modifier) => page.keyboard.down(modifier)), page.keyboard.press(key),
                ...held.map((modifier) => page.keyboard.up(modifier)));
    }
    await Promise.all(sent);
    await idle(page);
    expectEqual(await page.$eval(box, (input) => input.value), edit.text,
                `the box's text after ${edit.keys.join(" ")}`);
  };
}

await runCases(cases);
