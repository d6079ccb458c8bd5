#pragma once
// Services of the platform: message boxes, the random source, the clock, the screen, the
// system's browser and file opener, picture resources. Each has a seam in framework/testing.h.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace fw {

// A modal box with the text and one OK button, titled like the main window. While it is up no
// other window of the program takes a click or a key. From a fiber it suspends only that fiber
// until the box is dismissed; the event loop and the other fibers go on meanwhile.
void MsgBox(const std::string& text);

// Uniform in [0, 1), strictly below 1.
double Rnd();

// Random 64-bit words of the same source as Rnd, for loops that draw millions of values: Rnd
// is the top 53 bits of one word scaled into [0, 1), so a word w stands for the value
// (w >> 11) / 2^53. While a test steers Rnd with values of its own (there are no words behind
// them) this fills nothing and returns false: draw value by value with Rnd then.
bool RandomWords(std::span<uint64_t> words);

// Monotonic seconds (never goes back).
double MonotonicSeconds();

int ScreenWidth();
int ScreenHeight();

// Opens a web address in the system's browser (fire and forget).
void ShowURL(const std::string& url);
// Opens a file with its default application, by absolute path, never through a shell.
void Launch(const std::string& path);

// A picture resource of the application.
class Picture {
  public:
    virtual ~Picture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
// The picture with that numeric id; nullptr when it is missing (never an error).
std::shared_ptr<const Picture> LoadPictureResource(int id);

}  // namespace fw
