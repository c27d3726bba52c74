// Where runinchromium.mjs --results keeps a GoogleTest case's lines, and windowcase.mjs finds
// them: one file a case, named by the case.
export function caseLogFile(name) {
  return name.replace(/[^A-Za-z0-9_.-]/g, "_") + ".log";
}
