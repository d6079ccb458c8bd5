/*
 * Writes test settings into the one Seams object that the services read at each call, so a change
 * takes effect from the next call on. Recorded texts and addresses come back as references to the
 * live lists, which later calls extend and ResetSeams empties.
 */
#include "framework/testing.h"

#include "framework/fiber_internal.h"
#include "framework/seams_internal.h"
#include "framework/thread.h"

namespace fw::testing {

using detail::TheSeams;

void RecordMessageBoxes(bool on) {
    TheSeams().record_message_boxes = on;
}
const std::vector<std::string>& MessageBoxes() {
    return TheSeams().message_boxes;
}
void ClearMessageBoxes() {
    TheSeams().message_boxes.clear();
}
// Matters only while boxes are recorded and the caller is on a fiber; turning it off leaves fibers
// already held waiting.
void HoldMessageBoxes(bool on) {
    TheSeams().hold_message_boxes = on;
}
int HeldMessageBoxCount() {
    return static_cast<int>(TheSeams().held_fibers.size());
}

void DismissMessageBox() {
    auto& held = TheSeams().held_fibers;
    if (held.empty()) return;
    const uint64_t fiber = held.front();
    // Removed before the wake, because MsgBox blocks again as long as it finds its fiber in this
    // queue.
    held.pop_front();
    detail::Wake(fiber);
}

void UseDialogAnswers(bool on) {
    TheSeams().use_dialog_answers = on;
}
void QueueDialogAnswer(std::optional<std::string> path) {
    TheSeams().dialog_answers.push_back(std::move(path));
}
const std::vector<DialogRequest>& DialogRequests() {
    return TheSeams().dialog_requests;
}

// One switch for both ShowURL and Launch.
void RecordOpenedUrls(bool on) {
    TheSeams().record_urls = on;
}
const std::vector<std::string>& OpenedUrls() {
    return TheSeams().opened_urls;
}
const std::vector<std::string>& LaunchedFiles() {
    return TheSeams().launched_files;
}

// Rnd clamps what the source gives: 1.5 becomes the largest double below 1, and -2 or NaN becomes
// 0.
void SetRandomSource(std::function<double()> source) {
    TheSeams().random_source = std::move(source);
}
void SetClock(std::function<double()> clock) {
    TheSeams().clock = std::move(clock);
}
void SetScreenSize(int width, int height) {
    TheSeams().screen_width = width;
    TheSeams().screen_height = height;
}
void SetManagerNumbersEqualCaptions(bool numbers) {
    TheSeams().manager_numbers_equal_captions = numbers;
}
// False is an answer too, distinct from unset; ResetSeams unsets it.
void SetKeyboardOutsideTheProgram(bool outside) {
    TheSeams().keyboard_outside_the_program = outside;
}
void SetApplicationFolder(const std::string& path) {
    TheSeams().application_folder = path;
}
void SetPictureResourcesMissing(bool missing) {
    TheSeams().pictures_missing = missing;
}
// Counts failed reads too, but not calls made while pictures are set missing.
int PictureResourceLoads() {
    return TheSeams().picture_loads;
}

void SetSaveFault(SaveFault fault) {
    TheSeams().save_fault = fault;
}
void SetUnnamedSaveFiles(UnnamedSaveFiles use) {
    TheSeams().unnamed_save_files = use;
}
void SetAtFlushToDisk(std::function<void()> look) {
    TheSeams().at_flush_to_disk = std::move(look);
}

void ResetSeams() {
    auto& seams = TheSeams();
    // The random engine's state lies outside Seams, so a seed set earlier stays in effect.
    seams = detail::Seams{};
    seams.record_message_boxes = true;
    seams.use_dialog_answers = true;
    seams.record_urls = true;
    detail::ForgetDialogFolder();
    SetTimeSlice(0);
}

}  // namespace fw::testing
