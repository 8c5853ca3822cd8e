#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "doc_template.h"
#include "document_commands.h"
#include "frame.h"
#include "frame_widgets.h"
#include "mdi_frame_state.h"
#include "mdi_layout.h"
#include "platform/afx/framework_ids.h"
#include "platform/afx/resources.h"
#include "winapp.h"

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

QWidget* CMDIFrameWnd::MakeWidget(const CREATESTRUCT&, QWidget* parent) {
    auto* widget = new MainFrameWidget(*this);
    if (parent != nullptr) widget->setParent(parent, widget->windowFlags());
    HookWidget(widget);
    if (QScreen* screen = QGuiApplication::primaryScreen()) widget->resize(screen->availableGeometry().size() * 3 / 4);
    state_ = std::make_unique<MDIFrameState>(*this, *widget);
    return widget;
}

// Fails when the set has no menu or when the window's creation fails.
BOOL CMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    if (AfxFindMenu(resourceId) == nullptr) return FALSE;
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context)) {
        state_.reset();
        return FALSE;
    }
    state_->ActiveChildChanged();
    return TRUE;
}

QMdiArea* CMDIFrameWnd::MDIClient() const {
    auto* widget = dynamic_cast<MainFrameWidget*>(HookedWidget());
    return widget == nullptr ? nullptr : widget->Area();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui) {
    static const CommandEntry<CMDIFrameWnd> kCommands[] = {
        {ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew, &CMDIFrameWnd::OnUpdateWindowCommand},
        {ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade, &CMDIFrameWnd::OnUpdateWindowCommand},
        {ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTileHorz, &CMDIFrameWnd::OnUpdateWindowCommand},
        {ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange, &CMDIFrameWnd::OnUpdateWindowCommand},
    };
    if (CMDIChildWnd* child = MDIGetActive(); child != nullptr && child->OnCmdMsg(id, ui)) return TRUE;
    return DispatchCommand(this, kCommands, id, ui) || CFrameWnd::OnCmdMsg(id, ui);
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* child = MDIGetActive();
    return child == nullptr ? nullptr : child->GetActiveDocument();
}

// A maximised document window gives its own caption in brackets, as the platform writes it.
void CMDIFrameWnd::OnUpdateFrameTitle() {
    auto* widget = dynamic_cast<MainFrameWidget*>(HookedWidget());
    if (widget == nullptr) return;
    CMDIChildWnd* child = MDIGetActive();
    CDocument* document = GetActiveDocument();
    std::string title = m_strTitle.str();
    if (child != nullptr && child->Widget() != nullptr && child->Widget()->isMaximized())
        title += " - [" + child->GetWindowText().str() + "]";
    else if (document != nullptr)
        title += " - " + document->GetTitle().str() + (document->IsModified() ? "*" : "");
    widget->SetFrameTitle(QString::fromStdString(title));
}

// Each changed document is asked about in turn, its window brought to the front; a Cancel keeps
// every document open.
void CMDIFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr)
        for (const auto& docTemplate : app->DocTemplates())
            for (CDocument* document : docTemplate->Documents()) {
                if (!document->IsModified()) continue;
                for (CMDIChildWnd* child : children_)
                    if (child->GetActiveDocument() == document) {
                        child->MDIActivate();
                        break;
                    }
                if (!AfxSaveModified(*document)) return;
            }
    if (app != nullptr)
        for (const auto& docTemplate : app->DocTemplates())
            while (!docTemplate->Documents().empty()) docTemplate->CloseDocument(docTemplate->Documents().front());
    DestroyWindow();
}

void CMDIFrameWnd::OnDestroy() {
    CFrameWnd::OnDestroy();
    state_.reset();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    QMdiArea* area = MDIClient();
    QMdiSubWindow* current = area == nullptr ? nullptr : area->currentSubWindow();
    if (current == nullptr) return nullptr;
    for (CMDIChildWnd* child : children_)
        if (child->Widget() == current) return child;
    return nullptr;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
    QMdiArea* area = MDIClient();
    auto* window = child == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(child->Widget());
    if (area == nullptr || window == nullptr) return;
    if (window->isMinimized()) window->showNormal();
    area->setActiveSubWindow(window);
    if (state_ != nullptr) state_->ActiveChildChanged();
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::ChildFrames() const { return children_; }

void CMDIFrameWnd::ChildCreated(CMDIChildWnd* child) { children_.push_back(child); }

void CMDIFrameWnd::ChildGone(CMDIChildWnd* child, bool wasMaximized) {
    std::erase(children_, child);
    QMdiArea* area = MDIClient();
    // The most recently active of the windows left takes over.
    if (area != nullptr && area->activeSubWindow() == nullptr) {
        QList<QMdiSubWindow*> left = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!left.isEmpty()) area->setActiveSubWindow(left.last());
    }
    if (area != nullptr && wasMaximized && area->activeSubWindow() != nullptr) area->activeSubWindow()->showMaximized();
    if (state_ != nullptr) state_->ActiveChildChanged();
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* child = MDIGetActive();
    CDocument* document = child == nullptr ? nullptr : child->GetActiveDocument();
    CDocTemplate* docTemplate = AfxTemplateOf(document);
    if (docTemplate == nullptr) return;
    CFrameWnd* frame = docTemplate->CreateNewFrame(document, child);
    if (frame == nullptr) {
        AfxMessageBox("新しいｳｨﾝﾄﾞｳを作成できませんでした。", MB_ICONEXCLAMATION);
        return;
    }
    docTemplate->InitialUpdateFrame(frame, document);
}

// Every window the same useful size, each a step below and to the right of the one beneath it,
// the active one on top; more windows than the room has steps for start again at the top left.
void CMDIFrameWnd::OnWindowCascade() {
    QMdiArea* area = MDIClient();
    if (area == nullptr) return;
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::StackingOrder))
        if (!window->isMinimized() && !window->isHidden()) windows.append(window);
    if (windows.isEmpty()) return;
    const QSize room = MdiRoom(*area);
    const int step = CascadeStep(*area);
    const int shift = step * int(windows.size() - 1);
    const QSize size(std::max(room.width() - shift, room.width() * 2 / 3), std::max(room.height() - shift, room.height() * 2 / 3));
    for (int i = 0; i < int(windows.size()); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(QRect(CascadePosition(i, size, room, step), size));
        windows[i]->raise();
    }
}

// Windows one above the other across the whole width; more than three share rows and columns.
void CMDIFrameWnd::OnWindowTileHorz() {
    QMdiArea* area = MDIClient();
    if (area == nullptr) return;
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList())
        if (!window->isMinimized() && window->isVisible()) windows.append(window);
    if (windows.isEmpty()) return;
    const int count = int(windows.size());
    const int columns = count <= 3 ? 1 : int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + columns - 1) / columns;
    const QRect space(QPoint(0, 0), MdiRoom(*area));
    for (int i = 0; i < count; ++i) {
        int row = i / columns, column = i % columns;
        // The last row may have fewer windows, which then share its width.
        int inRow = row == rows - 1 ? count - row * columns : columns;
        int width = space.width() / inRow, height = space.height() / rows;
        windows[i]->showNormal();
        windows[i]->setGeometry(column * width, row * height, width, height);
    }
}

// Minimised windows in rows along the bottom edge, left to right.
void CMDIFrameWnd::OnWindowArrange() {
    QMdiArea* area = MDIClient();
    if (area == nullptr) return;
    const QRect space = area->viewport()->rect();
    int x = 0, row = 0;
    for (QMdiSubWindow* window : area->subWindowList()) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > space.width()) {
            x = 0;
            ++row;
        }
        window->move(x, space.height() - (row + 1) * size.height());
        x += size.width();
    }
}
