// The editor in the test's own process on the real display, its main window made active by the
// window manager, so that keys typed through the server reach it.
#pragma once

#include "app_fixture.h"
#include "desktop.h"

namespace desktop {

class DesktopApp : public apptest::AppTest {
protected:
    bool StartShown(std::vector<std::string> args = {}) {
        return Start(std::move(args)) && WaitUntil([this] { return MainWidget()->isVisible(); }) && Activate(MainWidget());
    }
    QString ActiveTitle() const {
        CDocument* document = Main()->GetActiveDocument();
        return document == nullptr ? QString() : QString::fromStdString(document->GetTitle().str());
    }
};

}  // namespace desktop
