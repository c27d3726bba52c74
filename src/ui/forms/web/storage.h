#pragma once
// The page's files that last (storage.js keeps them in the browser's storage for the page's
// origin): every write of the game's files under the player's home waits until it is lasting.

#include <string>

namespace forms::web {

// Makes every write of the game's files lasting before it counts as done.
void keepFiles();
// Where the browser refused its storage, tells the player once, as a file error is told,
// that the files live only as long as the page (home: the folder of the files).
void tellIfFilesDoNotLast(const std::string& home, const std::string& title);

}  // namespace forms::web
