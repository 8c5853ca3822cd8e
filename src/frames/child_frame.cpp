#include "child_frame.h"

#include <string>

#include "document/command_result.h"
#include "document/geometry_args.h"
#include "document/image_commands.h"
#include "document/orvan_doc.h"
#include "platform/afx/qt/resize_dialog.h"
#include "resources/resource_ids.h"
#include "view/orvan_view.h"

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIChildWnd::PreCreateWindow(cs); }

void CChildFrame::UpdateFrameTitleForDocument(LPCSTR name) {
    std::string title = name;
    if (const auto* view = dynamic_cast<const COrvanView*>(GetActiveView())) {
        char zoom[16];
        view->ZoomTitle(zoom, int(sizeof zoom));
        if (zoom[0] != 0) title.append(" (").append(zoom).append(")");
    }
    CMDIChildWnd::UpdateFrameTitleForDocument(title.c_str());
}

BOOL CChildFrame::OnCmdMsg(UINT id, CCmdUI* ui) {
    static const CommandEntry<CChildFrame> kCommands[] = {
        {ID_RESIZE, &CChildFrame::OnResize, &CChildFrame::OnUpdateResize},
    };
    return CMDIChildWnd::OnCmdMsg(id, ui) || DispatchCommand(this, kCommands, id, ui);
}

void CChildFrame::OnUpdateResize(CCmdUI* ui) {
    auto* doc = dynamic_cast<COrvanDoc*>(GetActiveDocument());
    ui->Enable(doc != nullptr && doc->m_hBits != nullptr);
}

void CChildFrame::OnResize() {
    auto* doc = dynamic_cast<COrvanDoc*>(GetActiveDocument());
    if (doc == nullptr || doc->m_hBits == nullptr) return;
    ResizeChoice choice{};
    if (!AfxResizeDialog(UINT(doc->m_nWidth), UINT(doc->m_nHeight), choice)) return;
    const ImageCommand* resize = FindCommand(ID_RESIZE);
    const CommandArgs args{std::int32_t(choice.width), std::int32_t(choice.height),
                           choice.nearest ? kResizeNearest : kResizeSmooth, 0};
    Report(doc->Run({resize, args}));
}
