#pragma once
// The state behind the test seams (private to the layer).

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/testing.h"

namespace fw::detail {

struct Seams {
    bool record_message_boxes = false;
    bool hold_message_boxes = false;
    std::vector<std::string> message_boxes;
    std::deque<uint64_t> held_fibers;  // fibers waiting on a held box, oldest first
    int held_count = 0;

    bool use_dialog_answers = false;
    std::deque<std::optional<std::string>> dialog_answers;
    std::vector<testing::DialogRequest> dialog_requests;

    bool record_urls = false;
    std::vector<std::string> opened_urls;
    std::vector<std::string> launched_files;

    std::function<double()> random_source;
    std::function<double()> clock;
    int screen_width = 0;
    int screen_height = 0;
    std::string application_folder;
    bool pictures_missing = false;
    bool manager_numbers_equal_captions = false;
    std::optional<bool> keyboard_outside_the_program;  // as the X server says where unset
    int picture_loads = 0;

    testing::SaveFault save_fault = testing::SaveFault::kNone;
    testing::UnnamedSaveFiles unnamed_save_files = testing::UnnamedSaveFiles::kWhereOffered;
    std::function<void()> at_flush_to_disk;
};

Seams& TheSeams();

// The file dialogs open in the user's home folder again, as at the start of the program.
void ForgetDialogFolder();

}  // namespace fw::detail
