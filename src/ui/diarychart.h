#pragma once
// The diary window's picture: the hit rate over every attempt so far after each series of
// the diary, as a line, the 50 % line, and the band within which pure guessing keeps that
// rate 95 times in 100 for as many attempts, with the series along the bottom. Drawn
// through the forms runtime's painter, like the help window's picture.

#include <string>

#include "diarytotals.h"
#include "forms/picturebox.h"
#include "numbertexts.h"

void drawDiaryChart(forms::Painter& painter, forms::TwipSize size, const game::DiaryTotals& totals,
                    const game::NumberFormat& format);

// What the picture shows, in words, for a screen reader.
std::string describeDiaryChart(const game::DiaryTotals& totals, const game::NumberFormat& format);
