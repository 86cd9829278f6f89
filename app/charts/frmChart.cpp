/*
 * Shows the three result charts of one filter-circuit simulation side by side: frequency, voltage
 * and spectrum, on top of ResultWindow with the FilterWindow family. Each public Draw procedure
 * runs through drawTrapped, so a failure while drawing into this window's own picture closes the
 * window, while a failed zoom or print does not. drawChart maps a picture index to those
 * procedures, and ResultWindow's redrawCharts and ShowScaleup call it. The destructor clears
 * LastChart only while it still points here.
 */
#include "app/charts/frmChart.h"

#include <string>

#include "app/shared/config_form.h"
#include "app/shared/form_registry.h"
#include "app/shared/mdlPublic.h"
#include "platform/canvas.h"
#include "platform/convert.h"
#include "platform/errors.h"

namespace {

// Each picture is 3495 wide with a gap of 105 between pictures: 120 + 3495 + 105 = 3720, and 3720
// + 3495 + 105 = 7320.
constexpr int PictureLefts[] = {120, 3720, 7320};
constexpr int ZoomCaptionIds[] = {5073, 5074, 5075};
constexpr int ClipboardCaptionIds[] = {5069, 5070, 5071};
// Three charts, the cycle items present, a normal size of 11050 by 3450, and three caption ids in
// each array to match the chart count.
constexpr ResultWindow::Family FilterWindow = {3, true, 11050, 3450, "frmConfig", "frmConfigRange",
                                             ZoomCaptionIds, ClipboardCaptionIds};

// The configuration form of the filter circuit, loaded if needed; nullptr while "SimType" names the
// differential pair, whose circuit it cannot load.
ConfigForm* filterConfigForm() {
    if (auto* open = dynamic_cast<ConfigForm*>(platform::Forms().byName("frmConfig"))) return open;
    // Only reached when no frmConfig is loaded; an already loaded one is returned whatever SimType
    // says.
    if (mdlPublic::simType() == mdlPublic::CircuitDifferential) return nullptr;
    return &dynamic_cast<ConfigForm&>(app::defaultFormByName("frmConfig"));
}

}  // namespace

frmChart::frmChart() : ResultWindow("frmChart", FilterWindow) {
    setClientSize(10935, 3045);
    for (int i = 0; i < 3; ++i) {
        platform::PictureBox& picture = picChart.add(i, *this, 3495, 2895);
        picture.Move(PictureLefts[i], 120);
        charts::setChartSpace(picture.canvas());
    }
    // Both cycle items are dereferenced, which relies on FilterWindow setting cycleItems.
    mnuChartCycle->Click = [this] { mnuChartCycle_Click(); };
    mnuChartrcCycle->Click = [this] { mnuChartCycle_Click(); };
}

frmChart::~frmChart() {
    if (mdlPublic::LastChart == this) mdlPublic::LastChart = nullptr;
}

// --- Public chart procedures ---------------------------------------------------------------------

void frmChart::DrawFreqChart(std::int16_t sim, platform::Canvas& target, bool monochrome) {
    drawTrapped("DrawFreqChart", target, [&](const charts::ChartTarget& t) { charts_.DrawFreqChart(t, sim, monochrome); });
}

void frmChart::DrawVoltageChart(std::int16_t sim, platform::Canvas& target, bool monochrome) {
    drawTrapped("DrawVoltageChart", target,
                [&](const charts::ChartTarget& t) { charts_.DrawVoltageChart(t, sim, monochrome); });
}

void frmChart::DrawSpectrumChart(std::int16_t sim, platform::Canvas& target, bool monochrome) {
    drawTrapped("DrawSpectrumChart", target,
                [&](const charts::ChartTarget& t) { charts_.DrawSpectrumChart(t, sim, monochrome); });
}

void frmChart::drawChart(int index, std::int16_t sim, platform::Canvas& target) {
    switch (index) {
    case 0: DrawFreqChart(sim, target, false); break;
    case 1: DrawVoltageChart(sim, target, false); break;
    case 2: DrawSpectrumChart(sim, target, false); break;
    default: break;
    }
}

// --- Form events ---------------------------------------------------------------------------------

void frmChart::Form_Load() {
    // placeNewWindow reads ChartCount as the number of windows already open, so the count goes up
    // only after it: the first window lands at (0, 0), the second at (0, 3450), just below it.
    FixFormSize();
    setMenuCaptions();
    showViewChecks();
    setWindowCaption();
    placeNewWindow(FilterWindow.normalHeight);
    ++mdlPublic::ChartCount;
    redrawCharts(mdlPublic::SimCount);
}

void frmChart::setWindowCaption() {
    const SimConfigRecord& config = charts::simConfig(mdlPublic::SimCount);
    setCaption(mdlPublic::chartCaption(mdlPublic::SimCount, mdlPublic::filterCaptionParts(config), config.ClockFreq));
}

// --- Menus ---------------------------------------------------------------------------------------

void frmChart::mnuChartCycle_Click() { switchCycle(); }

void frmChart::switchCycle() {
    const std::int16_t n = readSimNumber();
    SimConfigRecord& config = mdlPublic::SimConfigs[static_cast<std::size_t>(n)];
    // Toggles between 1 and 2, and any other stored count becomes 1; TimeMax then spans that many
    // clock periods, e.g. Cycles 2 at ClockFreq 10 gives 2 / 1e7 = 2e-7.
    config.Cycles = config.Cycles == 1 ? 2 : 1;
    config.TimeMax = charts::toSingle(config.Cycles / (static_cast<double>(platform::CSng(config.ClockFreq)) * 1e6));
    // Only picture 1, the voltage chart, is redrawn.
    DrawVoltageChart(n, picChart(1).canvas(), false);
}

void frmChart::reviewSettings() {
    const std::int16_t n = readSimNumber();
    const auto type = static_cast<mdlPublic::CircuitType>(mdlPublic::SimConfigs[static_cast<std::size_t>(n)].SimType);
    mdlPublic::saveSimType(type);
    mdlPublic::ShowConfigForm(type, true);
    // With a differential SimType and no frmConfig loaded, no configuration is loaded at all.
    if (ConfigForm* config = filterConfigForm()) config->LoadConfig(n);
}
