#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>
#include <algorithm>

#include "control_bars.h"
#include "doc_template.h"
#include "document_commands.h"
#include "frame.h"
#include "frame_widgets.h"
#include "mdi_frame_state.h"
#include "pixel_art.h"
#include "platform/afx/resources.h"
#include "platform/win/window.h"
#include "view.h"
#include "wait_display.h"
#include "winapp.h"

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() { UnhookWidget(); }

void CFrameWnd::UnhookWidget() {
    if (frameWidget_ != nullptr) frameWidget_->Unhook();
    frameWidget_ = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    resourceId_ = resourceId;
    m_strTitle.LoadString(resourceId);
    if (!Create(nullptr, m_strTitle, style & ~WS_VISIBLE, RECT{0, 0, 0, 0}, parent, 0, context)) return FALSE;
    LoadIcon();
    return TRUE;
}

void CFrameWnd::LoadIcon() {
    const IconResource* icon = AfxFindIcon(resourceId_);
    if (icon == nullptr || Widget() == nullptr) return;
    QIcon qicon;
    AddPixelArt(qicon, QPixmap(QString::fromUtf8(icon->large)));
    AddPixelArt(qicon, QPixmap(QString::fromUtf8(icon->small)));
    Widget()->setWindowIcon(qicon);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    return OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    if (context == nullptr || context->m_pNewDocTemplate == nullptr) return TRUE;
    CCmdTarget* made = context->m_pNewDocTemplate->ViewClass()->CreateObject();
    auto* view = dynamic_cast<CView*>(made);
    if (view == nullptr) {
        delete made;
        return FALSE;
    }
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, AFX_IDW_PANE_FIRST, context)) {
        delete view;
        return FALSE;
    }
    SetActiveView(view);
    return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() { return activeView_ == nullptr ? nullptr : activeView_->GetDocument(); }

BOOL CFrameWnd::OnCommand(UINT id) {
    CCmdUI state;
    state.m_nID = id;
    state.DoUpdate(this, TRUE);
    if (!state.m_bEnabled) return FALSE;
    {
        CommandInProgress running(id);
        OnCmdMsg(id, nullptr);
    }
    // What the command changed shows on the toolbar once the application is idle.
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); main != nullptr && main->State() != nullptr)
        main->State()->RequestIdleUpdate();
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui) {
    if (activeView_ != nullptr) {
        if (activeView_->OnCmdMsg(id, ui)) return TRUE;
        if (AfxDocumentCommand(activeView_->GetDocument(), id, ui)) return TRUE;
    }
    if (OnBarCommand(id, ui)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_pMainWnd == this && app->OnCmdMsg(id, ui);
}

// The show/hide commands of the bars carry the bars' own identifiers.
BOOL CFrameWnd::OnBarCommand(UINT id, CCmdUI* ui) {
    if (id != ID_VIEW_TOOLBAR && id != ID_VIEW_STATUS_BAR) return FALSE;
    CControlBar* bar = GetControlBar(id);
    if (bar == nullptr) return FALSE;
    if (ui != nullptr) {
        ui->Enable(TRUE);
        ui->SetCheck(bar->IsVisible() ? 1 : 0);
    } else {
        ShowControlBar(bar, !bar->IsVisible());
    }
    return TRUE;
}

namespace {

Qt::ToolBarAreas AreasOf(DWORD style) {
    Qt::ToolBarAreas areas;
    if (style & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
    if (style & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
    if (style & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
    if (style & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
    return areas;
}

}  // namespace

void CFrameWnd::DockControlBar(CControlBar* bar) {
    auto* window = qobject_cast<QMainWindow*>(Widget());
    auto* toolBar = bar == nullptr ? nullptr : qobject_cast<QToolBar*>(bar->Widget());
    if (window == nullptr || toolBar == nullptr) return;
    Qt::ToolBarAreas areas = AreasOf(bar->GetDockingStyle() & dockStyle_);
    toolBar->setAllowedAreas(areas);
    toolBar->setMovable(areas != Qt::ToolBarAreas());
    toolBar->setFloatable(areas != Qt::ToolBarAreas());
    for (Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::LeftToolBarArea, Qt::BottomToolBarArea, Qt::RightToolBarArea})
        if (areas & area) {
            window->addToolBar(area, toolBar);
            return;
        }
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : bars_)
        if (bar->GetDlgCtrlID() == id) return bar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show) {
    if (bar != nullptr && bar->Widget() != nullptr) bar->Widget()->setVisible(show != FALSE);
}

void CFrameWnd::AddControlBar(CControlBar* bar) { bars_.push_back(bar); }
void CFrameWnd::RemoveControlBar(CControlBar* bar) { std::erase(bars_, bar); }

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnUpdateFrameTitle() { SetWindowText(m_strTitle); }

void CFrameWnd::DragAcceptFiles(BOOL accept) {
    if (Widget() != nullptr) Widget()->setAcceptDrops(accept);
}

void CFrameWnd::OnDropFiles(const std::vector<std::string>& files) {
    if (Widget() != nullptr) {
        Widget()->raise();
        Widget()->activateWindow();
    }
    for (const std::string& file : files)
        if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(file.c_str());
}

void CFrameWnd::ActivateFrame(int show) { ShowWindow(show == -1 ? SW_SHOW : show); }

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible) {
    if (activeView_ != nullptr) activeView_->OnInitialUpdate();
    OnUpdateFrameTitle();
    if (makeVisible) ActivateFrame();
}

void CFrameWnd::OnDestroy() {
    UnhookWidget();
    activeView_ = nullptr;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) app->MainWindowGone();
}

void CFrameWnd::PostNcDestroy() { delete this; }
