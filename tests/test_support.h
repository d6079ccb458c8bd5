#pragma once
// Helpers for tests that drive the event loop.

#include <functional>
#include <string>

namespace test {

// Runs the real event loop until the condition holds or the deadline passes; true when it held.
bool RunEventLoopUntil(const std::function<bool()>& condition, int timeout_ms = 5000);

// Runs the event loop for about the given time (lets timers and the scheduler work).
void RunEventLoopFor(int milliseconds);

// A folder of its own under the system's temporary folder, removed by the destructor.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path_; }
    // Writes a file in the folder (bytes exactly as given) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

  private:
    std::string path_;
};

}  // namespace test
