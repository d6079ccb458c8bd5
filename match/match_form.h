#pragma once
// The draw entry window: a small untitled window with one two-character field per number of a
// draw (K main numbers, then B bonus numbers) and the buttons "O.K" and "Cancel". The main
// window's matching command shows it; O.K reads, checks and keeps the typed draw (the stored
// draw), shows it on the main window's draw buttons and in the hit list window, grades every set
// of the main list against it and shows the winners; Cancel only hides the window. The window is
// never closed: hidden, it keeps its fields and the stored draw.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/window.h"

class matchForm : public fw::Window {
  public:
    matchForm();
    ~matchForm() override;

    // The one draw entry window: found while it exists, built (and shown) when there is none.
    static matchForm& Instance() { return fw::Accessor<matchForm>(); }

    // ======================================================================================
    // Properties. The integers are the fields' values as the last O.K read them (all 0 after a
    // rejected entry); only O.K writes and reads them. A game uses the first K main values and
    // its bonus values: bonus1 and bonus2 with two bonus numbers, bonus with one.
    // ======================================================================================
    int32_t match1 = 0;
    int32_t match2 = 0;
    int32_t match3 = 0;
    int32_t match4 = 0;
    int32_t match5 = 0;
    int32_t match6 = 0;
    int32_t bonus1 = 0;
    // The stored draw: elements 1 to K the main numbers and 1 to B the bonus numbers as
    // two-digit texts, ascending; every element empty while no draw is stored. Element 0 is
    // never written.
    std::vector<std::string> R_List;
    std::vector<std::string> B_List;
    int32_t match7 = 0;
    int32_t bonus2 = 0;
    int32_t bonus = 0;

    // ======================================================================================
    // Controls. A field that the game lacks stays nullptr.
    // ======================================================================================
    fw::EditField* matchEdit1 = nullptr;
    fw::EditField* matchEdit2 = nullptr;
    fw::EditField* matchEdit3 = nullptr;
    fw::EditField* matchEdit4 = nullptr;
    fw::EditField* matchEdit5 = nullptr;
    fw::EditField* matchEdit6 = nullptr;
    fw::EditField* bonus1Edit = nullptr;  // games with two bonus numbers
    fw::EditField* bonusEdit = nullptr;   // games with one bonus number
    fw::PushButton* OKButton = nullptr;
    fw::PushButton* CancelButton = nullptr;
    fw::EditField* matchEdit7 = nullptr;
    fw::EditField* bonus2Edit = nullptr;

    // The fields of this game in order: the K main-number fields, then the bonus fields.
    std::vector<fw::EditField*> MainFields() const;
    std::vector<fw::EditField*> BonusFields() const;
    // The integer properties of those fields, in the same order.
    std::vector<int32_t*> MainValues();
    std::vector<int32_t*> BonusValues();

    // ======================================================================================
    // Layout and commands (match/match_form.cpp)
    // ======================================================================================
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void CancelButton_Action();
    void AddMenuHandlers() override;
    // Rejects an entry: every integer property becomes 0 (the fields and the stored draw stay).
    void matchReset_Func();

    // ======================================================================================
    // O.K (match/match_form_ok.cpp)
    // ======================================================================================
    void OKButton_Action();

  private:
    // The two halves of O.K: read, check and keep the entry; then show it and grade the sets.
    void StoreEntry();
    void PublishAndMatch();
    // True while an O.K runs: its loops let other work run between their steps, and an O.K that
    // arrives meanwhile is ignored rather than run into the middle of this one.
    bool ok_running_ = false;
};
