/*
 * Dialog in which the user picks one of four circuit types with option buttons. The constructor
 * lays the controls out in twips and hides chkNext until the main window calls showStartupOption.
 * Form_Load sets the captions from resource strings and selects the saved type. OK saves the
 * choice and the start-up setting, opens the configuration form and unloads the dialog; Cancel
 * only unloads it.
 */
#include "app/shell/frmStart.h"

#include <string>

#include "app/shared/button_placement.h"
#include "app/shared/mdlPublic.h"
#include "platform/dispatch.h"
#include "platform/screen.h"
#include "platform/strings.h"

using namespace mdlPublic;

frmStart::frmStart() : Form("frmStart") {
    fraSimType.setName("fraSimType");
    fraSimType.Move(120, 120, 7140, 2160);
    optSimType.setName("optSimType");
    // Buttons stack 440 twips apart: the last, i = 3, has its top at 330 + 1320 = 1650.
    for (int i = 0; i < 4; ++i) optSimType(i).Move(240, 330 + 440 * i, 6780, 330);
    chkNext.setName("chkNext");
    chkNext.Move(240, 2370, 7020, 330);
    chkNext.setVisible(false);
    app::placeOkButton(cmdOk, 4290, 2760, 1335);
    app::placeCancelButton(cmdCancel, 5805, 2760, 1335);
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmStart::showStartupOption() { chkNext.setVisible(true); }

void frmStart::Form_Load() {
    setCaption(platform::LoadResString(6200));
    cmdOk.setCaption(platform::LoadResString(6201));
    cmdCancel.setCaption(platform::LoadResString(6202));
    fraSimType.setCaption(platform::LoadResString(6203));
    for (int i = 0; i < 4; ++i) optSimType(i).setCaption(platform::LoadResString(6204 + i));
    chkNext.setCaption(platform::LoadResString(6210));
    // A saved type outside 0 to 3 has no element here and raises run-time error 9.
    optSimType(simType()).setValue(true);
    setWidth(7500);
    setHeight(3750);
    platform::centreOnMain(*this);
}

void frmStart::cmdOk_Click() {
    int chosen = 0;
    while (chosen < 4 && !optSimType(chosen).Value()) ++chosen;
    if (chosen == 4) platform::stopProgram("frmStart.cmdOk_Click: no circuit type selected");
    saveSimType(static_cast<CircuitType>(chosen));
    // A ticked box (1) stores "1", which frmMain's load reads as not "0", so the next start skips
    // this dialog.
    saveAppSetting("StartDialog", chkNext.Value() == 1 ? "1" : "0");
    CurrentSim = SimCount;
    Hide();
    ShowConfigForm(simType(), false);
    platform::Unload(*this);
}

void frmStart::cmdCancel_Click() { platform::Unload(*this); }
