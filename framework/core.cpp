#include "framework/core.h"

#include "framework/thread.h"

#include <exception>
#include <iostream>

namespace fw {
namespace {

std::function<void(const std::string&)>& Reporter() {
    static std::function<void(const std::string&)> reporter;
    return reporter;
}

void Report(const std::string& text) {
    if (Reporter()) {
        Reporter()(text);
    } else {
        std::cerr << "vorel: unhandled error: " << text << std::endl;
    }
}

}  // namespace

void SetErrorReporter(std::function<void(const std::string&)> reporter) {
    Reporter() = std::move(reporter);
}

void Dispatch(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (const QuitInProgress&) {
        // The program is quitting: the handler simply ends.
    } catch (const std::exception& error) {
        Report(error.what());
    } catch (...) {
        // On a thread, anything else may be its kill request, which must travel on to the
        // thread's entry. On the user-interface stack there is none, and nothing may reach Qt.
        if (InFiber()) throw;
        Report("unknown error");
    }
}

}  // namespace fw
