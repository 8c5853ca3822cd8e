// The widgets of frames: the main window with its area of document windows, and the document
// windows in it. Closing either asks its frame, which decides what goes.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>

#include <string>
#include <vector>

class CFrameWnd;
class QMdiArea;

// The widget's side of the link with its frame: whichever goes first unhooks the other.
class FrameWidget {
public:
    explicit FrameWidget(CFrameWnd& frame) : frame_(&frame) {}
    virtual ~FrameWidget();
    FrameWidget(const FrameWidget&) = delete;
    FrameWidget& operator=(const FrameWidget&) = delete;

    CFrameWnd* Frame() const { return frame_; }
    void Unhook() { frame_ = nullptr; }

protected:
    // Hands the close to the frame, while there is one.
    void CloseAsked();

private:
    CFrameWnd* frame_;
};

class MainFrameWidget final : public QMainWindow, public FrameWidget {
public:
    explicit MainFrameWidget(CFrameWnd& frame);
    QMdiArea* Area() const { return area_; }
    // The title is the frame's alone: the toolkit's own addition for a maximised document
    // window (" - [name]") is taken back.
    void SetFrameTitle(const QString& title);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Prompts go to the status bar's message pane, in place of the toolkit's passing messages.
    bool event(QEvent* event) override;
    // Data that names local files is taken; the frame opens them once the drop is over, so that
    // the program that dragged them is not kept waiting by a load or its message. The files are
    // read once, as the drag enters: they stay the same while it goes on, and a source asked
    // again at the drop may answer nothing (the toolkit's own does, on X11).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QMdiArea* area_;
    QString title_;
    std::vector<std::string> dragged_;
};

class ChildFrameWidget final : public QMdiSubWindow, public FrameWidget {
public:
    explicit ChildFrameWidget(CFrameWnd& frame) : FrameWidget(frame) {}

protected:
    void closeEvent(QCloseEvent* event) override;
};
