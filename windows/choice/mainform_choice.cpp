#include "windows/main/mainform.h"

// Will add the selected set to the choice list unless it is already chosen, and show the
// choice window.
void Mainform::ChoiceButton_Action() {}

// Will show the choice window beside the main window, or hide it when it is shown.
void Mainform::DrawerButton_Action() {}
