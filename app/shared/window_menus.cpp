/*
 * Builds the menus that several windows share. Each class builds its items under one top-level
 * item, creating optional items through itemIf only for the windows that want them. Forwarded
 * clicks go to the main window. Captions start as fixed English text, and each setCaptions
 * replaces them with resource strings, passing over any item the window lacks.
 */
#include "app/shared/window_menus.h"

#include "app/shared/main_window.h"
#include "app/shared/mdlPublic.h"
#include "platform/strings.h"

namespace app {

// Each pair is (item, string id). A null item, such as a print item in a window without one, is
// skipped rather than dereferenced.
void setItemCaptions(std::initializer_list<std::pair<platform::MenuItem*, int>> captions) {
    for (const auto& [item, id] : captions)
        if (item) item->setCaption(platform::LoadResString(id));
}

// The item is built under parent only when wanted. The null result is what setItemCaptions later
// skips.
std::unique_ptr<platform::MenuItem> itemIf(bool wanted, platform::MenuItem& parent, const char* caption) {
    return wanted ? std::make_unique<platform::MenuItem>(parent, caption) : nullptr;
}

// Members are built in declaration order, so the three optional items are created after
// mnuFileBar1 and before mnuFileExit.
FileMenu::FileMenu(platform::Form& form, bool printItems)
    : mnuFile(form, "&File"),
      mnuFilePageSetup(itemIf(printItems, mnuFile, "P&rint Setup...")),
      mnuFilePrint(itemIf(printItems, mnuFile, "&Print...")),
      mnuFileBar2(itemIf(printItems, mnuFile, "-")) {
    // The lambdas capture nothing and look the main window up on each click, so the same handlers
    // serve every window that has this menu.
    mnuFileNew.Click = [] { mainWindow().mnuFileNew_Click(); };
    mnuFileExit.Click = [] { mainWindow().mnuFileExit_Click(); };
}

void FileMenu::setCaptions() {
    setItemCaptions({{&mnuFile, 5000}, {&mnuFileNew, 5061}, {mnuFilePageSetup.get(), 5008}, {mnuFilePrint.get(), 5010},
                     {&mnuFileExit, 5012}});
}

SimulationMenu::SimulationMenu(platform::Form& form, bool resultWindow)
    : mnuSim(form, "&Simulation"),
      mnuSimConfReview(itemIf(resultWindow, mnuSim, "&See Configuration")),
      mnuSimStart(itemIf(!resultWindow, mnuSim, "&Start Simulation")) {}

void SimulationMenu::setCaptions() {
    setItemCaptions({{&mnuSim, 5060}, {mnuSimConfReview.get(), 5065}, {&mnuSimFilconf, 5062}, {mnuSimStart.get(), 5063}});
}

ViewMenu::ViewMenu(platform::Form& form) : mnuView(form, "&View") {
    // SetPartnumType ticks the main window's items; this window's own follow here.
    mnuViewCurrent.Click = [this] {
        mdlPublic::SetPartnumType(0);
        tick(0);
    };
    mnuViewOld.Click = [this] {
        mdlPublic::SetPartnumType(1);
        tick(1);
    };
}

void ViewMenu::setCaptions() { setItemCaptions({{&mnuView, 5082}, {&mnuViewCurrent, 5083}, {&mnuViewOld, 5084}}); }

// Both items are set each time, so exactly one is ticked for t 0 or 1, and neither for any other
// t.
void ViewMenu::tick(int t) {
    mnuViewCurrent.setChecked(t == 0);
    mnuViewOld.setChecked(t == 1);
}

OptionMenu::OptionMenu(platform::Form& form) : mnuOpt(form, "&Option") {
    mnuOptConf.Click = [] { mainWindow().mnuOptConf_Click(); };
}

void OptionMenu::setCaptions() { setItemCaptions({{&mnuOpt, 5080}, {&mnuOptConf, 5081}}); }

HelpMenu::HelpMenu(platform::Form& form) : mnuHelp(form, "&Help") {
    mnuHelpContents.Click = [] { mainWindow().mnuHelpContents_Click(); };
    mnuHelpAbout.Click = [] { mainWindow().mnuHelpAbout_Click(); };
}

void HelpMenu::setCaptions() { setItemCaptions({{&mnuHelp, 5024}, {&mnuHelpContents, 5025}, {&mnuHelpAbout, 5027}}); }

WindowMenu::WindowMenu(platform::Form& form) : mnuWindow(form, "&Window") {}

void WindowMenu::setCaptions(int closeCaption) { setItemCaptions({{&mnuWindow, 5018}, {&mnuWindowClose, closeCaption}}); }

}  // namespace app
