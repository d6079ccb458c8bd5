#pragma once
// The menu bar: menus of named items. Choosing an item runs the handler that the window holding
// the menu bar bound to the item's name.

#include <string>
#include <vector>

namespace fw {

class MenuBar {
  public:
    enum class ItemKind {
        Plain,
        Quit,   // gets the platform's quit shortcut
        About,  // the application's About item
    };
    struct Item {
        std::string name;
        std::string text;
        ItemKind kind = ItemKind::Plain;
    };
    struct Menu {
        std::string name;
        std::string text;
        std::vector<Item> items;
    };

    Menu& AddMenu(const std::string& name, const std::string& text) {
        menus_.push_back(Menu{name, text, {}});
        return menus_.back();
    }
    const std::vector<Menu>& Menus() const { return menus_; }

  private:
    std::vector<Menu> menus_;
};

}  // namespace fw
