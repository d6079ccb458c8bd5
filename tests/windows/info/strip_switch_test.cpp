// The two strips of the winning-numbers window each show their marks by their own list's switch:
// the set strip by the main window's, the choice strip by the choice window's, whatever the
// other switch says.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <string>

#include "draws/draw_file_fixture.h"
#include "framework/listbox.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/info/info_form.h"
#include "windows/info/strip_marks.h"
#include "windows/main/mainform.h"

namespace {

class StripSwitchTest : public test::DrawFileTest {};

TEST_F(StripSwitchTest, EachStripFollowsItsOwnListsSwitchInEachGame) {
    // The set 01 02 and numbers far beyond the strip: 01 gets the mark of a gap of 1.
    constexpr int kColumn = 0;
    const std::array<int32_t, 7> positions = {0, 1, 100, 200, 300, 400, 500};
    for (const game::GameProfile* game : game::GameProfile::All()) {
        UseGame(*game);
        Open(test::DrawFileText(*game));
        infoForm& info = infoForm::Instance();
        Mainform& main = Mainform::Instance();
        ChoiceForm& choice = ChoiceForm::Instance();
        main.mathG = positions;
        choice.mathGc = positions;
        for (const bool main_on : {false, true}) {
            for (const bool choice_on : {false, true}) {
                main.color_flag1 = main_on;
                choice.color_flag2 = choice_on;
                const struct {
                    fw::Listbox* strip;
                    bool marks_shown;
                    uint32_t background;
                } strips[] = {
                    {info.mainGrid, main_on, strip_marks::MainStripBackground(0)},
                    {info.choiceGrid, choice_on, strip_marks::ChoiceStripBackground(0)},
                };
                for (const auto& s : strips) {
                    SCOPED_TRACE(game->program_name + " " + s.strip->Name() +
                                 (main_on ? " main on" : " main off") +
                                 (choice_on ? ", choice on" : ", choice off"));
                    const QRect cell = test::ListCellRect(s.strip->Widget(), 0, kColumn);
                    const QImage image = s.strip->Widget()->grab().toImage();
                    EXPECT_EQ(image.pixel(cell.topLeft() + QPoint(1, 0)) & 0xFFFFFFu,
                              s.marks_shown ? strip_marks::kGap1 : s.background);
                }
            }
        }
    }
}

}  // namespace
