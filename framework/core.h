#pragma once
// Basic types shared by every part of the framework layer. Public headers of the layer use
// standard types only, so no code outside framework/ ever sees a Qt or Boost header.

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

// A colour as 0xRRGGBB.
using Color = uint32_t;

// Thrown by a window accessor when the program has asked to quit and the window does not
// exist: no window is created after a quit request. Not derived from std::exception, so an
// ordinary error handler does not swallow it; the layer's handler dispatch and fiber entry
// catch it and end the current handler or thread body quietly.
struct QuitInProgress {};

// Runs one event handler or thread body under the layer's error policy: errors derived from
// std::exception are reported and swallowed (the program keeps running); QuitInProgress ends the
// handler quietly; the fiber kill request passes through untouched so that a killed thread
// unwinds to its entry.
void Dispatch(const std::function<void()>& handler);

// Receives the text of every error that escaped a handler. The default writes it to stderr.
void SetErrorReporter(std::function<void(const std::string&)> reporter);

}  // namespace fw
