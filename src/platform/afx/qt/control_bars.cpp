#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

#include "cmd_ui.h"
#include "control_bars.h"
#include "frame.h"
#include "lock_keys.h"
#include "pixel_art.h"
#include "platform/afx/resources.h"

namespace {

constexpr const char* kIndicatorProperty = "orvanIndicator";

bool IsLockKey(UINT id) {
    return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL || id == ID_INDICATOR_KANA ||
           id == ID_INDICATOR_EXT || id == ID_INDICATOR_OVR || id == ID_INDICATOR_REC;
}

// The state of a pane that a command target gives: its text, none while disabled.
class PaneCmdUI final : public CCmdUI {
public:
    void SetText(LPCSTR text) override { text_ = QString::fromUtf8(text); }
    QString Shown() const { return m_bEnabled ? text_ : QString(); }

private:
    QString text_;
};

Qt::ToolBarArea AreaOf(DWORD style) {
    if (style & CBRS_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
    if (style & CBRS_ALIGN_LEFT) return Qt::LeftToolBarArea;
    if (style & CBRS_ALIGN_RIGHT) return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

}  // namespace

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id) {
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    if (frame == nullptr || !Create(nullptr, nullptr, style, RECT{0, 0, 0, 0}, parent, id)) return FALSE;
    frame_ = frame;
    frame_->AddControlBar(this);
    return TRUE;
}

void CControlBar::EnableDocking(DWORD style) { docking_ = style & CBRS_ALIGN_ANY; }

BOOL CControlBar::IsVisible() const { return Widget() != nullptr && !Widget()->isHidden(); }

void CControlBar::OnDestroy() {
    if (frame_ != nullptr) frame_->RemoveControlBar(this);
    frame_ = nullptr;
}

// Qt's toolbar buttons are flat already, so the control style asks nothing more.
BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, RECT, UINT id) { return CreateBar(parent, style, id); }

QWidget* CToolBar::MakeWidget(const CREATESTRUCT& cs, QWidget* parent) {
    auto* window = qobject_cast<QMainWindow*>(parent);
    if (window == nullptr) return nullptr;
    auto* bar = new QToolBar(window);
    bar->setMovable(false);
    bar->setFloatable(false);
    window->addToolBar(AreaOf(DWORD(cs.style)), bar);
    return bar;
}

BOOL CToolBar::LoadToolBar(UINT id) {
    const ToolbarResource* resource = AfxFindToolbar(id);
    auto* bar = qobject_cast<QToolBar*>(Widget());
    CFrameWnd* frame = GetDockingFrame();
    if (resource == nullptr || bar == nullptr || frame == nullptr) return FALSE;
    QPixmap strip(QString::fromUtf8(resource->bitmap));
    const int width = resource->buttonWidth, height = resource->buttonHeight;
    int images = 0;
    for (UINT item : resource->items) images += item != ID_SEPARATOR ? 1 : 0;
    if (strip.isNull() || strip.width() < images * width || strip.height() < height) return FALSE;
    // The strip's light grey is the buttons' background.
    QPixmap transparent(strip);
    transparent.setMask(strip.createMaskFromColor(QColor(192, 192, 192)));
    bar->clear();
    bar->setIconSize(QSize(width, height));
    int image = 0;
    for (UINT item : resource->items) {
        if (item == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        QAction* action =
            bar->addAction(PixelArtIcon(transparent.copy(image++ * width, 0, width, height)), PromptLine(item, 1));
        SetCommandOf(action, item);
        action->setToolTip(PromptLine(item, 1));
        action->setStatusTip(PromptLine(item, 0));
        QObject::connect(action, &QAction::triggered, action, [frame, item] { frame->OnCommand(item); });
    }
    return TRUE;
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id); }

QWidget* CStatusBar::MakeWidget(const CREATESTRUCT&, QWidget* parent) {
    auto* window = qobject_cast<QMainWindow*>(parent);
    if (window == nullptr) return nullptr;
    auto* bar = new QStatusBar(window);
    window->setStatusBar(bar);
    return bar;
}

// Each lock-key pane is as wide as its text, and blank until the lock is seen to be on.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    auto* bar = qobject_cast<QStatusBar*>(Widget());
    if (bar == nullptr) return FALSE;
    for (QLabel* pane : bar->findChildren<QLabel*>())
        if (pane->property(kIndicatorProperty).isValid()) delete pane;
    for (int i = 0; i < count; ++i) {
        const char* text = AfxFindString(ids[i] == ID_SEPARATOR ? AFX_IDS_IDLEMESSAGE : ids[i]);
        if (text == nullptr) return FALSE;
        auto* pane = new QLabel(bar);
        pane->setTextFormat(Qt::PlainText);
        pane->setProperty(kIndicatorProperty, ids[i]);
        if (ids[i] == ID_SEPARATOR) {
            pane->setText(QString::fromUtf8(text));
            bar->addWidget(pane, 1);
        } else {
            pane->setFrameShape(QFrame::Panel);
            pane->setFrameShadow(QFrame::Sunken);
            pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + 8);
            if (IsLockKey(ids[i])) pane->setToolTip(QString::fromUtf8(text));
            bar->addPermanentWidget(pane);
        }
    }
    UpdateIndicators(bar, GetDockingFrame());
    return TRUE;
}

void ShowStatusPrompt(QStatusBar* bar, const QString& text) {
    if (bar == nullptr) return;
    for (QLabel* pane : bar->findChildren<QLabel*>())
        if (const QVariant id = pane->property(kIndicatorProperty); id.isValid() && id.toUInt() == ID_SEPARATOR) {
            const char* idle = AfxFindString(AFX_IDS_IDLEMESSAGE);
            pane->setText(text.isEmpty() && idle != nullptr ? QString::fromUtf8(idle) : text);
        }
}

void UpdateIndicators(QStatusBar* bar, CCmdTarget* target) {
    if (bar == nullptr) return;
    for (QLabel* pane : bar->findChildren<QLabel*>()) {
        const UINT id = pane->property(kIndicatorProperty).toUInt();
        if (id == ID_SEPARATOR) continue;  // the message pane, and labels that are no pane
        QString shown;
        if (IsLockKey(id)) {
            const char* text = AfxFindString(id);
            if (text != nullptr && LockKeyOn(id)) shown = QString::fromUtf8(text);
        } else {
            PaneCmdUI ui;
            ui.m_nID = id;
            ui.DoUpdate(target, TRUE);
            shown = ui.Shown();
        }
        if (pane->text() != shown) pane->setText(shown);
    }
}
