#pragma once
// The help window's picture of a series: the hit rate after each attempt as a line, the
// 50 % line, and the band within which pure guessing keeps the rate 95 times in 100, with
// the attempts along the bottom. Drawn through the forms runtime's painter, so it is crisp
// on every screen and the same on every toolkit.

#include <string>

#include "forms/picturebox.h"
#include "hithistory.h"
#include "numbertexts.h"

// Draws the picture of `history` over a box of `size`.
void drawHitChart(forms::Painter& painter, forms::TwipSize size, const game::HitHistory& history,
                  const game::NumberFormat& format);

// What the picture shows, in words, for a screen reader.
std::string describeHitChart(const game::HitHistory& history, const game::NumberFormat& format);
