#include "child_frame.h"

#include <string>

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
