// A picture on Win32: the program's image, scaled by area averaging to the window's size in
// pixels (at every density anew) and laid over what lies beneath with its alpha
// (GdiAlphaBlend, which wants premultiplied pixels). It lets presses through to the window.

#include "forms/picture.h"

#include <algorithm>
#include <vector>

#include "native.h"

namespace forms {
namespace win32 {
namespace {

// Premultiplied 0xAARRGGBB pixels of `image` scaled to width × height: each target pixel is
// the average of the source area it covers.
std::vector<std::uint32_t> scaled(const Image& image, int width, int height) {
    // Zeroes are fully transparent pixels, which is also the answer for an image without any.
    std::vector<std::uint32_t> result(std::size_t(width) * std::size_t(height), 0);
    if (image.width == 0 || image.height == 0) {
        return result;
    }
    // Source pixels per target pixel. From 100 wide to 40, sx is 2.5: target pixel 1 covers 2.5 to
    // 5.0, which is half of source pixel 2 and all of 3 and 4.
    const double sx = double(image.width) / width, sy = double(image.height) / height;
    for (int y = 0; y < height; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            // Adding 0.999999 before cutting off rounds the end up, so a source pixel covered only
            // in part is still visited; its weight is the part covered.
            for (int v = int(y0); v < std::min(image.height, int(y1 + 0.999999)); ++v) {
                const double wy = std::min(y1, v + 1.0) - std::max(y0, double(v));
                for (int u = int(x0); u < std::min(image.width, int(x1 + 0.999999)); ++u) {
                    const double w = wy * (std::min(x1, u + 1.0) - std::max(x0, double(u)));
                    if (w <= 0) {
                        continue;
                    }
                    const std::uint32_t p = image.at(u, v);
                    const double a = (p >> 24) / 255.0;
                    sum[0] += w * (p >> 24);
                    // Colours count by their alpha, which premultiplies them and keeps the hidden
                    // colour of transparent pixels out. An opaque red pixel averaged with a
                    // transparent one gives 0x80800000.
                    sum[1] += w * a * ((p >> 16) & 0xFF);
                    sum[2] += w * a * ((p >> 8) & 0xFF);
                    sum[3] += w * a * (p & 0xFF);
                    area += w;
                }
            }
            if (area <= 0) {
                continue;
            }
            // Adds a half to round to the nearest value; the clamp keeps a channel within its
            // eight bits, so it cannot spill into its neighbour.
            const auto channel = [&](int i) {
                return std::uint32_t(std::clamp(sum[i] / area + 0.5, 0.0, 255.0));
            };
            result[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                (channel(0) << 24) | (channel(1) << 16) | (channel(2) << 8) | channel(3);
        }
    }
    return result;
}

}  // namespace
}  // namespace win32

struct Picture::Native : win32::DrawnControl {
    explicit Native(Picture& owner) : picture(owner) {}
    ~Native() override {
        if (bitmap) {
            DeleteObject(bitmap);
        }
    }

    Picture& picture;
    HBITMAP bitmap = nullptr;
    // The size the bitmap was made for. Size alone decides whether makeBitmap scales the image
    // again.
    SIZE made{0, 0};

    // Has paintInto lay down what lies beneath first, which the blend in paintOwn then mixes with.
    bool opaque() const override { return false; }

    void makeBitmap(int width, int height) {
        if (bitmap && made.cx == width && made.cy == height) {
            return;
        }
        if (bitmap) {
            DeleteObject(bitmap);
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const std::vector<std::uint32_t> pixels = win32::scaled(picture.image_, width, height);
        // Rows of 32-bit pixels need no padding, so the scaled pixels go over in one piece. The
        // memory belongs to the bitmap and goes with it.
        std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
        made = SIZE{width, height};
    }

    void paintOwn(HDC dc) override {
        RECT client;
        GetClientRect(window, &client);
        // An empty window ends here, before scaled would divide by its width and height.
        if (client.right <= 0 || client.bottom <= 0) {
            return;
        }
        makeBitmap(client.right, client.bottom);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, bitmap);
        // The constant alpha of 255 leaves the strength to the alpha of the pixels themselves.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, 0, 0, client.right, client.bottom, source, 0, 0, client.right,
                      client.bottom, blend);
        // The bitmap outlives this DC and has to be out of it before it can be selected elsewhere
        // or deleted.
        SelectObject(source, old);
        DeleteDC(source);
    }
};

// Defined here because Native is a complete type only in this file, and deleting needs its
// destructor.
void Picture::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Picture::~Picture() = default;

void Picture::makeNative() {
    // The static registers the class once, with the first picture made.
    static const wchar_t* windowClass =
        win32::WindowProcedure::registerClass(L"FormsPicture", 0, nullptr);
    // Native has to exist before its window, since make hands it to the window as its procedure.
    native_.reset(new Native(*this));
    setHandle(native_->make(windowClass, *this, win32::ReaderRole::Picture));
}

}  // namespace forms
