#pragma once
// The winning-numbers window: a floating window beside the main window that shows the recent
// draws twice, as a panel of labels and as a chart, lights the draw selected in the chart on a
// lamp panel, shows the sets selected in the main list and in the choice list as two strips with
// gap and run marks, and offers three commands: reload the draw file, open it, and open the
// lottery's results page. Almost everything it shows is written into its controls by other
// parts of the program, always through Instance().

#include <cstdint>
#include <vector>

#include "framework/controls.h"
#include "framework/graphics.h"
#include "framework/listbox.h"
#include "framework/window.h"

class infoForm : public fw::Window {
  public:
    infoForm();
    ~infoForm() override;

    // The one winning-numbers window: found while it exists (also while it is being built),
    // built when there is none. After a quit request it builds none and throws
    // fw::QuitInProgress.
    static infoForm& Instance() { return fw::Accessor<infoForm>(); }

    // ======================================================================================
    // Controls (owned by the window; created by the layout, never added or removed later)
    // ======================================================================================

    // The recent-draw panel: row r (0 the oldest draw shown) has a caption, K main-number
    // labels and B bonus-number labels (a_Text1 ..., a_Textb1 / a_Textb ...).
    std::vector<fw::StaticText*> RowCaptions;               // aLabel, bLabel, ...
    std::vector<std::vector<fw::StaticText*>> MainLabels;   // [row][j − 1]
    std::vector<std::vector<fw::StaticText*>> BonusLabels;  // [row][b − 1]
    fw::StaticText* mainNum = nullptr;
    fw::StaticText* subNum = nullptr;
    fw::Separator* Separator1 = nullptr;
    fw::Separator* Separator2 = nullptr;  // none in a game that shows only five draws

    // The draw chart (R rows, one column per number) and the two one-row strips.
    fw::Listbox* StrGrid = nullptr;
    fw::Listbox* mainGrid = nullptr;
    fw::Listbox* choiceGrid = nullptr;
    fw::StaticText* mNum = nullptr;
    fw::StaticText* cNum = nullptr;

    // The commands.
    fw::BevelButton* updateButton = nullptr;  // "再読み込み"
    fw::BevelButton* txtButton = nullptr;     // "txt"
    fw::BevelButton* eButton = nullptr;       // "hit"

    // The lamp panel: lamp n − 1 for number n.
    std::vector<fw::BevelButton*> Number;

    // Main-number label j (1 to K) and bonus-number label b (1 to B) of panel row r.
    fw::StaticText* MainNumberLabel(int row, int j) const;
    fw::StaticText* BonusNumberLabel(int row, int b) const;
    // Every number label of the panel in the order the panel is written: the main-number labels
    // row by row, then the bonus-number labels row by row.
    std::vector<fw::StaticText*> PanelLabels() const;

    // Repaints both strips. Their marks come from values of the main window and the choice
    // window that no cell change announces, so whoever changes those values without touching a
    // strip cell (a switch turned on or off) calls this.
    void RefreshStrips();

    // ======================================================================================
    // Layout (windows/info/info_form_layout.cpp)
    // ======================================================================================
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();  // the recent-draw panel with its headers and separators
    void _CreateControls1();  // the chart, the strips and their captions
    void _CreateControls2();  // the commands and the lamp panel

    // ======================================================================================
    // Draw chart selection (windows/info/info_form_chart_selection.cpp)
    // ======================================================================================
    void StrGrid_Change();

    // ======================================================================================
    // Painting (windows/info/info_form_painting.cpp)
    // ======================================================================================
    bool StrGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);
    bool mainGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);
    bool choiceGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);

    // ======================================================================================
    // Commands (windows/info/info_form_commands.cpp)
    // ======================================================================================
    void eButton_Action();
    void txtButton_Action();
    void updateButton_Action();

    // ======================================================================================
    // Opening (windows/info/info_form.cpp)
    // ======================================================================================
    void AddMenuHandlers() override;
    void Event_Open() override;
    // Places the window level with the main window's top edge, one pixel right of its right
    // edge, wherever that puts it. Only the opening places the window.
    void PlaceBesideMainWindow();
};
