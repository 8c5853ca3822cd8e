#include "frame_widgets.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMdiArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include "control_bars.h"
#include "frame.h"
#include "platform/win/qt/local_files.h"

FrameWidget::~FrameWidget() {
    if (frame_ != nullptr) frame_->frameWidget_ = nullptr;
}

void FrameWidget::CloseAsked() {
    if (frame_ != nullptr) frame_->OnClose();
}

MainFrameWidget::MainFrameWidget(CFrameWnd& frame) : FrameWidget(frame), area_(new QMdiArea(this)) {
    setCentralWidget(area_);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void MainFrameWidget::SetFrameTitle(const QString& title) {
    title_ = title;
    setWindowTitle(title);
}

void MainFrameWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange && !title_.isNull() && windowTitle() != title_) setWindowTitle(title_);
    QMainWindow::changeEvent(event);
}

bool MainFrameWidget::event(QEvent* event) {
    if (event->type() != QEvent::StatusTip) return QMainWindow::event(event);
    ShowStatusPrompt(findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly), static_cast<QStatusTipEvent*>(event)->tip());
    return true;
}

void MainFrameWidget::dragEnterEvent(QDragEnterEvent* event) {
    dragged_ = event->mimeData() == nullptr ? std::vector<std::string>() : LocalFiles(*event->mimeData());
    if (!dragged_.empty()) event->acceptProposedAction();
}

// Moves come only after an accepted enter.
void MainFrameWidget::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void MainFrameWidget::dropEvent(QDropEvent* event) {
    std::vector<std::string> files = std::move(dragged_);
    dragged_.clear();
    if (files.empty()) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, files = std::move(files)] {
        if (Frame() != nullptr) Frame()->OnDropFiles(files);
    });
}

// The frame destroys the window itself when it agrees to close.
void MainFrameWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    CloseAsked();
}

// A document window's own close button or menu: the frame's closing may delete this widget's
// parts, so it runs once the event is over.
void ChildFrameWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    QTimer::singleShot(0, this, [this] { CloseAsked(); });
}
