#include "app/menu_bar.h"

#include <memory>

#include "game/game_profile.h"

namespace {

std::unique_ptr<fw::MenuBar>& TheMenuBar() {
    static std::unique_ptr<fw::MenuBar> bar;
    return bar;
}

// Creates the menu and its two commands: the menu first, then the quit item, then the About item.
void Untitled0(fw::MenuBar& bar) {
    fw::MenuBar::Menu& file_menu = bar.AddMenu(kFileMenuName, game::Game().MenuTitle());
    file_menu.items.push_back({kFileQuitName, kFileQuitText, fw::MenuBar::ItemKind::Quit});
    file_menu.items.push_back({kAboutMenuName, kAboutMenuText, fw::MenuBar::ItemKind::About});
}

}  // namespace

fw::MenuBar* MenuBar1() {
    auto& bar = TheMenuBar();
    if (!bar) {
        bar = std::make_unique<fw::MenuBar>();
        Untitled0(*bar);
    }
    return bar.get();
}

void ReleaseMenuBar1() {
    TheMenuBar().reset();
}
