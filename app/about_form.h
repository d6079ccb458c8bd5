#pragma once
// The About box: a small floating window with the program's name, its tier subtitle, the version,
// a notice and the revision under a group of lottery balls. At most one is open; its close box
// destroys it and the next About command builds a new one, centred on the main screen again.

#include "framework/window.h"

class AboutForm : public fw::Window {
  public:
    static AboutForm& Instance() { return fw::Accessor<AboutForm>(); }

    // The right-hand bonus ball of the ロト７ box: opens the maker's web log in the browser.
    void bonus2Button_Action();

  protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

  private:
    void _CreateControls0();
};
