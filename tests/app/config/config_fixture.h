/*
 * Sets up each filter-circuit form test in a temporary program folder. SetUp writes the small part
 * catalogue and IC table there, loads both along with the materials list, registers the form
 * loader and creates the main window. open() then shows the form for a circuit type and keeps it
 * in form_, which every control helper searches by name and index. completeForm() fills both ICs
 * and the parts so that CheckConfig accepts the form. TearDown undoes the registrations and any
 * simulation runner a test installed.
 */
#pragma once
// Shared set-up of the filter-circuit form's tests: a small catalogue and IC table, a fresh settings
// store, the main window, and the form opened the way the shell opens it.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "app/config/frmConfig.h"
#include "app/shared/form_registry.h"
#include "app/shell/frmMain.h"
#include "app/shared/mdlPublic.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "support/testing.h"

namespace configtest {

namespace t = platform::testing;
using apptest::grab;
using apptest::messages;
using apptest::pickText;
using apptest::text;
using apptest::typeEnter;

// Beads carry a note; a capacitor-type filter, another filter, a capacitor and a choke coil.
inline const char* kParts =
    "1,0,\"Chip Ferrite Bead (KSV series)\",\"S\",\"T\",\"100MHz\",\"KSV1\",\"OLDKSV1\"\r\n"
    "2,1,\"Chip TESSOR (QTA :Capacitor type)\",\"S\",\"T\",\"\",\"QTA2\",\"OLDQTA2\"\r\n"
    "3,2,\"Chip Capacitor (JX series)\",\"S\",\"T\",\"\",\"JX3\",\"OLDJX3\"\r\n"
    "4,3,\"Chip Common Mode Choke Coil\",\"S\",\"T\",\"90ohm\",\"WQ4\",\"YZ4\"\r\n"
    "5,1,\"Chip TESSOR (QTB :Other type)\",\"S\",\"T\",\"\",\"QTB5\",\"OLDQTB5\"\r\n"
    "6,0,\"Chip Ferrite Bead (KSV series)\",\"S\",\"T\",\"600MHz\",\"KSV6\",\"OLDKSV6\"\r\n";

// Drivers CMOS, TTL, CMOS, then the receivers.
inline const char* kIcs =
    "0,\"CMOS\",\"74HC04\",5\r\n"
    "0,\"TTL\",\"74LS04\",5\r\n"
    "0,\"CMOS\",\"74AC04\",3.3\r\n"
    "1,\"CMOS\",\"74HC04\",5\r\n"
    "1,\"TTL\",\"74LS04\",4.5\r\n"
    "1,\"TTL\",\"74S04\",5\r\n";

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A test cannot run without its folder, so the ASSERT ends SetUp here if the temporary
        // directory could not be made.
        ASSERT_TRUE(folder_.isValid());
        // The program folder comes first, so that write() and both loaders resolve the same
        // dataPath names.
        apptest::useProgramFolder(folder_.path());
        write("filtere.idx", kParts);
        write("ic.idx", kIcs);
        apptest::resetShared();
        mdlPublic::loadFilterIndex(mdlPublic::dataPath("filtere.idx"));
        mdlPublic::loadIcIndex(mdlPublic::dataPath("ic.idx"));
        mdlPublic::fillMaterials();
        // The name "frmConfig" is bound to a loader that returns the form's default instance.
        app::registerFormLoader("frmConfig", []() -> platform::Form& { return platform::defaultForm<frmConfig>(); });
        t::setModalDriver({});
        frmMain::instance();
        t::clearMessageBoxes();
    }
    // Record tests install a simulation runner, so it is cleared here with the modal driver, the
    // forms and the loader, leaving the next test without them.
    void TearDown() override {
        frmConfig::setSimulationRunner({});
        t::setModalDriver({});
        t::discardAllForms();
        app::unregisterFormLoader("frmConfig");
        apptest::resetShared();
    }

    void write(const std::string& name, const std::string& text) const { apptest::writeFile(mdlPublic::dataPath(name), text); }

    static void setSetting(const std::string& key, const std::string& value) {
        platform::SaveSetting("vandore", "Settings", key, value);
    }

    // Opens the form for a new simulation of the circuit type, as File > New Simulation does.
    frmConfig& open(int simType, bool review = false) {
        setSetting("SimType", std::to_string(simType));
        // A new simulation takes SimCount as its number. A review keeps the CurrentSim its caller
        // set, as Record::review sets it before calling open.
        if (!review) mdlPublic::CurrentSim = mdlPublic::SimCount;
        mdlPublic::ShowConfigForm(simType, review);
        form_ = platform::loadedForm<frmConfig>();
        EXPECT_NE(form_, nullptr);
        return *form_;
    }

    template <class C>
    C& ctl(const std::string& name, int index = -1) const {
        // Index -1 selects a control that is not in an array. An unknown name or a control of
        // another type both end in the same runtime_error, which names the control and its index.
        auto* c = dynamic_cast<C*>(t::controlByName(*form_, name, index));
        if (!c) throw std::runtime_error("no control " + name + "(" + std::to_string(index) + ")");
        return *c;
    }
    platform::TextBox& box(const std::string& name, int index = -1) const { return ctl<platform::TextBox>(name, index); }
    platform::ComboBox& combo(const std::string& name, int index = -1) const { return ctl<platform::ComboBox>(name, index); }
    platform::OptionButton& option(const std::string& name, int index) const { return ctl<platform::OptionButton>(name, index); }
    platform::CheckBox& check(int index) const { return ctl<platform::CheckBox>("chkMeasure", index); }
    platform::Label& label(const std::string& name, int index = -1) const { return ctl<platform::Label>(name, index); }
    // Returns the key of the image shown, which the tests compare with keys such as "icr" or
    // "ksvb".
    std::string picture(int index) const { return ctl<platform::Image>("imgCircuit", index).PictureKey(); }
    platform::MenuItem& menu(const std::string& name) const { return *apptest::menuByName(*form_, name); }

    // Both ICs from the list, and the part(s) confirmed: a form that CheckConfig accepts.
    void completeForm(int simType) const {
        // For each side, driver 0 and receiver 1, this selects the list option, then the family
        // and then the IC.
        for (int i = 0; i < 2; ++i) {
            t::click(option("optSelectIc", i));
            pickText(combo("cboSelectIcPrimary", i), "CMOS");
            pickText(combo("cboSelectIc", i), "74HC04");
        }
        // The part is typed in lower case and confirmed with Enter; the form rewrites it as "KSV1
        // (100MHz)". Type 1 adds capacitor JX3 as a second part and type 2 adds QTA2.
        typeEnter(box("txtFilter", 0), "ksv1");
        if (simType == 1) typeEnter(box("txtFilter", 1), "JX3");
        if (simType == 2) typeEnter(box("txtFilter", 1), "QTA2");
        // Clears the boxes shown while filling the form, so a test counts only its own messages.
        t::clearMessageBoxes();
    }


    frmConfig* form_ = nullptr;

private:
    QTemporaryDir folder_;
};

}  // namespace configtest
