#pragma once
// The main window of the program: the set list, the generation, file and jump commands, the
// lamp panel of the selected set and the draw buttons. Its one instance also holds the state
// that the generators, the draw-history load, the set list, the jumps and the choice commands
// share; every other window and every thread reaches it through Instance() and reads and writes
// that state directly. The methods are defined in the folder of the subsystem that owns them;
// this header lists them grouped by subsystem.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/graphics.h"
#include "framework/listbox.h"
#include "framework/menu.h"
#include "framework/thread.h"
#include "framework/window.h"

class Mainform : public fw::Window {
  public:
    Mainform();
    ~Mainform() override;

    // The one main window: found while it exists (also while it is being constructed), built
    // when there is none. After a quit request it builds none and throws fw::QuitInProgress.
    static Mainform& Instance() { return fw::Accessor<Mainform>(); }

    // ======================================================================================
    // Shared state. Scalars start at 0, false, 0.0. Arrays hold the elements 0 to their upper
    // bound, sized from the game when the window object is created, every element "" or 0.
    // ======================================================================================

    // Attempts begun at the current set since the generator's last restart point.
    int32_t OverFlow_Counter = 0;
    // The random permutation of 1 to M of the current attempt, in elements 1 to M.
    std::vector<int32_t> RndNumber;
    // The candidate set's number texts, elements 1 to K (element 0 stays "").
    std::vector<std::string> R_List;
    // The K fields of the line being read while a set list is loaded (elements 0 to K).
    std::vector<std::string> Data1_List;
    // Line buffer of the set-list save (element 0 only at creation).
    std::vector<std::string> DataBase_List;
    // Sets a generation run makes, minus one.
    int32_t GenerateCounter = 0;
    // True while the choice window is shown beside the main window.
    bool Drawer_flag = false;
    // The fields of the draw line being parsed (elements 0 to K + B).
    std::vector<std::string> match_List;
    // The recent-draw list (elements 0 to R·(K + B)): the draw file's count line, then the main
    // numbers of the R recent draws, then their bonus numbers.
    std::vector<std::string> matchBase_List;
    // True once the draw history has been read; never cleared.
    bool matchOpen_Flag = false;
    // The number the jump commands look for.
    int32_t JumpMath = 0;
    // Clock seconds at the start of the current generation run, and at the last time display.
    double startTime = 0.0;
    double endTime = 0.0;
    // Sets a jump-and-choice run adds, minus one.
    int32_t JumpChoiceCounter = 0;
    // Number − 1 of the 1st to K-th number of the set selected in the main list (mathG1 to
    // mathG7 in that order; a game uses the first K): the columns of the main strip.
    std::array<int32_t, 7> mathG{};
    // Stop request to the running generator.
    bool Generate_Flag = false;
    // The main strip of the winning-numbers window shows its gap and run marks.
    bool color_flag1 = false;
    // Stop request to the jump-and-choice run.
    bool JumpChoice_Flag = false;

    // ======================================================================================
    // Controls (owned by the window; created by the layout, never added or removed later).
    // A draw button that the game lacks stays nullptr.
    // ======================================================================================

    // The set list and its displays.
    fw::StaticText* CountLabel = nullptr;
    fw::Listbox* StrGrid = nullptr;
    fw::StaticText* TimerLabel = nullptr;
    fw::ProgressBar* SetBar = nullptr;

    // Generation and file commands with their caption labels.
    fw::ProgressWheel* SetProgress = nullptr;
    fw::StaticText* SettingLabel = nullptr;
    fw::BevelButton* SetButton = nullptr;
    fw::StaticText* SetText = nullptr;
    fw::BevelButton* ResetButton = nullptr;
    fw::StaticText* ResetText = nullptr;
    fw::BevelButton* ChoiceButton = nullptr;
    fw::StaticText* ChoiceText = nullptr;
    fw::BevelButton* matchButton = nullptr;
    fw::StaticText* matchText = nullptr;
    fw::BevelButton* SaveButton = nullptr;
    fw::StaticText* SaveText = nullptr;
    fw::BevelButton* LoadButton = nullptr;
    fw::StaticText* LoadText = nullptr;

    // Set count and filters.
    fw::StaticText* CounterText = nullptr;
    fw::PopupMenu* CounterPop = nullptr;
    fw::CheckBox* old5Check = nullptr;
    fw::CheckBox* check25 = nullptr;
    fw::CheckBox* DoubleNumberCheck = nullptr;
    fw::CheckBox* JumpNumberCheck = nullptr;

    // Jump and jump-and-choice.
    fw::PopupMenu* JumpSelectPop = nullptr;
    fw::PopupMenu* JumpMathPop = nullptr;
    fw::StaticText* JumpSelectText = nullptr;
    fw::BevelButton* JumpButton = nullptr;
    fw::StaticText* JumpText = nullptr;
    fw::Separator* Separator1 = nullptr;
    fw::PopupMenu* JumpChoicePop = nullptr;
    fw::StaticText* JumpChoiceSelectText = nullptr;
    fw::CheckBox* ShiftCheck = nullptr;
    fw::BevelButton* JumpChoiceButton = nullptr;
    fw::StaticText* JumpChoiceText = nullptr;

    // The lamp panel: one lamp per number, index n − 1 for number n.
    std::vector<fw::BevelButton*> Number;

    // The draw buttons that show the stored draw (K main, then B bonus buttons).
    fw::BevelButton* match1Button = nullptr;
    fw::BevelButton* match2Button = nullptr;
    fw::BevelButton* match3Button = nullptr;
    fw::BevelButton* match4Button = nullptr;
    fw::BevelButton* match5Button = nullptr;
    fw::BevelButton* match6Button = nullptr;
    fw::BevelButton* match7Button = nullptr;
    fw::BevelButton* bonus1Button = nullptr;  // games with two bonus numbers
    fw::BevelButton* bonus2Button = nullptr;
    fw::BevelButton* bonusButton = nullptr;  // games with one bonus number
    fw::BevelButton* DrawerButton = nullptr;

    // Outside the visible window: the draw table and the random generator's position cells.
    fw::Listbox* matchGrid = nullptr;
    std::vector<fw::BevelButton*> SelectNumberButton;

    // The draw buttons of this game in order: match1Button to the K-th, then the bonus buttons.
    std::vector<fw::BevelButton*> DrawButtons() const;

    // ======================================================================================
    // Threads. Each Body is bound by the layout.
    // ======================================================================================
    fw::Thread Generate;          // the random generator
    fw::Thread Gen25;             // the recent-draw generator
    fw::Thread JumpThread;        // one jump search
    fw::Thread JumpChoiceThread;  // the jump-and-choice run

    // ======================================================================================
    // Layout (windows/main/mainform_layout.cpp)
    // ======================================================================================
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();  // displays, labels, unbound boxes, lamps and position cells
    void _CreateControls1();  // commands and lists with their bindings, in binding order
    void _CreateControls2();  // the bindings that follow the jump-and-choice thread

    // ======================================================================================
    // Window events (windows/main/mainform_open_close.cpp)
    // ======================================================================================
    void Event_Open() override;
    void Event_Close() override;
    // Selects the newest draw in the winning-numbers window's draw chart
    // (windows/main/mainform_newest_draw.cpp).
    void SelectNewestDraw_Func();

    // ======================================================================================
    // Menu (app/mainform_menu.cpp)
    // ======================================================================================
    const fw::MenuBar::Menu* FileMenu() const;
    const fw::MenuBar::Item* aboutMenu() const;
    const fw::MenuBar::Item* FileQuit() const;
    void AddMenuHandlers() override;
    bool _aboutMenu_Action();
    bool _FileQuit_Action();

    // ======================================================================================
    // Draw history (draws/mainform_draw_history.cpp)
    // ======================================================================================
    // Reads the draw file into the draw table and the recent-draw list and shows the recent
    // draws. One load serves the three games; the other names are the same load.
    void R7Load_Func();
    void R6Load_Func() { R7Load_Func(); }
    void R5Load_Func() { R7Load_Func(); }

    // ======================================================================================
    // Set generation
    // ======================================================================================
    // Set count and generator boxes (generate/mainform_set_count.cpp).
    void CounterPop_Change();
    void old5Check_Action();
    void check25_Action();
    // Start/stop, the two generator runs, filters, acceptance and elapsed time
    // (generate/mainform_generate.cpp).
    void SetButton_Action();
    void Generate_Run();
    void Gen25_Run();
    void SetCountTime_Func();
    bool SetFilter_Func();
    void SetAdd_Func(int32_t set_index, bool& first_set);
    // Ends a generator run that is still alive at once, where it waits at its yield: it appends
    // nothing more and skips its end step, so the commands stay as they are. Called before a
    // new run starts and before a set-list load replaces the rows.
    void CancelGenerators_Func();
    // The generator run in progress, while there is one: it keeps the state that its filters
    // carry from candidate to candidate (generate/mainform_generate.cpp).
    class GenerationRun;
    GenerationRun* active_generation_run = nullptr;

    // ======================================================================================
    // Set list (windows/main/mainform_set_list.cpp)
    // ======================================================================================
    void StrGrid_Change();
    bool StrGrid_SortColumn(int32_t column);
    bool StrGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);
    bool matchGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);
    void SaveButton_Action();
    void LoadButton_Action();
    void ResetButton_Action();

    // ======================================================================================
    // Recent-draw highlighting of the main list (highlight/mainform_highlight.cpp)
    // ======================================================================================
    void x1_Func();
    void x2_Func();
    void x3_Func();
    void x4_Func();
    void x5_Func();
    void x6_Func();
    void x7_Func();

    // ======================================================================================
    // Draw entry and matching (match/mainform_matching.cpp)
    // ======================================================================================
    void matchButton_Action();
    void match1Button_Action();
    void match2Button_Action();
    void match3Button_Action();
    void match4Button_Action();
    void match5Button_Action();
    void match6Button_Action();
    void match7Button_Action();
    void bonus1Button_Action();
    void bonus2Button_Action();
    void bonusButton_Action();
    void Matching_Func();

    // ======================================================================================
    // Choice list commands (windows/choice/mainform_choice.cpp)
    // ======================================================================================
    void ChoiceButton_Action();
    void DrawerButton_Action();

    // ======================================================================================
    // Jump and jump-and-choice
    // ======================================================================================
    // The condition, number and count pop-ups (windows/main/mainform_jump_condition.cpp).
    void JumpSelectPop_Change();
    void JumpMathPop_Change();
    void JumpChoicePop_Change();
    // The jump commands and their threads (windows/main/mainform_jump.cpp).
    void JumpButton_Action();
    void JumpThread_Run();
    void JumpChoiceButton_Action();
    void JumpChoiceThread_Run();
    // One jump search: selects a qualifying row, or shows "該当なし" and returns false. The
    // try counter is shared by the searches of one jump-and-choice cycle.
    bool JumpSearch_Func(int32_t& try_counter);
    // The selected set with each number moved by a random offset from -3 to +3, as two-digit
    // texts in ascending order; nothing when the selection has vanished, no shifted form of the
    // row exists, or the run was asked to stop.
    std::optional<std::vector<std::string>> ShiftSet_Func();

  private:
    // Creates a control from its row of the layout table and applies the row's settings.
    template <class C>
    C* Place(const std::string& name);
    fw::BevelButton* PlaceMainDrawButton(int number);
    fw::BevelButton* PlaceBonusDrawButton(int number);
};
