/*
 * Keeps two name-keyed registries: one of form loaders and one of window openers. Each loader
 * returns a form's default instance and may also build new ones. defaultFormByName, buildForm and
 * openNewWindow look names up in these tables. registerProgramForms fills the loader table at
 * start, next to the registrations of the filter run, the differential run and the result windows.
 */
#include "app/shared/form_registry.h"
#include "app/shell/program_forms.h"

#include <map>
#include <utility>

#include "app/charts/result_window.h"
#include "app/config/filter_run.h"
#include "app/config/frmConfig.h"
#include "app/config/frmSelectFil.h"
#include "app/diffconfig/diff_run.h"
#include "app/diffconfig/frmConfig2.h"
#include "app/print/frmConfigPrint.h"
#include "app/print/frmConfigRange.h"
#include "app/print/frmConfigRange2.h"
#include "app/print/frmPrinting.h"
#include "platform/errors.h"
#include "platform/form.h"

namespace app {
namespace {

// load gives the form's default instance. build, which may be empty, makes a new instance.
struct Entry {
    FormLoader load;
    FormBuilder build;
};

// A function-local static is constructed on its first call, so registering works whatever the
// order of static initialisation across files.
std::map<std::string, Entry>& loaders() {
    static std::map<std::string, Entry> table;
    return table;
}

std::map<std::string, WindowOpener>& openers() {
    static std::map<std::string, WindowOpener> table;
    return table;
}

// Builds an F and hands it back as std::unique_ptr<platform::Form>, one builder per form class.
template <class F>
FormBuilder builder() {
    return [] { return std::unique_ptr<platform::Form>(std::make_unique<F>()); };
}

}  // namespace

// Registering a name again replaces its earlier loader and builder together.
void registerFormLoader(const std::string& name, FormLoader loader, FormBuilder builder) {
    loaders()[name] = {std::move(loader), std::move(builder)};
}

void unregisterFormLoader(const std::string& name) { loaders().erase(name); }

void registerWindowOpener(const std::string& name, WindowOpener opener) { openers()[name] = std::move(opener); }

platform::Form& defaultFormByName(const std::string& name) {
    const auto it = loaders().find(name);
    // An unknown name stops the program here, while buildForm and openNewWindow give nullptr
    // instead.
    if (it == loaders().end()) platform::stopProgram("defaultFormByName: " + name);
    return it->second.load();
}

std::unique_ptr<platform::Form> buildForm(const std::string& name) {
    const auto it = loaders().find(name);
    // A form registered without a builder, such as frmSelectFil below, gives nullptr just as an
    // unknown name does.
    if (it == loaders().end() || !it->second.build) return nullptr;
    return it->second.build();
}

platform::Form* openNewWindow(const std::string& name) {
    const auto it = openers().find(name);
    if (it == openers().end()) return nullptr;
    return &it->second();
}

void registerProgramForms() {
    // One registerFormLoader call per form opened by name, added as each form is built.
    // The configuration forms are measured too: the main window opens large enough for them.
    registerFormLoader("frmConfig", []() -> platform::Form& { return platform::defaultForm<frmConfig>(); },
                       builder<frmConfig>());
    registerFilterRun();
    registerFormLoader("frmConfig2", []() -> platform::Form& { return platform::defaultForm<frmConfig2>(); },
                       builder<frmConfig2>());
    registerDiffRun();
    // These forms get no builder, so by name only their default instance can be reached.
    registerFormLoader("frmSelectFil", []() -> platform::Form& { return platform::defaultForm<frmSelectFil>(); });
    registerFormLoader("frmConfigRange", []() -> platform::Form& { return platform::defaultForm<frmConfigRange>(); });
    registerFormLoader("frmConfigRange2", []() -> platform::Form& { return platform::defaultForm<frmConfigRange2>(); });
    registerFormLoader("frmConfigPrint", []() -> platform::Form& { return platform::defaultForm<frmConfigPrint>(); });
    registerFormLoader("frmPrinting", []() -> platform::Form& { return platform::defaultForm<frmPrinting>(); });
    registerResultWindows();
}

}  // namespace app
