#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

#include "doc_template.h"
#include "document_commands.h"
#include "frame.h"
#include "frame_widgets.h"
#include "mdi_frame_state.h"
#include "mdi_layout.h"
#include "view.h"

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() {
    if (document_ != nullptr) document_->RemoveWatcher(this);
}

// Fails when the main frame has no menu for the set, or when the window or its view cannot be made.
BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    mdiFrame_ = dynamic_cast<CMDIFrameWnd*>(parent);
    if (mdiFrame_ == nullptr || mdiFrame_->State() == nullptr || !mdiFrame_->State()->LoadMenu(resourceId))
        return FALSE;
    document_ = context == nullptr ? nullptr : context->m_pCurrentDoc;
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context)) {
        document_ = nullptr;
        return FALSE;
    }
    if (document_ != nullptr) document_->AddWatcher(this);
    mdiFrame_->ChildCreated(this);
    for (CMDIChildWnd* sibling : Siblings()) sibling->OnUpdateFrameTitle();
    return TRUE;
}

QWidget* CMDIChildWnd::MakeWidget(const CREATESTRUCT&, QWidget*) {
    QMdiArea* area = mdiFrame_->MDIClient();
    if (area == nullptr) return nullptr;
    auto* window = new ChildFrameWidget(*this);
    // The window menu's own shortcuts (Ctrl+W closes) are no keys of this program: its keys are
    // the accelerator tables and the document-window keys of the frame.
    if (QMenu* menu = window->systemMenu())
        for (QAction* action : menu->actions()) action->setShortcuts({});
    HookWidget(window);
    area->addSubWindow(window);
    mdiFrame_->State()->WatchChild(*window);
    return window;
}

BOOL CMDIChildWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) {
    if (!CFrameWnd::OnCreateClient(cs, context)) return FALSE;
    auto* window = dynamic_cast<ChildFrameWidget*>(HookedWidget());
    if (window != nullptr && GetActiveView() != nullptr) {
        window->setWidget(GetActiveView()->Widget());
        GetActiveView()->Widget()->setFocus();
        // Two thirds of the area, wholly inside it at the next position of the cascade.
        QMdiArea* area = mdiFrame_->MDIClient();
        const QSize room = MdiRoom(*area);
        const QSize size = room * 2 / 3;
        window->setGeometry(QRect(CascadePosition(int(area->subWindowList().size()) - 1, size, room, CascadeStep(*area)), size));
    }
    return TRUE;
}

void CMDIChildWnd::MDIActivate() { mdiFrame_->MDIActivate(this); }

void CMDIChildWnd::ActivateFrame(int) {
    if (Widget() == nullptr) return;
    Widget()->show();
    MDIActivate();
}

std::vector<CMDIChildWnd*> CMDIChildWnd::Siblings() const {
    std::vector<CMDIChildWnd*> siblings;
    if (mdiFrame_ == nullptr) return siblings;
    for (CMDIChildWnd* child : mdiFrame_->ChildFrames())
        if (child->document_ == document_) siblings.push_back(child);
    return siblings;
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    if (document_ == nullptr) return;
    std::string title = document_->GetTitle().str();
    std::vector<CMDIChildWnd*> siblings = Siblings();
    if (siblings.size() > 1)
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i] == this) title.append(1, ':').append(std::to_string(i + 1));
    if (document_->IsModified()) title += '*';
    UpdateFrameTitleForDocument(title.c_str());
}

void CMDIChildWnd::UpdateFrameTitleForDocument(LPCSTR name) {
    SetWindowText(name);
    if (mdiFrame_ != nullptr) mdiFrame_->OnUpdateFrameTitle();
}

void CMDIChildWnd::DocumentTitleChanged(CDocument&) { OnUpdateFrameTitle(); }

void CMDIChildWnd::OnClose() {
    CDocTemplate* docTemplate = AfxTemplateOf(document_);
    if (docTemplate != nullptr && Siblings().size() == 1) {
        if (AfxSaveModified(*document_)) docTemplate->CloseDocument(document_);
    } else {
        DestroyWindow();
    }
}

void CMDIChildWnd::OnDestroy() {
    // The area forgets the window at once, though its widget goes only later.
    bool maximized = false;
    if (auto* window = dynamic_cast<ChildFrameWidget*>(HookedWidget()); window != nullptr && window->mdiArea() != nullptr) {
        maximized = window->isMaximized();
        window->mdiArea()->removeSubWindow(window);
    }
    CFrameWnd::OnDestroy();
    CDocument* document = document_;
    if (document != nullptr) document->RemoveWatcher(this);
    document_ = nullptr;
    if (mdiFrame_ == nullptr) return;
    mdiFrame_->ChildGone(this, maximized);
    for (CMDIChildWnd* child : mdiFrame_->ChildFrames())
        if (child->document_ == document) child->OnUpdateFrameTitle();
    if (CDocTemplate* docTemplate = AfxTemplateOf(document)) docTemplate->FrameGone(document);
}
