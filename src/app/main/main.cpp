// The editor's entry: the one application object and the framework's main routine.
#include "app/orvan_app.h"

COrvanApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
