/*
 * A modal zoom dialog holding one chart picture: ShowScaleup loads a fresh one, draws into
 * chartCanvas and shows it, and isZoomPicture lets a result window tell that target apart, so a
 * failed zoom leaves the result window open. OK unloads the dialog, and the clipboard button
 * copies the zoomed picture.
 */
#include "app/charts/frmWideChart.h"

#include "app/drawing/chart_primitives.h"
#include "app/charts/result_window.h"
#include "platform/screen.h"
#include "platform/strings.h"

frmWideChart::frmWideChart() : Form("frmWideChart") {
    setClientSize(8655, 6690);
    picChart.Move(120, 120);
    picChart.setName("picChart");
    cmdOk.Move(4560, 6240, 1935, 375);
    cmdOk.setName("cmdOk");
    // Escape closes it, as it does every dialog.
    cmdOk.setCancel(true);
    cmdClipboard.Move(6600, 6240, 1935, 375);
    cmdClipboard.setName("cmdClipboard");
    charts::setChartSpace(picChart.canvas());
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdClipboard.Click = [this] { cmdClipboard_Click(); };
}

platform::Canvas& frmWideChart::chartCanvas() { return picChart.canvas(); }

bool frmWideChart::isZoomPicture(const platform::Canvas& canvas) {
    for (frmWideChart* wide : app::openForms<frmWideChart>())
        if (&wide->picChart.canvas() == &canvas) return true;
    return false;
}

void frmWideChart::Form_Load() {
    // Named after the result window whose menu asked for the zoom.
    if (platform::Form* active = platform::ActiveForm(); active && active != this) setCaption(active->Caption());
    cmdOk.setCaption(platform::LoadResString(6001));
    cmdClipboard.setCaption(platform::LoadResString(6003));
    platform::centreOnMain(*this);
}

void frmWideChart::cmdOk_Click() { platform::Unload(*this); }

void frmWideChart::cmdClipboard_Click() { ResultWindow::copyToClipboard(picChart); }
