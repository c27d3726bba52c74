#pragma once
// The About window's picture: a crystal ball, half red and half black, the two colours the
// player foretells, on a dark stand. Drawn here, pixel by pixel, so the program ships no
// image files and every toolkit shows the same picture.

#include "forms/image.h"

// 200 × 200 pixels on a transparent ground; the ball sits near the centre so that every
// edge, and the right-hand strip that the labels lie under, stays clear.
forms::Image aboutPicture();
