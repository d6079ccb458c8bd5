#include "windows/main/mainform.h"

// Will show the draw entry window with its first field focused and selected.
void Mainform::matchButton_Action() {}

// Each draw button will show the hit list window.
void Mainform::match1Button_Action() {}
void Mainform::match2Button_Action() {}
void Mainform::match3Button_Action() {}
void Mainform::match4Button_Action() {}
void Mainform::match5Button_Action() {}
void Mainform::match6Button_Action() {}
void Mainform::match7Button_Action() {}
void Mainform::bonus1Button_Action() {}
void Mainform::bonus2Button_Action() {}
void Mainform::bonusButton_Action() {}

// Will grade every set of the main list against the stored draw and fill the hit list.
void Mainform::Matching_Func() {}
