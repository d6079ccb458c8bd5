#pragma once
// The choice window: the list of sets the user has picked by hand. It exists once per run,
// created hidden when the winning-numbers window opens, and is only shown and hidden afterwards.
// Every other window reaches it through Instance().

#include <array>
#include <cstdint>

#include "framework/window.h"

class ChoiceForm : public fw::Window {
  public:
    ChoiceForm();
    ~ChoiceForm() override;

    // The one choice window: found while it exists (also while it is being built), built when
    // there is none.
    static ChoiceForm& Instance() { return fw::Accessor<ChoiceForm>(); }

    // Number − 1 of the 1st to K-th number of the selected choice (mathG1c to mathG7c in that
    // order; a game uses the first K): the columns of the winning-numbers window's choice strip.
    std::array<int32_t, 7> mathGc{};
    // The choice strip shows its gap and run marks.
    bool color_flag2 = false;

  protected:
    void Layout() override;
};
