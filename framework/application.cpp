#include "framework/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <csignal>

#include "framework/fiber_internal.h"
#include "framework/modal_internal.h"
#include "framework/thread.h"
#include "framework/window.h"

namespace fw {
namespace {

Application* g_current = nullptr;
bool g_quit_requested = false;
int g_quit_code = 0;
bool g_loop_running = false;

// The program speaks Japanese whatever the system's language, so the texts Qt draws itself (the
// file dialogs, the overwrite question, the buttons of message boxes) are loaded in Japanese
// too, and the file dialogs name the kinds of files in Japanese. Without Qt's translation files
// the texts stay in English; that is no error.
void SpeakJapaneseInStandardDialogs() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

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
    // A write past the process's file-size limit then fails like a write onto a full disk, and
    // the save that made it says so and keeps the old file, instead of the signal ending the
    // program with every unsaved list. Done on every call, also when the application object is
    // already there.
    std::signal(SIGXFSZ, SIG_IGN);
    if (QApplication::instance() != nullptr) return;
    // Kept for the whole process: Qt needs one application object before any widget.
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SpeakJapaneseInStandardDialogs();
    detail::GiveDialogsCaptionsOfTheirOwn();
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
