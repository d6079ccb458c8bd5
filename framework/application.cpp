#include "framework/application.h"

#include <QApplication>
#include <QTimer>

#include "framework/fiber_internal.h"
#include "framework/thread.h"
#include "framework/window.h"

namespace fw {
namespace {

Application* g_current = nullptr;
bool g_quit_requested = false;
int g_quit_code = 0;
bool g_loop_running = false;

}  // namespace

Application::Application() {
    g_current = this;
}

Application::~Application() {
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() {
    return g_current;
}

int Application::Run() {
    if (g_quit_requested) return g_quit_code;
    detail::StartScheduler();
    g_loop_running = true;
    const int code = QApplication::exec();
    g_loop_running = false;
    return g_quit_requested ? g_quit_code : code;
}

void Quit(int code) {
    if (g_quit_requested) return;
    g_quit_requested = true;
    g_quit_code = code;
    detail::StopScheduler();
    KillAllFibers();
    if (g_loop_running) QCoreApplication::exit(code);
}

bool QuitRequested() {
    return g_quit_requested;
}
int QuitCode() {
    return g_quit_code;
}
bool QuitRequestedForAccessor() {
    return g_quit_requested;
}

void InitializePlatform(int& argc, char** argv) {
    if (QApplication::instance() != nullptr) return;
    // Kept for the whole process: Qt needs one application object before any widget.
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void ResetForTesting() {
    KillAllFibers();
    for (Window* window : OpenWindows()) window->Close();
    ReleaseAllWindows();
    g_quit_requested = false;
    g_quit_code = 0;
    detail::StartScheduler();
}

}  // namespace fw
