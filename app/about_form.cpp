/*
 * Builds the About box from fixed positions. Layout sets the frame and size, _CreateControls0 adds
 * the balls that AboutBalls lists and then five text lines, and Event_Open places the box from its
 * height and width. The tier subtitle, version and web address come from the current game profile,
 * and a click reads the address afresh.
 */
#include "app/about_form.h"

#include "app/about_layout.h"
#include "app/menu_bar.h"
#include "framework/controls.h"
#include "framework/services.h"
#include "game/game_profile.h"
#include "game/game_texts.h"

namespace {

constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 260;
// The ball positions in AboutBalls rely on this width: left 85 plus half of 30 is 100, the middle
// of the 200-wide box.
constexpr int kBallWidth = 30;
constexpr int kBallHeight = 22;
constexpr int kBallTextSize = 10;
constexpr int kCaptionAlignmentDefault = 3;
constexpr int kCentred = 1;
constexpr fw::Color kBlack = 0x000000;

// Left edge and width are the same for every line, so AddLine supplies them.
struct AboutLine {
    const char* name;
    int top;
    int height;
    int text_size;
};

// The lowest ball ends at 80 + 22 = 102, above this top.
constexpr AboutLine kTitleLabel = {"Qtitle", 128, 50, 30};
constexpr AboutLine kSubtitleLabel = {"subtitle", 163, 20, 10};
constexpr AboutLine kVersionLabel = {"ver", 186, 20, 10};
constexpr AboutLine kNoticeLabel = {"notice", 210, 20, 10};
constexpr AboutLine kRevisionLabel = {"rev", 230, 20, 10};

constexpr char kProgramName[] = "Vorel";
constexpr char kRevision[] = "Rev.5 / 2014";

// Each line spans the box's full width, centred, in black.
void AddLine(fw::Window& box, const AboutLine& line, const std::string& text) {
    auto* label = box.Add<fw::StaticText>(line.name, 0, line.top, kBoxWidth, line.height);
    label->SetTextSize(line.text_size);
    label->SetAlignment(kCentred);
    label->SetTextColor(kBlack);
    label->SetText(text);
}

}  // namespace

void AboutForm::Layout() {
    SetTitle(kAboutMenuText);
    SetFrame(Frame::Floating);
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetSize(kBoxWidth, kBoxHeight);
    // The player opens it to read it: it takes the keyboard, so Escape or a close goes to it.
    SetActivatedWhenShown(true);
}

void AboutForm::CreateControls() {
    _CreateControls0();
}

void AboutForm::_CreateControls0() {
    const game::GameProfile& game = game::Game();
    for (const AboutBall& ball : AboutBalls(game)) {
        auto* button =
            Add<fw::BevelButton>(ball.name, ball.left, ball.top, kBallWidth, kBallHeight);
        button->SetBevel(fw::BevelButton::kRoundBevel);
        button->SetTextSize(kBallTextSize);
        button->SetCaptionAlignment(kCaptionAlignmentDefault);
        button->SetCaption(ball.caption);
        // Without a second bonus ball or an address, no ball gets an action. The lambda captures
        // only this, because ball lives no longer than the loop.
        if (ball.name == kWebLogBallName && !game.about_web_log_url.empty()) {
            button->Action = [this] { bonus2Button_Action(); };
        }
    }
    AddLine(*this, kTitleLabel, kProgramName);
    AddLine(*this, kSubtitleLabel, game.tier_subtitle);
    AddLine(*this, kVersionLabel, game.VersionText());
    AddLine(*this, kNoticeLabel, game::kAboutNotice);
    AddLine(*this, kRevisionLabel, kRevision);
}

void AboutForm::Event_Open() {
    // Centred on the main screen every time a new box opens, top first.
    AboutForm& box = Instance();
    // For a height of 260, a 768-high screen gives 384 - 130 = 254.
    box.SetTop(CentredOrigin(fw::ScreenHeight(), box.Height()));
    box.SetLeft(CentredOrigin(fw::ScreenWidth(), box.Width()));
}

void AboutForm::bonus2Button_Action() {
    fw::ShowURL(game::Game().about_web_log_url);
}
