// Linked into each test program of the browser build that runs in a page
// (runinchromium.mjs): its arguments come from the page, and its exit status, or 134 when it
// aborts, is left where the page's driver waits for it. What it prints goes to the console.
Module["arguments"] = window.tsvetogadArguments || [];
Module["onExit"] = function (status) {
  window.tsvetogadExitStatus = status;
};
Module["onAbort"] = function () {
  window.tsvetogadExitStatus = 134;
};
