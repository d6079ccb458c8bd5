#pragma once
// The hit list window: the outcome of the last confirmed draw entry. It shows the stored draw as
// a one-row list (the draw row) and on a lamp panel with the bonus numbers starred, the winning
// sets as a list with their tier and their row number in the main list, the selected winner on a
// second lamp panel, a count label that also exports the list to a file when pressed, "GO" that
// selects the winner again in the main list, and "閉じる" that hides the window. It is never
// closed: hidden, it keeps everything, and the main window's draw buttons show it again. Every
// other window reaches it through Instance().

#include <cstdint>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/graphics.h"
#include "framework/listbox.h"
#include "framework/window.h"

class HitForm : public fw::Window {
  public:
    // The lamps of the two panels: display-only bevel buttons that run no code when clicked.
    class NumberLamp : public fw::BevelButton {
      public:
        using fw::BevelButton::BevelButton;
    };
    class mNumberLamp : public fw::BevelButton {
      public:
        using fw::BevelButton::BevelButton;
    };

    HitForm();
    ~HitForm() override;

    // The one hit list window: found while it exists, built (and shown) when there is none.
    static HitForm& Instance() { return fw::Accessor<HitForm>(); }

    // Line buffer of the export.
    std::vector<std::string> DataBase_List;

    // ======================================================================================
    // Controls (owned by the window; created by the layout)
    // ======================================================================================
    fw::Listbox* matchGrid = nullptr;  // the draw row: K main numbers, then "( bonus )" cells
    fw::StaticText* CountLabel = nullptr;
    fw::Listbox* StrGrid = nullptr;  // one winning set per row (numbers, tier, "", row number)
    fw::BevelButton* JumpButton = nullptr;        // "GO"
    fw::PushButton* WindowCloseButton = nullptr;  // "閉じる"
    // The selected winner's lamps and the stored draw's lamps: lamp n − 1 for number n.
    std::vector<NumberLamp*> Number;
    std::vector<mNumberLamp*> mNumber;

    // ======================================================================================
    // Layout (windows/hits/hit_form_layout.cpp)
    // ======================================================================================
    void Layout() override;
    void CreateControls() override;

    // ======================================================================================
    // Selected winner (windows/hits/hit_form_selection.cpp)
    // ======================================================================================
    bool StrGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);
    void StrGrid_Change();
    // Releases every lamp of the selected winner's panel: a hit list that a new draw has emptied
    // shows no winner.
    void ReleaseNumberLamps_Func();

    // ======================================================================================
    // Stored draw panel (windows/hits/hit_form_draw_panel.cpp)
    // ======================================================================================
    bool matchGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);
    void matchGrid_Change();

    // ======================================================================================
    // Commands (windows/hits/hit_form.cpp) and the export (windows/hits/hit_form_export.cpp)
    // ======================================================================================
    void WindowCloseButton_Action();
    bool CountLabel_MouseDown(int32_t x, int32_t y);
    void JumpButton_Action();
    void AddMenuHandlers() override;
    void Event_Open() override;
};
