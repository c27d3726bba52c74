#pragma once
// The two items of «Файл» that carry the game's files between the player's disk and a build
// whose files lie out of the player's reach (the browser's): shown only where the forms back
// end offers the player's files (forms/playerfiles.h).

class Program;

// «Скачать файлы»: BestRes.dat and Дневник.csv given to the player, byte for byte.
void givePlayerFiles(const Program& program);

// «Загрузить файлы»: the player chooses a table, a diary or both, and they take the places of
// the game's own, or, refused, change nothing; a box tells which. The champions window and
// the diary window read their files anew each time they open.
void takePlayerFiles(const Program& program);
