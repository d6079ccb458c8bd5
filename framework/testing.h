#pragma once
// Seams for tests: every outside dependency of the layer can be replaced, so every path,
// cancel and failure included, runs headless.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw::testing {

// Message boxes: when recording, boxes are not shown; their texts are kept. With hold on, a
// box requested by a fiber keeps that fiber suspended until DismissMessageBox.
void RecordMessageBoxes(bool on);
const std::vector<std::string>& MessageBoxes();
void ClearMessageBoxes();
void HoldMessageBoxes(bool on);
int HeldMessageBoxCount();
void DismissMessageBox();  // the oldest held box

// File dialogs: the next answers, in order (nothing = cancel). With no answer queued a dialog
// answers cancel while the seam is on.
void UseDialogAnswers(bool on);
void QueueDialogAnswer(std::optional<std::string> path);
// Every save and open dialog asked for: its type name, the default name of a save, and the
// folder it opens in. An answer with a file counts as a file the user accepted: the next dialog
// opens in its folder.
struct DialogRequest {
    bool save;
    std::string type_name;
    std::string default_name;
    std::string folder;
};
const std::vector<DialogRequest>& DialogRequests();

// URLs and files opened with the system are recorded instead.
void RecordOpenedUrls(bool on);
const std::vector<std::string>& OpenedUrls();
const std::vector<std::string>& LaunchedFiles();

void SetRandomSource(std::function<double()> source);  // nullptr restores the real one
void SetClock(std::function<double()> clock);          // nullptr restores the real one
void SetScreenSize(int width, int height);             // 0, 0 restores the real one
void SetApplicationFolder(const std::string& path);    // "" restores the real one
void SetPictureResourcesMissing(bool missing);
// Captions as for a window manager that numbers windows whose captions are equal (kwin), on any
// platform.
void SetManagerNumbersEqualCaptions(bool numbers);
// The keyboard with another program's window, as where the player's last click or key went
// there, on any platform.
void SetKeyboardOutsideTheProgram(bool outside);
int PictureResourceLoads();  // how many times a picture was read from the resources
// Starts the real random source afresh from a seed, so that two runs draw the same values.
void SetRandomSeed(uint64_t seed);

// Saves through a text output stream: a step that fails in every save while set (the system call
// of that step is made on no open file, so the system itself answers with a failure, as the save
// checks every answer of the system; a failing close closes the new file all the same), and
// whether a save may write into a file that gets its name only when it is whole (where the file
// system offers one).
enum class SaveFault { kNone, kFlushToDiskFails, kCloseFails };
void SetSaveFault(SaveFault fault);
enum class UnnamedSaveFiles {
    kWhereOffered,  // as the system does it
    kRefused,       // as on a file system that offers none: a hidden temporary file instead
    kNotLinkable,   // offered, but the whole file cannot be given a name
    // offered, but the open file can be linked only through the process's table of open files:
    // linking it directly fails as an older system fails it for a caller without the privilege
    kLinkableOnlyThroughItsPath,
};
void SetUnnamedSaveFiles(UnnamedSaveFiles use);
// Runs `look` at every flush of a save's new file to the disk, just before the flush itself, so a
// test sees the folder and the open files as they stand then; nullptr for none.
void SetAtFlushToDisk(std::function<void()> look);

// Restores every seam to the test defaults: boxes recorded, dialogs answered by the queue,
// URLs recorded, real random source and clock, real screen, time slice 0; the file dialogs open
// in the home folder as at the program's start.
void ResetSeams();

}  // namespace fw::testing
