#include "printer.h"

#include <QCoreApplication>
#include <QPrinter>

namespace {

QPrinter*& ThePrinter() {
    static QPrinter* printer = nullptr;
    return printer;
}

}  // namespace

// One image pixel per printer dot: the printer works at its own resolution.
QPrinter& AfxPrinter() {
    if (ThePrinter() == nullptr) {
        ThePrinter() = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] {
            delete ThePrinter();
            ThePrinter() = nullptr;
        });
    }
    return *ThePrinter();
}
