// The main window's menu commands: quit, and the About box.
#include "app/about_form.h"
#include "app/menu_bar.h"
#include "framework/application.h"
#include "windows/main/mainform.h"

namespace {

const fw::MenuBar::Menu* FindMenu(const std::string& name) {
    for (const fw::MenuBar::Menu& menu : MenuBar1()->Menus()) {
        if (menu.name == name) return &menu;
    }
    return nullptr;
}

const fw::MenuBar::Item* FindItem(const std::string& name) {
    for (const fw::MenuBar::Menu& menu : MenuBar1()->Menus()) {
        for (const fw::MenuBar::Item& item : menu.items) {
            if (item.name == name) return &item;
        }
    }
    return nullptr;
}

}  // namespace

const fw::MenuBar::Menu* Mainform::FileMenu() const {
    return FindMenu(kFileMenuName);
}

const fw::MenuBar::Item* Mainform::aboutMenu() const {
    return FindItem(kAboutMenuName);
}

const fw::MenuBar::Item* Mainform::FileQuit() const {
    return FindItem(kFileQuitName);
}

void Mainform::AddMenuHandlers() {
    AddMenuHandler(kAboutMenuName, [this] { return _aboutMenu_Action(); });
    AddMenuHandler(kFileQuitName, [this] { return _FileQuit_Action(); });
}

bool Mainform::_aboutMenu_Action() {
    // Brings the open box to the front, or opens a new one centred on the screen.
    AboutForm::Instance().Show();
    return false;
}

bool Mainform::_FileQuit_Action() {
    // Quits at once, without asking, also in the middle of a run: every thread of the window
    // stops first, so none of them touches a window while the program winds down.
    Generate.Kill();
    Gen25.Kill();
    JumpThread.Kill();
    JumpChoiceThread.Kill();
    fw::Quit(0);
    return false;
}
