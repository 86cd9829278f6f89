/*
 * Holds the behaviour both configuration forms share: their menu captions and wiring, when Close
 * all is enabled, hiding on close, the line figure and the start of a simulation. A start runs
 * CheckConfig, then the registered run through StartSimulation with the shared SimCount, and then
 * counts it; startNextSimulation also enables Close all. Closing the chart windows unloads every
 * ClosesWithCharts form, last loaded first.
 */
#include "app/shared/config_form.h"

#include "app/shared/chart_window.h"
#include "app/shared/frmTransFigure.h"
#include "app/shared/shared_checks.h"
#include "app/shared/mdlPublic.h"
#include "platform/convert.h"
#include "platform/msgbox.h"
#include "platform/strings.h"

using namespace mdlPublic;

ConfigFormBase::ConfigFormBase(std::string name, std::string lineFigure)
    : ConfigForm(std::move(name)), lineFigure_(std::move(lineFigure)) {}

void ConfigFormBase::setMenuCaptions(int windowCloseCaption) {
    file.setCaptions();
    view.setCaptions();
    simulation.setCaptions();
    option.setCaptions();
    windowMenu.setCaptions(windowCloseCaption);
    help.setCaptions();
}

void ConfigFormBase::wireMenus() {
    simulation.mnuSimFilconf.Click = [this] { mnuSimFilconf_Click(); };
    // The menu item leaves Close all to the form's next activation.
    simulation.mnuSimStart->Click = [this] { runNextSimulation(); };
    windowMenu.mnuWindowClose.Click = [this] { mnuWindowClose_Click(); };
}

// This is the same rule Form_Activate applies: Close all is enabled only while ChartCount is above
// 0.
void ConfigFormBase::enableAtLoad() { windowMenu.mnuWindowClose.setEnabled(ChartCount > 0); }

void ConfigFormBase::Form_Activate() {
    view.tick(partnumType());
    // The result windows close on their own: whether one is left is looked at as the form comes back.
    windowMenu.mnuWindowClose.setEnabled(ChartCount > 0);
}

void ConfigFormBase::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)cancel;
    (void)unloadMode;
    Hide();
}

void ConfigForm::closeChartWindows() {
    // The result windows and the two helpers.
    app::unloadForms<app::ClosesWithCharts>();
}

void ConfigFormBase::cmdFigure_Click() {
    frmTransFigure& figure = platform::defaultForm<frmTransFigure>();
    figure.setFigure(lineFigure_);
    SetTopMost(figure, 1);
}

bool ConfigFormBase::runNextSimulation() {
    // Both a passing check and a registered run are needed before the simulation number is
    // touched.
    if (!CheckConfig() || !hasRunner()) return false;
    // The run gets the current SimCount, and only then does the counter step on; once it equals
    // MaxSims it stays there, so later runs get that same number.
    StartSimulation(SimCount);
    if (SimCount < MaxSims) ++SimCount;
    return true;
}

bool ConfigFormBase::startNextSimulation() {
    if (!runNextSimulation()) return false;
    // The button and the part chooser enable Close all at once, where the menu item waits for the
    // form's next activation.
    windowMenu.mnuWindowClose.setEnabled(true);
    return true;
}

bool ConfigFormBase::linePositive(const platform::ControlArray<platform::TextBox>& boxes, int count, int message) {
    for (int k = 0; k < count; ++k) {
        const std::string text = boxes(k).Text();
        // The first box that fails stops the loop: "abc", "0" or "-5" refuses there, and later
        // boxes are not looked at.
        if (!checks::isLineNumber(text) || checks::lineNumber(text) <= 0) return app::refuse(message);
    }
    return true;
}
