#pragma once
// The choice window: the list of sets the user has picked by hand, with its count label, a lamp
// panel for the selected choice, the commands リセット, イレース, セーブ and ロード, and a banner
// with two links. It exists once per run, created hidden when the winning-numbers window opens,
// and is only shown and hidden afterwards, never closed. Every other window and thread reaches
// it through Instance() and reads and writes its controls and properties directly.
//
// Sets come into the list in three ways: the main window's choice command and the
// jump-and-choice run add one set at a time through ChoiceHeld_Func and ChoiceAppend_Func, and
// the load replaces all rows with a file's. The methods are defined in the folder of the
// subsystem that owns them; this header lists them grouped by subsystem.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/graphics.h"
#include "framework/listbox.h"
#include "framework/window.h"

class ChoiceForm : public fw::Window {
  public:
    // The lamps of the panel: display-only bevel buttons that run no code when clicked.
    class NumberLamp : public fw::BevelButton {
      public:
        using fw::BevelButton::BevelButton;
    };

    ChoiceForm();
    ~ChoiceForm() override;

    // The one choice window: found while it exists (also while it is being built), built when
    // there is none. After a quit request it builds none and throws fw::QuitInProgress.
    static ChoiceForm& Instance() { return fw::Accessor<ChoiceForm>(); }

    // ======================================================================================
    // Shared state
    // ======================================================================================

    // Line buffer of the save (element 0 only at creation).
    std::vector<std::string> DataBase_List;
    // The K fields of the line being loaded, in elements 1 to K.
    std::vector<std::string> Data1_List;
    // The choice strip of the winning-numbers window shows its gap and run marks.
    bool color_flag2 = false;
    // Number − 1 of the 1st to K-th number of the selected choice (mathG1c to mathG7c in that
    // order; a game uses the first K): the columns of the winning-numbers window's choice strip.
    std::array<int32_t, 7> mathGc{};

    // ======================================================================================
    // Controls (owned by the window; created by the layout, never added or removed later)
    // ======================================================================================
    fw::Listbox* StrGrid = nullptr;  // one chosen set per row: K numbers, two blank columns
    fw::StaticText* CountLabel = nullptr;
    fw::BevelButton* ResetButton = nullptr;
    fw::StaticText* ResetText = nullptr;
    fw::BevelButton* EraseButton = nullptr;
    fw::StaticText* EraseText = nullptr;
    fw::BevelButton* SaveButton = nullptr;
    fw::StaticText* SaveText = nullptr;
    fw::BevelButton* LoadButton = nullptr;
    fw::StaticText* LoadText = nullptr;
    fw::Canvas* afiImage = nullptr;         // the banner: its picture opens the first page
    fw::BevelButton* afi2Button = nullptr;  // "2" on the banner's corner: the second page
    // The selected choice's lamps: lamp n − 1 for number n.
    std::vector<fw::BevelButton*> Number;

    // ======================================================================================
    // Layout, opening, row striping and banner (windows/choice/choice_form.cpp)
    // ======================================================================================
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    bool StrGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);
    bool afiImage_MouseDown(int32_t x, int32_t y);
    void afi2Button_Action();

    // ======================================================================================
    // Adding a set (windows/choice/choice_form_add.cpp): the one way the choice command and
    // the jump-and-choice run add to the list.
    // ======================================================================================
    // Whether some row already holds `set` in its K number columns, compared as exact texts
    // ("5" is not "05"). Scans from row 0, reading the row count anew before each row so rows
    // added meanwhile are scanned too, and yields after every row that differs. Pass a copy of
    // the set read once: the list being scanned may change at the yields, the set may not.
    bool ChoiceHeld_Func(const std::vector<std::string>& set);
    // Appends `set` (K number texts) as the new last row without yielding in between, selects
    // it when it is the only row (which runs the selection display), then writes the count
    // text, enables リセット, イレース and セーブ, shows the window, marks the main window's
    // drawer as open and turns the choice strip's marks on. Pass the same copy that
    // ChoiceHeld_Func tested.
    void ChoiceAppend_Func(const std::vector<std::string>& set);

    // ======================================================================================
    // The drawer (windows/choice/mainform_choice.cpp)
    // ======================================================================================
    // A window the player minimised is off the screen: the main window's drawer counts it as
    // hidden, so that one ◆ brings it back, and its pressed look says so. Brought back, by the
    // player or by the program, it is shown again.
    void Event_Minimize() override;
    void Event_Restore() override;

    // ======================================================================================
    // Selection display (windows/choice/choice_form_selection.cpp)
    // ======================================================================================
    void StrGrid_Change();

    // ======================================================================================
    // Recent-draw highlighting of the choice list (highlight/choice_highlight.cpp)
    // ======================================================================================
    void x1_Func();
    void x2_Func();
    void x3_Func();
    void x4_Func();
    void x5_Func();
    void x6_Func();
    void x7_Func();

    // ======================================================================================
    // Save and load (windows/choice/choice_form_file.cpp)
    // ======================================================================================
    void SaveButton_Action();
    void LoadButton_Action();

    // ======================================================================================
    // Erase and reset (windows/choice/choice_form_erase.cpp)
    // ======================================================================================
    void EraseButton_Action();
    void ResetButton_Action();
    // The look of an empty list, written in one go without yielding, so a jump-and-choice run
    // never sees it half written: only ロード usable, "セット数：0", no lamp pressed, the choice
    // strip blank without marks and every label of the recent-draw panel black. The list's
    // rows are not touched.
    void ShowEmptyList_Func();
};
