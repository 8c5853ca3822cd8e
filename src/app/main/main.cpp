// The editor's entry: its resources handed to the framework, the one application object, and
// the framework's main routine.
#include "app/orvan_app.h"
#include "platform/afx/posix_io.h"
#include "resources/resource_set.h"

int main(int argc, char** argv) {
    OpenStandardDescriptors();
    AfxSetResourceSet(OrvanResources());
    COrvanApp app;
    return AfxWinMain(argc, argv);
}
