#include "app/shared/window_menus.h"

#include "app/shared/main_window.h"
#include "app/shared/mdlPublic.h"
#include "platform/strings.h"

namespace app {

namespace {

void setCaption(platform::MenuItem* item, int id) {
    if (item) item->setCaption(platform::LoadResString(id));
}

}  // namespace

std::unique_ptr<platform::MenuItem> itemIf(bool wanted, platform::MenuItem& parent, const char* caption) {
    return wanted ? std::make_unique<platform::MenuItem>(parent, caption) : nullptr;
}

FileMenu::FileMenu(platform::Form& form, bool printItems)
    : mnuFile(form, "&File"),
      mnuFilePageSetup(itemIf(printItems, mnuFile, "P&rint Setup...")),
      mnuFilePrint(itemIf(printItems, mnuFile, "&Print...")),
      mnuFileBar2(itemIf(printItems, mnuFile, "-")) {
    mnuFileNew.Click = [] { mainWindow().mnuFileNew_Click(); };
    mnuFileExit.Click = [] { mainWindow().mnuFileExit_Click(); };
}

void FileMenu::setCaptions() {
    setCaption(&mnuFile, 5000);
    setCaption(&mnuFileNew, 5061);
    setCaption(mnuFilePageSetup.get(), 5008);
    setCaption(mnuFilePrint.get(), 5010);
    setCaption(&mnuFileExit, 5012);
}

SimulationMenu::SimulationMenu(platform::Form& form, bool resultWindow)
    : mnuSim(form, "&Simulation"),
      mnuSimConfReview(itemIf(resultWindow, mnuSim, "&See Configuration")),
      mnuSimStart(itemIf(!resultWindow, mnuSim, "&Start Simulation")) {}

void SimulationMenu::setCaptions() {
    setCaption(&mnuSim, 5060);
    setCaption(mnuSimConfReview.get(), 5065);
    setCaption(&mnuSimFilconf, 5062);
    setCaption(mnuSimStart.get(), 5063);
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

void ViewMenu::setCaptions() {
    mnuView.setCaption(platform::LoadResString(5082));
    mnuViewCurrent.setCaption(platform::LoadResString(5083));
    mnuViewOld.setCaption(platform::LoadResString(5084));
}

void ViewMenu::tick(int t) {
    mnuViewCurrent.setChecked(t == 0);
    mnuViewOld.setChecked(t == 1);
}

OptionMenu::OptionMenu(platform::Form& form) : mnuOpt(form, "&Option") {
    mnuOptConf.Click = [] { mainWindow().mnuOptConf_Click(); };
}

void OptionMenu::setCaptions() {
    mnuOpt.setCaption(platform::LoadResString(5080));
    mnuOptConf.setCaption(platform::LoadResString(5081));
}

HelpMenu::HelpMenu(platform::Form& form) : mnuHelp(form, "&Help") {
    mnuHelpContents.Click = [] { mainWindow().mnuHelpContents_Click(); };
    mnuHelpAbout.Click = [] { mainWindow().mnuHelpAbout_Click(); };
}

void HelpMenu::setCaptions() {
    mnuHelp.setCaption(platform::LoadResString(5024));
    mnuHelpContents.setCaption(platform::LoadResString(5025));
    mnuHelpAbout.setCaption(platform::LoadResString(5027));
}

WindowMenu::WindowMenu(platform::Form& form) : mnuWindow(form, "&Window") {}

void WindowMenu::setCaptions(int closeCaption) {
    mnuWindow.setCaption(platform::LoadResString(5018));
    mnuWindowClose.setCaption(platform::LoadResString(closeCaption));
}

}  // namespace app
