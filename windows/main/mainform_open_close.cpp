// Opening and closing the main window. The layout leaves the set list without headings and the
// pop-ups without rows; opening fills them, sets the default set count, reads the draw history
// and selects the newest draw. Each selection made here runs the pop-up's own change handler,
// exactly as a user's choice would. Closing stops every thread of the window and quits.

#include "framework/application.h"
#include "framework/services.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/number_text.h"
#include "generate/set_count.h"
#include "windows/main/jump_condition.h"
#include "windows/main/mainform.h"
#include "windows/main/mainform_layout_table.h"

namespace {

// On a screen exactly this wide the main window moves to the left edge, so that the
// winning-numbers window fits beside it.
constexpr int kNarrowScreenWidth = 1024;

// The heading of the set list's mark column.
constexpr char kMarkHeading[] = " ";

}  // namespace

void Mainform::Event_Open() {
    const game::GameProfile& game = game::Game();

    // 1. Small screens.
    if (fw::ScreenWidth() == kNarrowScreenWidth) Instance().SetLeft(0);

    // 2. Fifty sets by default.
    GenerateCounter = generate::kSetCountChoices[0] - 1;

    // 3. Headings of the set list: " 1" ... for the numbers, then the prize and mark columns.
    for (int column = 0; column < game.numbers_per_set; ++column) {
        StrGrid->SetHeading(column, game::NumberColumnHeading(column));
    }
    StrGrid->SetHeading(game.ResultColumn(), game::kResultHeading);
    StrGrid->SetHeading(game.MarkColumn(), kMarkHeading);

    // 4. The set counts.
    for (int32_t count : generate::kSetCountChoices) CounterPop->AddRow(game::Str(count));
    CounterPop->SetListIndex(0);

    // 5.-8. The jump condition starts at "なし"; its change handler replaces the number list's
    // placeholder with the single blank row and selects it.
    JumpSelectPop->AddRow(jump::kNoConditionText);
    JumpSelectPop->AddSeparator();
    JumpSelectPop->AddRow(jump::kSmallestNumberText);
    JumpSelectPop->AddRow(jump::kAnyNumberText);
    JumpSelectPop->AddRow(jump::kLargestNumberText);
    JumpMathPop->AddRow(jump::kNumberListPlaceholder);
    JumpSelectPop->SetListIndex(jump::kNoCondition);
    JumpMathPop->SetListIndex(0);

    // 9. The jump-and-choice counts.
    for (int count : jump::kJumpChoiceCounts) JumpChoicePop->AddRow(game::Str(count));
    JumpChoicePop->SetListIndex(0);

    // 10. The count label's width in games that narrow it after the layout.
    if (const auto width = mainform_layout::OpenedCountLabelWidth(game)) {
        CountLabel->SetBounds(CountLabel->Left(), CountLabel->Top(), *width, CountLabel->Height());
    }

    // 11. The draw history; its first touch of the winning-numbers window creates that window.
    R7Load_Func();

    // 12. The newest draw, unless the load has asked to quit (the draw file was missing and
    // the draw table holds nothing to show).
    if (!fw::QuitRequested()) SelectNewestDraw_Func();
}

void Mainform::Event_Close() {
    Generate.Kill();
    Gen25.Kill();
    JumpThread.Kill();
    JumpChoiceThread.Kill();
    fw::Quit(0);
}
