// Printing and print preview of views.
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/afx/document.h"
#include "platform/afx/framework_ids.h"
#include "platform/win/gdi.h"
#include "platform/win/qt/painter_surface.h"
#include "platform/win/surface.h"
#include "print_on.h"
#include "printer.h"

void PrintOn(CView& view, QPainter& painter, CPrintInfo& info) {
    // Without it the toolkit stores pictures in a PDF or a preview as JPEG, which changes every
    // pixel of a noisy one.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    QPaintDevice* device = painter.device();
    PainterSurface surface(painter, QPoint(0, 0), QRect(0, 0, device->width(), device->height()));
    HDC dc = CreateSurfaceDC(&surface);
    CDC printDC(dc, true);
    view.OnBeginPrinting(&printDC, &info);
    for (info.m_nCurPage = info.m_nMinPage; info.m_nCurPage <= info.m_nMaxPage && info.m_bContinuePrinting;
         ++info.m_nCurPage) {
        if (info.m_nCurPage != info.m_nMinPage)
            if (auto* paged = dynamic_cast<QPagedPaintDevice*>(device)) paged->newPage();
        view.OnDraw(&printDC);
    }
    view.OnEndPrinting(&printDC, &info);
    DeleteDC(dc);
}

namespace {

// Prints on `printer`, or tells the user that the job could not start.
void PrintJob(CView& view, QPrinter& printer, CPrintInfo& info) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox("印刷を開始できませんでした。", MB_ICONEXCLAMATION);
        return;
    }
    PrintOn(view, painter, info);
    painter.end();
}

}  // namespace

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    if (info->m_pPrinter == nullptr) return FALSE;
    if (info->m_bPreview || info->m_bDirect) return TRUE;
    QPrintDialog dialog(info->m_pPrinter, Widget());
    dialog.setWindowTitle(QStringLiteral("印刷"));
    return dialog.exec() == QDialog::Accepted;
}

// On the printer chosen in printer set-up, one image pixel per printer dot.
void CView::OnFilePrint() {
    QPrinter& printer = AfxPrinter();
    CPrintInfo info;
    info.m_pPrinter = &printer;
    if (!OnPreparePrinting(&info)) return;
    PrintJob(*this, printer, info);
}

void CView::OnFilePrintPreview() {
    QPrinter& printer = AfxPrinter();
    CPrintInfo info;
    info.m_bPreview = TRUE;
    info.m_pPrinter = &printer;
    if (!OnPreparePrinting(&info)) return;
    QPrintPreviewDialog dialog(&printer, Widget());
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        CPrintInfo job = info;
        job.m_pPrinter = target;
        PrintJob(*this, *target, job);
    });
    dialog.exec();
}
