// A file-size limit (`ulimit -f`) below a list's size: the program started as it always is lives
// through each of its saves, says that it cannot save, and keeps the old file as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/startup.h"
#include "framework/application.h"
#include "framework/testing.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/hits/hit_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_test_support.h"

namespace {

// A list of this many sets is far longer than the limit.
constexpr int kSets = 50;
constexpr long kFileSizeLimit = 200;
const std::string kOldFile = "2\n01,02,03,04,05\n06,07,08,09,10\n";

// The i-th of kSets different ascending sets of the current game.
std::vector<std::string> NthSet(int i) {
    const int numbers = game::Game().numbers_per_set;
    std::vector<std::string> set;
    for (int k = 1; k <= numbers - 2; ++k) set.push_back(game::TwoDigit(k));
    const int second_last = numbers - 1 + i / 10;
    set.push_back(game::TwoDigit(second_last));
    set.push_back(game::TwoDigit(second_last + 1 + i % 10));
    return set;
}

// One of the program's three saves: fills its list, then saves it the way a user does.
struct SaveCommand {
    const char* name;
    std::function<void(Mainform&)> fill;
    std::function<void()> save;
};

const SaveCommand kSaveCommands[] = {
    {"set list",
     [](Mainform& form) {
         for (int i = 0; i < kSets; ++i) test::AddSet(form, NthSet(i));
     },
     [] { Mainform::Instance().SaveButton_Action(); }},
    {"choice list",
     [](Mainform& form) {
         for (int i = 0; i < kSets; ++i) test::Choose(form, NthSet(i));
     },
     [] { ChoiceForm::Instance().SaveButton_Action(); }},
    {"hit list export",
     [](Mainform&) {
         fw::Listbox& hits = *HitForm::Instance().StrGrid;
         for (int i = 0; i < kSets; ++i) {
             hits.AddRow("");
             const std::vector<std::string> set = NthSet(i);
             for (size_t n = 0; n < set.size(); ++n) hits.SetCell(i, static_cast<int>(n), set[n]);
             hits.SetCell(i, game::Game().ResultColumn(), "5等");
             hits.SetCell(i, game::Game().HitRowNumberColumn(), std::to_string(i + 1));
         }
     },
     [] { HitForm::Instance().CountLabel_MouseDown(0, 0); }},
};

TEST(FileSizeLimit, EverySaveFailsWithItsMessageAndTheProgramLivesOn) {
    for (const game::GameProfile* game : game::GameProfile::All()) {
        for (const SaveCommand& command : kSaveCommands) {
            SCOPED_TRACE(game->program_name + " " + command.name);
            test::TemporaryFolder application_folder;
            application_folder.Write(game->draw_history_file, test::DrawFileFor(*game));
            fw::testing::SetApplicationFolder(application_folder.Path());
            test::TemporaryFolder folder;
            const std::string path = folder.Write("list.txt", kOldFile);
            game::ScopedGame keep_the_test_game(game::Game());

            // The child starts the program the way its entry does, with the limit set and the
            // signal's default action (ending the process) in force: only the start-up can keep
            // it alive through the save. What it saw comes back as its result, one bit each.
            const int result = test::RunInChildProcess(
                [&] {
                    int argc = 1;
                    char program[] = "vorel";
                    char* argv[] = {program, nullptr};
                    bool message_shown = false;
                    const int status = RunProgram(*game, argc, argv, [&](App&) {
                        command.fill(Mainform::Instance());
                        fw::testing::ClearMessageBoxes();
                        fw::testing::QueueDialogAnswer(path);
                        command.save();
                        message_shown = fw::testing::MessageBoxes() ==
                                        std::vector<std::string>{"ファイルを保存できません"};
                        Mainform::Instance().RunMenuHandler("FileQuit");
                        return fw::QuitCode();
                    });
                    return (message_shown ? 0 : 1) | (status == 0 ? 0 : 2);
                },
                kFileSizeLimit, 30000, test::SizeLimitSignal::kDefault);

            EXPECT_NE(result, -1) << "the program did not end normally";
            if (result != -1) {
                EXPECT_FALSE(result & 1) << "no message box";
                EXPECT_FALSE(result & 2) << "the program ended with an error status";
            }
            EXPECT_EQ(folder.Read("list.txt"), kOldFile);
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
        }
    }
}

}  // namespace
