#include "support/scroll_bar_input.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace testgui {
namespace {

void Send(QScrollBar* bar, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(bar->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &event);
}

}  // namespace

QRect PartRect(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

void ClickPart(QScrollBar* bar, QStyle::SubControl part) {
    QPoint at = PartRect(bar, part).center();
    Press(bar, at);
    Release(bar, at);
}

void Press(QScrollBar* bar, QPoint at) { Send(bar, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
void Drag(QScrollBar* bar, QPoint to) { Send(bar, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); }
void Release(QScrollBar* bar, QPoint at) { Send(bar, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

}  // namespace testgui
