// The main-window piece of the station fixture, apart so that only the tests that start a main
// window link the windows of the program.
#include "StationFixture.h"

#include "gui/shell/Planning.h"

#include <QTest>

namespace qdltest {

qdl::Planning &StationFixture::startMainWindow() {
    auto window = std::make_unique<qdl::Planning>(g);
    qdl::Planning &w = *window;
    window_ = std::move(window);
    endWindow_ = [&w] {
        if (!w.isUnloaded())
            w.M_Exit_Click();
    };
    if (!w.Form_Load())
        QTest::qFail("the main window did not load", __FILE__, __LINE__);
    else
        w.Today_GotFocus();
    return w;
}

qdl::Planning &StationFixture::window() const {
    return static_cast<qdl::Planning &>(*window_);
}

ExamplePlanStation::ExamplePlanStation(const std::function<void(StationFixture &)> &beforeStart)
    : installed(QStringLiteral(QDL_BINARY_DIR)) {
    if (beforeStart)
        beforeStart(*this);
    main = &startMainWindow();
    main->M_Example_Click();
    main->show();
}

ExamplePlanStation::~ExamplePlanStation() {
    main->Close_DB();
}

} // namespace qdltest
