// Linked into each test program of the browser build that runs in a page
// (runinchromium.mjs): its arguments come from the page, and its exit status, or 134 when it
// aborts, goes to the page's driver. What it prints goes to the console.
Module["arguments"] = window.tsvetogadArguments || [];
Module["onExit"] = function (status) {
  window.tsvetogadEnded(status);
};
Module["onAbort"] = function () {
  window.tsvetogadEnded(134);
};
