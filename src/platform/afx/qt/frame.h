// Frame windows: the main frame of a multiple-document application with its client area of
// document windows, and the child frame around each document window.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/document.h"
#include "wnd.h"

class CControlBar;
class CMDIChildWnd;
class FrameWidget;
class MDIFrameState;
class QMdiArea;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window from resource set `resourceId`: its title string, icon, menu and keys.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // Makes the client area: the view of the creation context, if there is one.
    int OnCreate(LPCREATESTRUCT cs) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);

    CView* GetActiveView() const { return activeView_; }
    void SetActiveView(CView* view) { activeView_ = view; }
    virtual CDocument* GetActiveDocument();
    UINT GetResourceID() const { return resourceId_; }

    // A command from a menu, a key or a button: asks its update handlers first and carries it
    // out only when enabled. Returns whether it was carried out.
    BOOL OnCommand(UINT id);
    // The active view (and through it its document), the framework's document commands, then
    // the frame itself; the main window ends with the application.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Sides of the frame that take docking bars (CBRS_ALIGN_*).
    void EnableDocking(DWORD dockStyle) { dockStyle_ = dockStyle; }
    // Docks `bar` at the first side that both it and the frame allow, the top first.
    void DockControlBar(CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    void ShowControlBar(CControlBar* bar, BOOL show);
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);

    // The user closes the window.
    virtual void OnClose();
    virtual void OnUpdateFrameTitle();
    virtual void ActivateFrame(int show = -1);
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);

    void OnDestroy() override;
    // A frame belongs to its window: it is deleted when the window goes.
    void PostNcDestroy() override;

    // The title of the frame's resource set.
    CString m_strTitle;

protected:
    // Hooks up the widget made for this frame; whichever of the two goes first unhooks the other.
    void HookWidget(FrameWidget* widget) { frameWidget_ = widget; }
    FrameWidget* HookedWidget() const { return frameWidget_; }
    void SetResourceID(UINT id) { resourceId_ = id; }
    // The icon of the frame's resource set, if it has one.
    void LoadIcon();

private:
    friend class FrameWidget;
    BOOL OnBarCommand(UINT id, CCmdUI* ui);
    void UnhookWidget();

    CView* activeView_ = nullptr;
    UINT resourceId_ = 0;
    DWORD dockStyle_ = 0;
    std::vector<CControlBar*> bars_;
    FrameWidget* frameWidget_ = nullptr;
};

class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // The active document window first, then the frame itself, then the application.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    CDocument* GetActiveDocument() override;
    // The application's title, followed by the active document's while FWS_ADDTOTITLE is set.
    void OnUpdateFrameTitle() override;
    // Closes every document, then the window.
    void OnClose() override;
    void OnDestroy() override;

    // The active document window, or null.
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* child);
    std::vector<CMDIChildWnd*> ChildFrames() const;

    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTileHorz();
    void OnWindowArrange();
    void OnUpdateWindowCommand(CCmdUI* ui);

    // For the Qt part of the platform.
    QMdiArea* MDIClient() const;
    MDIFrameState* State() const { return state_.get(); }
    void ChildCreated(CMDIChildWnd* child);
    // The window that takes over from a maximised one is maximised in its turn.
    void ChildGone(CMDIChildWnd* child, bool wasMaximized);

protected:
    QWidget* MakeWidget(const CREATESTRUCT& cs, QWidget* parent) override;

private:
    std::unique_ptr<MDIFrameState> state_;
    std::vector<CMDIChildWnd*> children_;
};

class CMDIChildWnd : public CFrameWnd, public DocumentWatcher {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // `parent` is the main frame, in whose client area the window is made.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const { return mdiFrame_; }
    CDocument* GetActiveDocument() override { return document_; }
    void MDIActivate();
    void ActivateFrame(int show = -1) override;
    // The document's title, numbered ":1", ":2", ... while the document has several windows.
    void OnUpdateFrameTitle() override;
    // Shows `name`, the document's title as numbered, as the window's title.
    virtual void UpdateFrameTitleForDocument(LPCSTR name);
    void DocumentTitleChanged(CDocument& document) override;
    // Closing the last window of a document closes the document.
    void OnClose() override;
    void OnDestroy() override;

protected:
    QWidget* MakeWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    // The view becomes the document window's content.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;

private:
    // The frames that show this frame's document, this one among them, in the order made.
    std::vector<CMDIChildWnd*> Siblings() const;

    CMDIFrameWnd* mdiFrame_ = nullptr;
    CDocument* document_ = nullptr;
};
