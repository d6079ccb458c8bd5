#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

// Selects the last row of the winning-numbers window's draw chart, the newest draw shown, when
// the chart has rows and none is selected. The selection lights that draw on the window's
// number panel through the chart's change handler.
void Mainform::SelectNewestDraw_Func() {
    fw::Listbox& chart = *infoForm::Instance().StrGrid;
    if (chart.ListCount() > 0 && chart.ListIndex() == -1) chart.SetListIndex(chart.ListCount() - 1);
}
