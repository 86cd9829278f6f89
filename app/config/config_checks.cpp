/*
 * Checks the configuration form's typed texts, held in ConfigInputs, before a run: completeness,
 * numeric form, length for the netlist, sign, trailing points and value ranges, each returning a
 * bool or a message id that is 0 when nothing is wrong. lineMode 0 means a line given by width and
 * thickness, 1 one given by Z0 and K, and 2 no line. The microstrip formula turns typed geometry
 * into an impedance for the line checks, and findPart maps a circuit type and part box to a search
 * mode for CheckFilPartnum.
 */
#include "app/config/config_checks.h"

#include <cmath>
#include <utility>

#include "app/shared/mdlPublic.h"
#include "platform/convert.h"
#include "platform/errors.h"

namespace config {
namespace {

bool hasLine(const ConfigInputs& in) { return in.lineMode == 0 || in.lineMode == 1; }

}  // namespace

bool fitsNetlistField(const std::string& text) { return platform::Len(text) <= MaxNumericLength; }

bool signalComplete(const ConfigInputs& in) {
    return isFilled(in.clockFreq) && isFilled(in.duty) && isFilled(in.rise) && isFilled(in.fall) &&
           isFilled(in.voltage);
}

bool lineComplete(const ConfigInputs& in) {
    if (in.lineMode == 2) return true;
    // All three line texts are required, the third being the length that lineMessage judges.
    return isFilled(in.lineText[0]) && isFilled(in.lineText[1]) && isFilled(in.lineText[2]);
}

bool circuitComplete(const ConfigInputs& in, int which) {
    // which 0 is the driver; any other value is the receiver, which also needs r2.
    if (which == 0) return isFilled(in.driver.r) && isFilled(in.driver.l) && isFilled(in.driver.c);
    const IcInputs& rx = in.receiver;
    return isFilled(rx.r) && isFilled(rx.l) && isFilled(rx.c) && isFilled(rx.r2);
}

bool allNumeric(const ConfigInputs& in) {
    bool ok = true;
    for (const std::string* t : {&in.clockFreq, &in.rise, &in.fall, &in.duty, &in.voltage})
        ok = platform::IsNumeric(*t) && ok;
    for (const std::string* t : {&in.driver.r, &in.driver.l, &in.driver.c})
        if (in.driver.byCircuit) ok = platform::IsNumeric(*t) && ok;
    for (const std::string* t : {&in.receiver.l, &in.receiver.c, &in.receiver.r, &in.receiver.r2})
        if (in.receiver.byCircuit) ok = platform::IsNumeric(*t) && ok;
    if (hasLine(in))
        for (const std::string& t : in.lineText) ok = isLineNumber(t) && ok;
    return ok;
}

// Clock, duty, rise, fall and line length are not in this list, so their length is never checked
// here.
bool allFitTheNetlist(const ConfigInputs& in) {
    // Each text the netlist takes as typed, with whether this circuit writes it.
    const std::pair<const std::string*, bool> verbatim[] = {
        {&in.voltage, true},
        {&in.driver.r, in.driver.byCircuit},
        {&in.receiver.r, in.receiver.byCircuit},
        {&in.receiver.r2, in.receiver.byCircuit},
        {&in.lineText[0], in.lineMode == 1},  // Z0
        {&in.lineText[1], in.lineMode == 1},  // K
    };
    for (const auto& [text, written] : verbatim)
        if (written && !fitsNetlistField(*text)) return false;
    return true;
}

bool allPositive(const ConfigInputs& in) {
    bool ok = true;
    const auto above = [&ok](const std::string& text) { ok = value(text) > 0 && ok; };
    const auto notBelow = [&ok](const std::string& text) { ok = value(text) >= 0 && ok; };
    above(in.clockFreq);
    above(in.duty);
    above(in.voltage);
    // A zero R, L or C is allowed: the record stores it as a tiny value.
    if (in.driver.byCircuit)
        for (const std::string* t : {&in.driver.r, &in.driver.l, &in.driver.c}) notBelow(*t);
    if (in.receiver.byCircuit) {
        for (const std::string* t : {&in.receiver.l, &in.receiver.r, &in.receiver.c}) notBelow(*t);
        above(in.receiver.r2);
    }
    if (hasLine(in))
        for (const std::string& t : in.lineText) ok = lineNumber(t) > 0 && ok;
    return ok;
}

bool noPeriodEnd(const ConfigInputs& in) {
    // The voltage is not tested; the line boxes are, hidden or not.
    for (const std::string* t : {&in.clockFreq, &in.duty, &in.rise, &in.fall})
        if (endsWithPoint(*t)) return false;
    for (const std::string& t : in.lineText)
        if (endsWithPoint(t)) return false;
    return true;
}

int rangeMessage(const ConfigInputs& in) {
    const float v = value(in.voltage);
    // Checked in this order with inclusive bounds: a voltage of 0.5 with a frequency of 200
    // reports only msgVoltageRange, while 7, 100 and 100 pass.
    if (v < 1 || v > 7) return msgVoltageRange;
    const float f = value(in.clockFreq);
    if (f < 1 || f > 100) return msgFrequencyRange;
    const float d = value(in.duty);
    if (d < 0 || d > 100) return msgDutyRange;
    return 0;
}

double microstripImpedance(double w, double h, double k) {
    const double x = h / w;
    // Only the ratio x = h / w enters: with w = h and k 4.4, eeff = 2.7 + 1.7 / sqrt(11) = 3.21, f
    // is about 6, and the result 60 / 1.79 times ln(6 + 2.24) comes to about 70.6 ohm.
    const double eeff = (k + 1) * 0.5 + (k - 1) * 0.5 / std::sqrt(1 + 10 * x);
    const double f = 6 + 0.283 * std::exp(-std::pow(30.7 * x, 0.753));
    return 60 / std::sqrt(eeff) * std::log(f * x + std::sqrt(1 + 4 * x * x));
}

namespace {

// The impedance [ohm] of the typed width and thickness [mm] on the chosen material (k 0 when unknown).
double typedLineImpedance(const ConfigInputs& in) {
    // Millimetres to metres; the scale cancels in h / w.
    const double w = lineNumber(in.lineText[0]) * 1e-3;  // m
    const double h = lineNumber(in.lineText[1]) * 1e-3;  // m
    double k = 0;
    for (const mdlPublic::MaterialRecord& m : mdlPublic::Materials)
        if (m.Name == in.material) {
            k = static_cast<double>(m.K);
            break;
        }
    return microstripImpedance(w, h, k);
}

}  // namespace

// Two decimals, so the example above reads 70.58.
std::string lineImpedanceText(const ConfigInputs& in) { return platform::Format(typedLineImpedance(in), "0.00"); }

// Any lineMode other than 0 passes; only typed geometry is checked for a usable impedance.
bool lineHasImpedance(const ConfigInputs& in) { return in.lineMode != 0 || isLineImpedance(typedLineImpedance(in)); }

int lineMessage(const ConfigInputs& in) {
    if (!hasLine(in)) return 0;
    if (!lineHasImpedance(in)) return msgLineOutside;
    // With Z0 and K typed, each must lie in its own range.
    if (in.lineMode == 1 && (!isLineImpedance(lineNumber(in.lineText[0])) || !isLineDielectric(lineNumber(in.lineText[1]))))
        return msgLineOutside;
    // Only a line that passed the impedance checks gets its length judged.
    return lineLengthMessage(lineNumber(in.lineText[2]));
}

int partSearchMode(int simType, int box) {
    switch (simType) {
    case mdlPublic::CircuitOnePart: return 0;
    // Box 0 searches mode 1 for both bead circuits; box 1 searches mode 3 or 5, and any other box
    // gets -1.
    case mdlPublic::CircuitBeadCapacitor: return box == 0 ? 1 : box == 1 ? 3 : -1;
    case mdlPublic::CircuitBeadFilter: return box == 0 ? 1 : box == 1 ? 5 : -1;
    // Any other circuit type searches nothing.
    default: return -1;
    }
}

std::int16_t findPart(const std::string& text, int simType, int box, int partnumType) {
    const int mode = partSearchMode(simType, box);
    // No search mode means not found, without calling CheckFilPartnum.
    if (mode < 0) return -1;
    const std::int16_t k = mdlPublic::CheckFilPartnum(text, static_cast<std::int16_t>(mode), partnumType);
    // A choke coil belongs to the differential circuit only; no filter circuit can take it.
    if (k >= 0 && mdlPublic::FilterIndex[static_cast<std::size_t>(k)].PartType == 3) return -1;
    return k;
}

}  // namespace config
