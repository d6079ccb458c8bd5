#include "app/startup.h"

#include "app/app.h"
#include "app/banner.h"
#include "app/file_types.h"
#include "app/menu_bar.h"
#include "framework/core.h"
#include "framework/window.h"
#include "windows/main/mainform.h"

namespace {

// Releases what the start-up made, in reverse: the banner, the windows, the menu bar and last
// the file type.
void Finalize() {
    ReleaseBanner();
    fw::ReleaseAllWindows();
    ReleaseMenuBar1();
    FileTypes::Release();
}

}  // namespace

int RunProgram(const game::GameProfile& game, int& argc, char** argv) {
    return RunProgram(game, argc, argv, [](App& app) { return app.Run(); });
}

int RunProgram(const game::GameProfile& game, int& argc, char** argv, const EventLoop& event_loop) {
    game::SetCurrentGame(game);
    fw::InitializePlatform(argc, argv);
    FileTypes::Initialize();

    App app;
    app.SetMenuBar(MenuBar1());

    // The main window opens, loads the draws and brings up the windows beside it. A quit asked
    // for while it opens (no draw file) ends the run right after, without waiting for input.
    fw::Dispatch([] { Mainform::Instance(); });

    const int status = event_loop(app);
    Finalize();
    return status;
}
