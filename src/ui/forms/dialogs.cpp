/*
 * Builds the modal box that asks for a line of text, and fits long texts to a box. inputBox makes
 * an InputBoxForm on the stack, runs it modally and reads its answer once it has closed. fitForBox
 * counts whole UTF-8 characters, through characters(), so that neither shortening nor a break
 * splits a letter.
 */
#include "dialogs.h"

#include <string_view>
#include <vector>

#include "application.h"
#include "commandbutton.h"
#include "form.h"
#include "label.h"
#include "textbox.h"

namespace forms {
namespace {

// The characters of a UTF-8 text, each as the bytes that make it.
std::vector<std::string_view> characters(std::string_view text) {
    // The views point into the caller's bytes, so that text must outlive the result.
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < text.size()) {
        // The lead byte gives the length: 0xD0, which begins many Cyrillic letters, gives two. A
        // stray continuation byte counts as one character, so the loop still advances.
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // A sequence cut off by the end of the text takes just the bytes left.
        length = std::min(length, text.size() - at);
        result.push_back(text.substr(at, length));
        at += length;
    }
    return result;
}

constexpr std::string_view kEllipsis = "\u2026";
constexpr std::string_view kBreakOpportunity = "\u200B";  // zero width space

// The classic input box: the prompt at the top left, the buttons at the top right, the
// line to type into along the bottom.
class InputBoxForm : public Form {
public:
    InputBoxForm(const std::string& prompt, const std::string& title)
        : Form("InputBox", title, sizeFor(title), FormStyle{.border = BorderStyle::FixedDialog}) {
        // With a client width of 6000 the prompt ends at 4440 and the buttons run from 4665 to
        // 5880, leaving the same margin of 120 as on the left.
        const int right = clientSize().width;
        LabelStyle promptStyle;
        promptStyle.wordWrap = true;
        lPrompt = &add<Label>("lPrompt", TwipRect{120, 120, right - 1680, 1140}, promptStyle);
        lPrompt->setCaption(fitForBox(prompt));
        cmdOK = &add<CommandButton>("cmdOK", TwipRect{right - 1335, 120, 1215, 375}, "OK");
        cmdCancel =
            &add<CommandButton>("cmdCancel", TwipRect{right - 1335, 555, 1215, 375}, "Отмена");
        txtAnswer = &add<TextBox>("txtAnswer", TwipRect{120, 1440, right - 240, 315});
        txtAnswer->setAccessibleName(prompt);
        setDefaultButton(*cmdOK);
        setCancelButton(*cmdCancel);
        setTabOrder({txtAnswer, cmdOK, cmdCancel});

        // The flag is set before the window closes, because inputBox reads it as soon as showModal
        // returns. Every other way of closing leaves it false.
        cmdOK->Click = [this] {
            accepted = true;
            Unload();
        };
        cmdCancel->Click = [this] { Unload(); };
    }

    // Wide enough for the title beside the close box and the window's icon.
    static TwipSize sizeFor(const std::string& title) {
        // Static, since it runs while the base Form is still being constructed. A title 5000 twips
        // wide gives 6800; one of 3000 stays at the minimum of 6000.
        const Font captionFont{"MS Sans Serif", 8.25, true};
        const int titleWidth = measureText(captionFont, title).width + 1800;
        return {std::max(6000, titleWidth), 1875};
    }

    Label* lPrompt;
    CommandButton* cmdOK;
    CommandButton* cmdCancel;
    TextBox* txtAnswer;
    bool accepted = false;
};

}  // namespace

std::string fitForBox(const std::string& text, std::size_t maxLength, std::size_t maxRun) {
    std::vector<std::string_view> chars = characters(text);
    if (chars.size() > maxLength) {
        // With the default limit, 1200 characters become the first 500, the ellipsis and the last
        // 500.
        const std::size_t keep = maxLength / 2;
        std::vector<std::string_view> shortened(chars.begin(),
                                                chars.begin() + std::ptrdiff_t(keep));
        shortened.push_back(kEllipsis);
        shortened.insert(shortened.end(), chars.end() - std::ptrdiff_t(keep), chars.end());
        chars = std::move(shortened);
    }
    std::string fitted;
    std::size_t run = 0;
    for (std::string_view c : chars) {
        fitted += c;
        // A blank restarts the count, so ordinary words get no break; 130 letters in a row get one
        // after the 60th and one after the 120th.
        run = (c == " " || c == "\n" || c == "\t") ? 0 : run + 1;
        if (run >= maxRun) {
            fitted += kBreakOpportunity;
            run = 0;
        }
    }
    return fitted;
}

std::string inputBox(const std::string& prompt, const std::string& title,
                     const std::string& readerNote) {
    if (Application::instance().ending()) {
        return {};
    }
    InputBoxForm box(prompt, title);
    box.setAccessibleDescription(readerNote);
    box.showModal();
    // Unloading does not destroy the box, so its text can still be read here. An empty line
    // accepted with OK looks the same to the caller as a cancel.
    return box.accepted ? box.txtAnswer->Text() : std::string();
}

}  // namespace forms
