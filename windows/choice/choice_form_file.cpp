// Saving the choice list to a file and loading one into it.

#include "windows/choice/choice_form.h"

void ChoiceForm::SaveButton_Action() {}

void ChoiceForm::LoadButton_Action() {}
