#pragma once
// The application object and the event loop.

#include <string>

namespace fw {

class MenuBar;

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or nullptr before one is made.
    static Application* Current();

    // The one menu bar of the program (attached to the main window by its layout).
    void SetMenuBar(MenuBar* bar) { menu_bar_ = bar; }
    MenuBar* GetMenuBar() const { return menu_bar_; }

    // Runs the event loop until Quit; returns the quit code. When Quit was requested before,
    // returns at once without waiting for input.
    int Run();

  private:
    MenuBar* menu_bar_ = nullptr;
};

// Asks the event loop to end with the given exit code. May be called before the loop starts:
// the loop then ends at once. From the request on, no fiber is resumed, every fiber is killed and
// no window accessor creates a window.
void Quit(int code);
bool QuitRequested();
int QuitCode();

// Makes a QApplication for the process when there is none (the program's entry and the test
// main call this once), with the standard dialogs in Japanese when Qt's translations are there.
// From then on a write past the process's file-size limit fails with an error the writer sees
// (the signal for it is ignored).
void InitializePlatform(int& argc, char** argv);

// Clears the quit request and closes every window (tests only: each test starts afresh).
void ResetForTesting();

}  // namespace fw
