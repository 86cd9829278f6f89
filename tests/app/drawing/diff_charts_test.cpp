// The five differential charts, asserted on a recording canvas from a synthetic simulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/charts/chart_fixture.h"
#include "app/charts/diff_chart_fixture.h"
#include "app/drawing/diff_charts.h"
#include "platform/canvas.h"
#include "platform/errors.h"

using namespace chart_test;
using charts::ChartTarget;
using charts::Surface;
using platform::PrimitiveKind;

namespace {

// True when findText locates a text primitive for the string in the canvas's display list, so each
// label check reads as a yes-or-no test.
bool hasText(const platform::Canvas& canvas, const std::string& text) { return findText(canvas, text) != nullptr; }

// Each test starts from a one-part catalogue and a 240 MHz USB2.0 HS differential simulation in
// slot 0, then changes single config fields before drawing.
class DiffChartsTest : public ChartCanvasTest<charts::DiffCharts> {
protected:
    void SetUp() override {
        ChartCanvasTest::SetUp();
        // The first curve climbs towards 90 ohm as 90·f/(f+50), giving 45 at 50 MHz. That 90-ohm
        // ceiling is why the impedance chart later gets a 200-ohm axis.
        writeCatalogue(folder, {{"WQTEST", 3, "Chip Common Mode Choke Coil (WQ series)",
                                 [](double mhz) { return static_cast<float>(90 * mhz / (mhz + 50)); },
                                 [](double mhz) { return static_cast<float>(mhz / 50); }, nullptr}});
        // The amplitude lambda sets every harmonic k of every result kind, so the spectrum and
        // envelope tests below can predict bars without reading the waveform.
        fillDiffSimulation(0, 240, "USB2.0", "HS(480Mbps)", pairWave, [](int kind, int k) {
            // The sum keeps what V+ and V- do not cancel: more without the choke.
            const double base = k == 0 ? 0.2 : 0.05 / k;
            // For k = 2 the base is 0.025, so kind 0 gets 0.025, kind 2 gets 0.075, kind 1 gets
            // 0.0125 and kind 3 gets 0.025.
            return kind % 2 == 0 ? base * (kind == 0 ? 1.0 : 3.0) : base * (kind == 1 ? 0.5 : 1.0);
        });
    }
};

// Drawing with an unset range must pick the interface's default for that chart index and write it
// into VoltMin and VoltMax, so the next draw finds it stored.
TEST_F(DiffChartsTest, DefaultVoltageRangesFollowTheInterfaceAndAreStoredBack) {
    struct Row {
        const char* dcc;
        const char* clock;
        // One range per chart index: 0 the measuring point, 1 the sum and 2 the difference of the
        // pair.
        charts::DiffVoltRange ranges[3];
    };
    const Row rows[] = {
        {"USB2.0", "LS(1.5Mbps)", {{-1, 4}, {0, 6}, {-5, 5}}},
        {"USB2.0", "FS(12Mbps)", {{-1, 4}, {0, 6}, {-5, 5}}},
        {"USB2.0", "HS(480Mbps)", {{-0.1f, 0.5f}, {0, 0.8f}, {-0.7f, 0.7f}}},
        {"LVDS", "", {{0.8f, 1.6f}, {0, 4.8f}, {-0.6f, 0.6f}}},
        {"IEEE1394", "", {{1.65f, 2.0f}, {0, 7.4f}, {-0.4f, 0.4f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.dcc) + " " + row.clock);
        SimConfig2Record& c = mdlPublic::SimConfigs2[0];
        c.DccType = row.dcc, c.DccClock = row.clock;
        // Zeroing both arrays leaves every index without a stored range, which forces the default
        // path on each draw in the loop.
        c.VoltMin = {}, c.VoltMax = {};
        for (int index = 0; index < 3; ++index) {
            charts.DrawVoltageChart(target(Surface::OwnPicture), 0, false, index);
            EXPECT_EQ(c.VoltMin[index], row.ranges[index].min) << index;
            EXPECT_EQ(c.VoltMax[index], row.ranges[index].max) << index;
            // The top tick, formatted the same way the chart formats it, proves the stored range
            // is also the drawn one.
            EXPECT_TRUE(hasText(canvas, charts::tickNumber(row.ranges[index].max))) << index;
        }
    }
    // A stored range is used as it stands.
    mdlPublic::SimConfigs2[0].VoltMin[2] = -2, mdlPublic::SimConfigs2[0].VoltMax[2] = 4;
    charts.DrawVoltageChart(target(Surface::OwnPicture), 0, false, 2);
    EXPECT_EQ(mdlPublic::SimConfigs2[0].VoltMax[2], 4);
    EXPECT_TRUE(hasText(canvas, "4"));
    // A clock name the USB2.0 table does not know throws instead of falling back to some range.
    EXPECT_THROW(charts::defaultDiffVoltRange("USB2.0", "XS", 0), platform::RuntimeError);
}

// diffTimeTick rounds to one decimal and drops a ".0", so 99.96 and 100.04 both read "100"; the
// table also expects 152.3 to read "152".
TEST_F(DiffChartsTest, TimeTicksUseOneDecimalOnEveryOtherColumn) {
    for (const auto& [value, text] : {std::pair{3.333, "3.3"}, {152.3, "152"}, {25.0, "25"}, {12.5, "12.5"},
                                      {0.0, "0"}, {99.96, "100"}, {100.04, "100"}})
        EXPECT_EQ(charts::diffTimeTick(value), text) << value;
    // 7/4 of a 240 MHz period in seven columns: labels at 0, 2, 4 and 6 of them.
    charts.DrawVoltageChart(target(Surface::OwnPicture), 0, false, 0);
    // One 240 MHz period is 4.167 ns, so the window is 7.29 ns and each column is about 1.04 ns;
    // the even columns fall at 0, 2.08, 4.17 and 6.25, shown as these labels.
    for (const char* label : {"0", "2.1", "4.2", "6.3"}) EXPECT_TRUE(hasText(canvas, label)) << label;
    // The odd columns would read about 1.0, 3.1, 5.2 and 7.3, and none of them may be labelled.
    for (const char* label : {"1", "1.0", "3.1", "5.2", "7.3"}) EXPECT_FALSE(hasText(canvas, label)) << label;
}

// The mirrored pair sums to a flat line and differs by a full swing; each curve runs to point 353.
TEST_F(DiffChartsTest, SumIsFlatDifferenceSwingsAndCurvesUseAll354Points) {
    // Clears the list before each draw so the span and the segment count cover only the blue curve
    // of the chart index asked for.
    const auto blueSpan = [&](int index) {
        canvas.clearDisplayList();
        charts.DrawVoltageChart(target(Surface::OwnPicture), 0, false, index);
        // Sentinels far outside any plot coordinate, so the first segment sets both bounds.
        double low = 1e9, high = -1e9;
        std::size_t count = 0;
        for (const auto& p : linesIn(canvas, Blue)) {
            low = std::min({low, p.y1, p.y2});
            high = std::max({high, p.y1, p.y2});
            ++count;
        }
        return std::tuple{high - low, count};
    };
    const auto [sumSpan, sumSegments] = blueSpan(1);
    const auto [diffSpan, diffSegments] = blueSpan(2);
    // The sum of the mirrored pair may move less than one unit, while the difference must span
    // more than 400 of the plot's height.
    EXPECT_LT(sumSpan, 1.0);
    EXPECT_GT(diffSpan, 400.0);
    // 7/4 of a period ends between points 351 and 352: the clip moves point 352 onto the edge, so
    // segments 0..351 are drawn and segment 352 lies beyond it.
    EXPECT_EQ(sumSegments, 352u);
    // The difference curve is clipped at the same point, so it has the same count.
    EXPECT_EQ(diffSegments, 352u);
    // The measuring-point chart draws both nodes of both runs.
    canvas.clearDisplayList();
    charts.DrawVoltageChart(target(Surface::OwnPicture), 0, false, 0);
    // Blue and red each hold two curves of 352 segments, one per node.
    EXPECT_EQ(linesIn(canvas, Blue).size(), 2 * 352u);
    EXPECT_EQ(linesIn(canvas, Red).size(), 2 * 352u);
}

// The operator is drawn as its own 16-point text to the right of the title head, red on pictures
// and black on the printer.
TEST_F(DiffChartsTest, TitlesCarryTheOperatorInRedOnScreenAndBlackOnPaper) {
    struct Row {
        // Each row holds its draw call as a callable, so one loop can run it on both surfaces.
        std::function<void(const ChartTarget&)> draw;
        const char* head;
        const char* op;
    };
    const Row rows[] = {
        {[&](const ChartTarget& t) { charts.DrawVoltageChart(t, 0, false, 1); }, "Voltage-Waveform(V+ ", "+"},
        {[&](const ChartTarget& t) { charts.DrawVoltageChart(t, 0, false, 2); }, "Voltage-Waveform(V+ ", "-"},
        {[&](const ChartTarget& t) { charts.DrawSpectrumChart(t, 0, false); }, "Spectrum-Frequency(V+ ", "+"},
    };
    for (const Row& row : rows) {
        for (const Surface kind : {Surface::OwnPicture, Surface::Printer}) {
            canvas.clearDisplayList();
            row.draw(target(kind));
            const auto* head = findText(canvas, row.head);
            const auto* op = findText(canvas, row.op);
            ASSERT_NE(head, nullptr) << row.head;
            ASSERT_NE(op, nullptr) << row.op;
            // The title closes with a separate " V-)" text after the operator.
            EXPECT_TRUE(hasText(canvas, " V-)"));
            EXPECT_EQ(op->fontSize, 16);
            EXPECT_EQ(op->color, kind == Surface::Printer ? Black : Red);
            EXPECT_GT(op->x1, head->x1);
        }
    }
    canvas.clearDisplayList();
    charts.DrawVoltageChart(target(Surface::OwnPicture), 0, false, 0);
    // Chart index 0 has a plain title with no operator text.
    EXPECT_TRUE(hasText(canvas, "Voltage-Waveform(Measuring Point)"));
}

// A voltage label may never reach the plot's left edge, even for 1E+30 ranges or the smaller
// printer font.
TEST_F(DiffChartsTest, VoltageTickLabelsNeverRunIntoThePlot) {
    struct Row {
        Surface kind;
        double fontSize;  // the printed page's half frames use 6.5 points
        float min, max;
        std::vector<std::string> labels;
    };
    // With six rows, −0.7..0.7 steps by 1.4/6 ≈ 0.2333, so the second label is −0.4667, shown as
    // "−0.47". For ±1000 the third label is −333.33.
    const Row rows[] = {
        {Surface::OwnPicture, 8, -0.7f, 0.7f, {"-0.7", "-0.47", "0", "0.23", "0.7"}},
        {Surface::OwnPicture, 8, -1000, 1000, {"-1000", "-333.33", "1000"}},
        {Surface::OwnPicture, 8, -1e30f, 1e30f, {"-1E+30", "0", "1E+30"}},
        {Surface::ZoomPicture, 8, -1e30f, 1e30f, {"-1E+30", "1E+30"}},
        {Surface::Printer, 6.5, -1e30f, 1e30f, {"-1E+30", "1E+30"}},
        {Surface::Printer, 6.5, 0, 3e20f, {"0", "3E+20", "1.5E+20"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.max) + " at " + std::to_string(row.fontSize));
        canvas.clearDisplayList();
        // The font is set before drawing so the chart measures label widths at the size under
        // test.
        canvas.setFontSize(row.fontSize);
        mdlPublic::SimConfigs2[0].VoltMin[2] = row.min;
        mdlPublic::SimConfigs2[0].VoltMax[2] = row.max;
        charts.DrawVoltageChart(target(row.kind), 0, false, 2);
        for (const std::string& label : row.labels) EXPECT_TRUE(hasText(canvas, label)) << label;
        // Left of the plot and above the time ticks: the voltage axis.
        const bool zoom = row.kind == Surface::ZoomPicture;
        // The plot's left edge in device units: 90 on the zoom layout and 120 elsewhere, matching
        // the plot boxes tested in the filter charts.
        const int plotLeft = canvas.toDeviceX(zoom ? 90 : 120);
        for (const auto& p : ofKind(canvas, PrimitiveKind::Text)) {
            // Texts wholly right of the plot, or low enough to sit in the time-tick row, are not
            // voltage labels. Any text left over must end at or before plotLeft.
            if (std::min(p.dx1, p.dx2) >= plotLeft || p.y1 <= (zoom ? 90 : 160)) continue;
            EXPECT_LE(std::max(p.dx1, p.dx2), plotLeft) << p.text;
        }
    }
}

// Each of the five harmonics of 240 MHz gives a blue bar, and the sum's red envelope is present by
// default.
TEST_F(DiffChartsTest, SpectrumOfTheSumDrawsNoEnvelopeWhenTheFundamentalIsSilent) {
    charts.DrawSpectrumChart(target(Surface::OwnPicture), 0, false);
    EXPECT_EQ(linesIn(canvas, Blue).size(), 5u);  // harmonics 0..4 of 240 MHz
    EXPECT_FALSE(linesIn(canvas, Red).empty());
    EXPECT_TRUE(hasText(canvas, "Before insert"));

    // Without the choke V+ and V- cancel at the fundamental: bars, but no envelope.
    for (int kind : {2, 3}) mdlPublic::SimResults[kind][0].Spectrum[2] = kind == 2 ? 1e-3 : -1e-3;
    canvas.clearDisplayList();
    charts.DrawSpectrumChart(target(Surface::OwnPicture), 0, false);
    EXPECT_EQ(linesIn(canvas, Blue).size(), 5u);
    EXPECT_TRUE(linesIn(canvas, Red).empty());
}

// The choke's two curves, both titled in the legend, share an impedance axis that rounds the
// 90-ohm peak up to 200.
TEST_F(DiffChartsTest, ChokeImpedanceShowsCommonAndNormalModeWithTheirLegend) {
    charts.DrawFreqChart(target(Surface::OwnPicture), 0, false);
    EXPECT_FALSE(linesIn(canvas, Magenta).empty());
    EXPECT_TRUE(hasText(canvas, "Impedance-Frequency"));
    EXPECT_TRUE(hasText(canvas, "Common Mode"));
    EXPECT_TRUE(hasText(canvas, "Normal Mode"));
    EXPECT_TRUE(hasText(canvas, "[ohm]"));
    EXPECT_TRUE(hasText(canvas, "200"));  // 90 ohm at most: the 200-ohm axis
    // In monochrome both curves are black and the legend gets its line samples 40 below the texts.
    canvas.clearDisplayList();
    // On paper in monochrome no magenta remains, and the legend's line samples are black.
    charts.DrawFreqChart(target(Surface::Printer), 0, true);
    EXPECT_TRUE(linesIn(canvas, Magenta).empty());
    const auto* common = findText(canvas, "Common Mode");
    ASSERT_NE(common, nullptr);
    // The legend text starts at x 190, just right of its 140..180 sample line.
    EXPECT_EQ(common->x1, 190);
    bool sample = false;
    for (const auto& p : linesIn(canvas, Black))
        sample = sample || (p.x1 == 140 && p.x2 == 180 && p.y1 == 850 && p.width == 3);
    EXPECT_TRUE(sample);
}

}  // namespace
