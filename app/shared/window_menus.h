#pragma once
// The menus the windows of the program share, with their captions: File (New Simulation and Exit
// act as the main window's), View (the part-number view), Simulation, Option and Help (forwarded
// to the main window) and Window. Each window declares them where they stand in its own menu bar,
// between its own menus, and handles the items that act differently in each.

#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/form.h"
#include "platform/menu.h"

namespace app {

// An item of `parent` that only some windows have; nullptr in the others.
std::unique_ptr<platform::MenuItem> itemIf(bool wanted, platform::MenuItem& parent, const char* caption);
// Gives each item its caption, string id `id`; a nullptr item (one the window lacks) is passed over.
void setItemCaptions(std::initializer_list<std::pair<platform::MenuItem*, int>> captions);

// printItems: Print Setup... and Print... between New Simulation and Exit, as a result window has.
class FileMenu {
public:
    FileMenu(platform::Form& form, bool printItems);
    void setCaptions();

    platform::MenuItem mnuFile;
    platform::MenuItem mnuFileNew{mnuFile, "&New Simulation"};
    platform::MenuItem mnuFileBar1{mnuFile, "-"};
    const std::unique_ptr<platform::MenuItem> mnuFilePageSetup;
    const std::unique_ptr<platform::MenuItem> mnuFilePrint;
    const std::unique_ptr<platform::MenuItem> mnuFileBar2;
    platform::MenuItem mnuFileExit{mnuFile, "E&xit"};
};

class ViewMenu {
public:
    explicit ViewMenu(platform::Form& form);
    void setCaptions();
    // Ticks the item of part-number view t (0 global, 1 previous).
    void tick(int t);

    platform::MenuItem mnuView;
    platform::MenuItem mnuViewCurrent{mnuView, "&Global Part Number"};
    platform::MenuItem mnuViewOld{mnuView, "&Previous Part Number"};
};

// resultWindow: See Configuration before Select Filter...; otherwise Start Simulation after it, as a
// configuration form has.
class SimulationMenu {
public:
    SimulationMenu(platform::Form& form, bool resultWindow);
    void setCaptions();

    platform::MenuItem mnuSim;
    const std::unique_ptr<platform::MenuItem> mnuSimConfReview;
    platform::MenuItem mnuSimFilconf{mnuSim, "Select &Filter..."};
    const std::unique_ptr<platform::MenuItem> mnuSimStart;
};

class OptionMenu {
public:
    explicit OptionMenu(platform::Form& form);
    void setCaptions();

    platform::MenuItem mnuOpt;
    platform::MenuItem mnuOptConf{mnuOpt, "&Setting"};
};

class HelpMenu {
public:
    explicit HelpMenu(platform::Form& form);
    void setCaptions();

    platform::MenuItem mnuHelp;
    platform::MenuItem mnuHelpContents{mnuHelp, "&Contents"};
    platform::MenuItem mnuHelpBar1{mnuHelp, "-"};
    platform::MenuItem mnuHelpAbout{mnuHelp, "&About..."};
};

class WindowMenu {
public:
    explicit WindowMenu(platform::Form& form);
    // Close all's caption differs by window: string id closeCaption.
    void setCaptions(int closeCaption);

    platform::MenuItem mnuWindow;
    platform::MenuItem mnuWindowClose{mnuWindow, "&Close all Chart Windows"};
};

}  // namespace app
