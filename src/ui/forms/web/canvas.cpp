// The drawn controls' canvases (canvas.h). The page's side is here too, as inline
// JavaScript that the C++ calls and that never calls back: each canvas element keeps what it
// shows as a drawing function, run again from the page whenever the canvas must be painted
// anew.
//
// Quirks:
// - A canvas writes in a web font only once the page has loaded that font, and is not painted
//   again by itself when it comes: a text asks for its font, and its canvas is painted again
//   when the font is there.
// - A change of devicePixelRatio (zoom, another screen) has no event of its own; a media
//   query on the present ratio reports it, and is then made anew for the new ratio. Some
//   changes (a zoom that the browser reports as a resize, a device emulated by a driver)
//   reach only the window's resize, which checks the ratio too.
// - At a ratio that is no whole number a canvas's CSS size times the ratio is not the count
//   of device pixels it covers, and a canvas of the wrong count is drawn blurred; where the
//   browser tells that count (a resize observer's device-pixel box, which also reports each
//   change of the ratio), the canvas takes it. A browser whose screen is emulated (headless
//   Chromium driven at another ratio) tells the CSS size there; a count that is not the CSS
//   size times the ratio, give or take a pixel, is not taken.
// - A canvas's own pixels are cleared whenever its width or height is set, so they are set
//   only when they change.

#include "canvas.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, forms_canvases_start, (), {
  if (Module.formsCanvases) {
    return;
  }
  var all = { shown: new Set() };
  all.paint = function (canvas) {
    var ratio = (window.devicePixelRatio || 1) * Forms.zoomOf(canvas);
    var cssWidth = parseFloat(canvas.style.width) || 0;
    var cssHeight = parseFloat(canvas.style.height) || 0;
    var width = Math.max(1, Math.round(cssWidth * ratio));
    var height = Math.max(1, Math.round(cssHeight * ratio));
    var device = canvas.formsDevicePixels;
    if (device && Math.abs(device[0] - cssWidth * ratio) < 1.5 &&
        Math.abs(device[1] - cssHeight * ratio) < 1.5) {
      width = Math.max(1, device[0]);
      height = Math.max(1, device[1]);
    }
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    var context = canvas.getContext("2d");
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, width, height);
    if (canvas.formsDraw && cssWidth > 0 && cssHeight > 0) {
      context.save();
      canvas.formsDraw(context, ratio, width, height, cssWidth, cssHeight);
      context.restore();
    }
  };
  all.paintAll = function () {
    all.shown.forEach(function (canvas) {
      if (canvas.isConnected) all.paint(canvas);
    });
  };
  var watchRatio = function () {
    var query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", function () {
      all.paintAll();
      watchRatio();
  all.ratio = window.devicePixelRatio || 1;
  window.addEventListener("resize", function () {
    if ((window.devicePixelRatio || 1) !== all.ratio) {
      all.ratio = window.devicePixelRatio || 1;
      all.paintAll();
    }
  });
    }, { once: true });
  };
  watchRatio();
  if (document.fonts) {
    document.fonts.addEventListener("loadingdone", all.paintAll);
  }
  all.resized = new ResizeObserver(function (entries) {
    entries.forEach(function (entry) {
      var box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      entry.target.formsDevicePixels = box ? [box.inlineSize, box.blockSize] : null;
      all.paint(entry.target);
    });
  });
  all.colour = function (rgb) {
    return "#" + (rgb & 0xffffff).toString(16).padStart(6, "0");
  };
  all.points = function (pointer, count) {
    return Array.from(HEAPF64.subarray(pointer >> 3, (pointer >> 3) + 2 * count));
  };
  all.path = function (context, xy) {
    context.beginPath();
    for (var i = 0; i + 1 < xy.length; i += 2) {
      if (i === 0) context.moveTo(xy[0], xy[1]); else context.lineTo(xy[i], xy[i + 1]);
    }
  };
  Module.formsCanvases = all;
});

EM_JS(void, forms_canvas_adopt, (int id), {
  var all = Module.formsCanvases;
  var canvas = Forms.elements[id];
  if (!canvas) return;
  all.shown.add(canvas);
  try {
    all.resized.observe(canvas, { box: "device-pixel-content-box" });
  } catch (e) {
    all.resized.observe(canvas);
  }
});

EM_JS(void, forms_canvas_forget, (int id), {
  var all = Module.formsCanvases;
  var canvas = Forms.elements[id];
  if (!canvas) return;
  all.resized.unobserve(canvas);
  all.shown.delete(canvas);
  canvas.formsDraw = null;
  canvas.formsList = null;
});

EM_JS(void, forms_canvas_box, (int id, int fill, int border), {
  var all = Module.formsCanvases;
  var canvas = Forms.elements[id];
  if (!canvas) return;
  var fillStyle = fill < 0 ? null : all.colour(fill);
  var borderStyle = border < 0 ? null : all.colour(border);
  canvas.formsDraw = function (context, ratio, width, height) {
    if (fillStyle) {
      context.fillStyle = fillStyle;
      context.fillRect(0, 0, width, height);
    }
    if (borderStyle) {
      var b = Math.max(1, Math.round(ratio));
      context.fillStyle = borderStyle;
      context.fillRect(0, 0, width, b);
      context.fillRect(0, height - b, width, b);
      context.fillRect(0, 0, b, height);
      context.fillRect(width - b, 0, b, height);
    }
  };
  all.paint(canvas);
});

// 0xAARRGGBB words lie in memory as B, G, R, A; ImageData wants R, G, B, A.
EM_JS(void, forms_canvas_image, (int id, const void* pixels, int width, int height), {
  var all = Module.formsCanvases;
  var canvas = Forms.elements[id];
  if (!canvas) return;
  var source = null;
  if (width > 0 && height > 0) {
    source = document.createElement("canvas");
    source.width = width;
    source.height = height;
    var data = new ImageData(width, height);
    var from = HEAPU8.subarray(pixels, pixels + width * height * 4);
    var to = data.data;
    for (var i = 0; i < from.length; i += 4) {
      to[i] = from[i + 2];
      to[i + 1] = from[i + 1];
      to[i + 2] = from[i];
      to[i + 3] = from[i + 3];
    }
    source.getContext("2d").putImageData(data, 0, 0);
  }
  canvas.formsDraw = function (context, ratio, w, h) {
    if (source) {
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = "high";
      context.drawImage(source, 0, 0, w, h);
    }
  };
  all.paint(canvas);
});

EM_JS(void, forms_canvas_begin, (int id, int ground), {
  var canvas = Forms.elements[id];
  if (!canvas) return;
  var style = Module.formsCanvases.colour(ground);
  canvas.formsList = [function (context, width, height) {
    context.fillStyle = style;
    context.fillRect(0, 0, width, height);
  }];
});

EM_JS(void, forms_canvas_rect, (int id, double x, double y, double w, double h, int rgb), {
  var canvas = Forms.elements[id];
  if (!canvas || !canvas.formsList) return;
  var style = Module.formsCanvases.colour(rgb);
  canvas.formsList.push(function (context) {
    context.fillStyle = style;
    context.fillRect(x, y, w, h);
  });
});

EM_JS(void, forms_canvas_fill, (int id, const double* points, int count, int rgb), {
  var all = Module.formsCanvases;
  var canvas = Forms.elements[id];
  if (!canvas || !canvas.formsList || count < 1) return;
  var style = all.colour(rgb);
  var xy = all.points(points, count);
  canvas.formsList.push(function (context) {
    all.path(context, xy);
    context.closePath();
    context.fillStyle = style;
    context.fill();
  });
});

// A dashed line has the desktop's dashes: four line widths drawn, two left out.
EM_JS(void, forms_canvas_stroke, (int id, const double* points, int count, int rgb, int width,
                                  int dashed), {
  var all = Module.formsCanvases;
  var canvas = Forms.elements[id];
  if (!canvas || !canvas.formsList || count < 2) return;
  var style = all.colour(rgb);
  var xy = all.points(points, count);
  canvas.formsList.push(function (context) {
    all.path(context, xy);
    context.strokeStyle = style;
    context.lineWidth = width;
    if (dashed) {
      context.setLineDash([4 * width, 2 * width]);
      context.lineCap = "butt";
    } else {
      context.lineCap = "round";
      context.lineJoin = "round";
    }
    context.stroke();
  });
});

// The text's top lies at y: its baseline lies the font's ascent lower, in whole pixels as the
// desktop's font metrics have it.
EM_JS(void, forms_canvas_write, (int id, int x, int y, const char* text, const char* font,
                                 int rgb, int align), {
  var all = Module.formsCanvases;
  var canvas = Forms.elements[id];
  if (!canvas || !canvas.formsList) return;
  var shown = UTF8ToString(text);
  var cssFont = UTF8ToString(font);
  var style = all.colour(rgb);
  if (document.fonts && !document.fonts.check(cssFont, shown)) {
    document.fonts.load(cssFont, shown).then(function () {
      if (canvas.isConnected) all.paint(canvas);
    }, function () {});
  }
  canvas.formsList.push(function (context) {
    context.font = cssFont;
    var metrics = context.measureText(shown);
    var width = Math.round(metrics.width);
    var left = align === 1 ? x - width : align === 2 ? x - Math.trunc(width / 2) : x;
    var ascent = metrics.fontBoundingBoxAscent !== undefined ? metrics.fontBoundingBoxAscent
                                                               : metrics.actualBoundingBoxAscent;
    context.fillStyle = style;
    context.textBaseline = "alphabetic";
    context.fillText(shown, left, y + Math.round(ascent));
  });
});

EM_JS(void, forms_canvas_end, (int id), {
  var all = Module.formsCanvases;
  var canvas = Forms.elements[id];
  if (!canvas || !canvas.formsList) return;
  var list = canvas.formsList;
  canvas.formsList = null;
  canvas.formsDraw = function (context, ratio, w, h, cssWidth, cssHeight) {
    context.scale(w / cssWidth, h / cssHeight);
    for (var i = 0; i < list.length; ++i) {
      context.save();
      list[i](context, cssWidth, cssHeight);
      context.restore();
    }
  };
  all.paint(canvas);
});
// clang-format on

namespace forms::web {
namespace {

int rgbValue(Colour colour) {
    return int(rgbOf(colour) & 0xFFFFFF);
}

}  // namespace

Canvas::Canvas(ElementId element) : element_(element) {
    forms_canvases_start();
    forms_canvas_adopt(element_);
}

Canvas::~Canvas() {
    forms_canvas_forget(element_);
}

void Canvas::showBox(const Colour* fill, const Colour* border) {
    forms_canvas_box(element_, fill ? rgbValue(*fill) : -1, border ? rgbValue(*border) : -1);
}

void Canvas::showImage(const Image& image) {
    forms_canvas_image(element_, image.pixels.data(), image.width, image.height);
}

void Canvas::beginDrawing(Colour ground) {
    forms_canvas_begin(element_, rgbValue(ground));
}

void Canvas::fillRect(double left, double top, double width, double height, Colour colour) {
    forms_canvas_rect(element_, left, top, width, height, rgbValue(colour));
}

void Canvas::fillPolygon(const std::vector<double>& xy, Colour colour) {
    forms_canvas_fill(element_, xy.data(), int(xy.size() / 2), rgbValue(colour));
}

void Canvas::polyline(const std::vector<double>& xy, Colour colour, int width) {
    forms_canvas_stroke(element_, xy.data(), int(xy.size() / 2), rgbValue(colour), width, 0);
}

void Canvas::dashedLine(double x1, double y1, double x2, double y2, Colour colour, int width) {
    const double xy[] = {x1, y1, x2, y2};
    forms_canvas_stroke(element_, xy, 2, rgbValue(colour), width, 1);
}

void Canvas::text(int x, int y, const std::string& text, const Font& font, Colour colour,
                  Alignment alignment) {
    const int align = alignment == Alignment::Right ? 1 : alignment == Alignment::Center ? 2 : 0;
    forms_canvas_write(element_, x, y, text.c_str(), cssFont(font).c_str(), rgbValue(colour),
                       align);
}

void Canvas::endDrawing() {
    forms_canvas_end(element_);
}

}  // namespace forms::web
