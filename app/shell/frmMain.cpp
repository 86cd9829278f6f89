/*
 * Builds the MDI parent window and runs the program's start. The constructor places the window and
 * loads the drawn circuit pictures into imlMain. On load, the window sets its captions from the
 * string table, ticks the part-number view and sizes itself to hold either configuration form. It
 * then shows itself and either opens the start dialog modally or goes straight to the
 * configuration form of the saved circuit type. Unloading it unloads every other form, and the
 * menu handlers open the modal dialogs, end the program or show the help page.
 */
#include "app/shell/frmMain.h"

#include <algorithm>

#include "app/shell/circuit_pictures.h"
#include "app/shared/form_registry.h"
#include "app/shared/form_tools.h"
#include "app/shell/frmAbout.h"
#include "app/shell/frmConfigApp.h"
#include "app/shell/frmStart.h"
#include "app/shared/mdlPublic.h"
#include <string>
#include "platform/dispatch.h"
#include "platform/msgbox.h"
#include "platform/strings.h"

using namespace mdlPublic;

frmMain::frmMain() : MainWindow("frmMain", platform::FormKind::MdiParent) {
    Move(600, 450, 12600, 9450);
    for (const auto& [key, picture] : app::drawCircuitPictures()) imlMain.add(key, picture);
}

frmMain& frmMain::instance() { return platform::defaultForm<frmMain>(); }

// Shared code reaches the main window through this, so it always gets the single default frmMain.
app::MainWindow& app::mainWindow() { return frmMain::instance(); }

void frmMain::setCaptions() {
    file.setCaptions();
    view.setCaptions();
    option.setCaptions();
    help.setCaptions();
    setCaption(platform::LoadResString(5100));
}

// Large enough that either configuration form, maximized in it as it opens, shows every control;
// measured on the forms themselves, so the window follows their layout.
void frmMain::fitConfigForms() {
    int width = 0;
    int height = 0;
    // A name for which buildForm returns nothing adds no size; the window fits the larger width
    // and the larger height of the two, which may come from different forms.
    for (const char* name : {"frmConfig", "frmConfig2"})
        if (const auto form = app::buildForm(name)) {
            width = std::max(width, form->controlsWidth());
            height = std::max(height, form->controlsHeight());
        }
    fitClientArea(width, height);
}

void frmMain::MDIForm_Load() {
    setCaptions();
    showPartnumType(partnumType());
    fitConfigForms();
    Show();
    // Only the stored value "0" brings up the start dialog; any other value opens the
    // configuration form of the saved circuit type at once.
    if (GetAppSetting("StartDialog") == "0") {
        frmStart& start = platform::defaultForm<frmStart>();
        // Shows the tick box whose state frmStart's OK saves back into this same setting.
        start.showStartupOption();
        start.Show(platform::Modal, this);
    } else {
        // Same step frmStart's OK takes before it opens the configuration form.
        CurrentSim = SimCount;
        ShowConfigForm(simType(), false);
    }
}

void frmMain::Form_Unload(int& cancel) {
    (void)cancel;
    MDIForm_Unload();
}

void frmMain::MDIForm_Unload() {
    // Every form but the main window itself, which is first.
    app::unloadForms(1);
}

void frmMain::showPartnumType(int t) {
    if (t == 0 || t == 1) view.tick(t);
}

void frmMain::mnuFileNew_Click() { platform::defaultForm<frmStart>().Show(platform::Modal, this); }

void frmMain::mnuFileExit_Click() { platform::End(); }

void frmMain::mnuOptConf_Click() { platform::defaultForm<frmConfigApp>().Show(platform::Modal, this); }

void frmMain::mnuHelpAbout_Click() { platform::defaultForm<frmAbout>().Show(platform::Modal, this); }

void frmMain::mnuHelpContents_Click() {
    try {
        dlgCommonDialog.HelpCommand = 3;
        dlgCommonDialog.HelpFile = ProgramFolder + PathSep + "vandore.html";
        dlgCommonDialog.ShowHelp();
    } catch (...) {
        // Any exception from the help call ends here and is reported with its number and
        // description rather than passed on.
        const platform::RuntimeError e = platform::trappedError();
        platform::MsgBox("Unexpected Error " + std::to_string(e.number()) + "\n" + e.description(),
                         platform::MsgBoxOkOnly, "Vandor.frmMain.mnuHelpContents_Click");
    }
}
