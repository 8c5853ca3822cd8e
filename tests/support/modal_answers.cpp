#include "modal_answers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <string>

namespace testmodal {
namespace {

// Answers run at once; only a dialog that something holds open waits this long.
constexpr int kDeadlineMs = 30000;
constexpr const char* kShowing = "testmodalShowing";

std::string Describe(const QWidget* modal) {
    std::string text = std::string(modal->metaObject()->className()) + " \"" + modal->windowTitle().toStdString() + "\"";
    if (const auto* box = qobject_cast<const QMessageBox*>(modal)) text += " saying \"" + box->text().toStdString() + "\"";
    return text;
}

void Dismiss(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
}

// Watches every window of the application for modal ones.
class ModalWatch final : public QObject {
public:
    static ModalWatch& Instance() {
        static auto* watch = [] {
            auto* created = new ModalWatch;
            qApp->installEventFilter(created);
            return created;
        }();
        return *watch;
    }

    std::deque<std::function<void(QWidget*)>> answers;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!object->isWidgetType() || (event->type() != QEvent::Show && event->type() != QEvent::WindowActivate)) return false;
        auto* widget = static_cast<QWidget*>(object);
        if (!widget->isWindow() || !widget->isModal()) return false;
        if (event->type() == QEvent::Show) Shown(widget);
        // The answer runs inside the dialog's own loop.
        QTimer::singleShot(0, widget, [this, widget] { Answer(widget); });
        return false;
    }

private:
    void Shown(QWidget* modal) {
        const int showing = modal->property(kShowing).toInt() + 1;
        modal->setProperty(kShowing, showing);
        pending_ = modal;
        QTimer::singleShot(kDeadlineMs, modal, [modal, showing] {
            if (!modal->isVisible() || modal->property(kShowing).toInt() != showing) return;
            ADD_FAILURE() << Describe(modal) << " was still open after " << kDeadlineMs << " ms";
            Dismiss(modal);
        });
    }

    void Answer(QWidget* modal) {
        if (pending_ != modal || !modal->isVisible()) return;
        // The window system makes a new window active, and a user answers once it is.
        if (!modal->isActiveWindow()) {
            modal->activateWindow();
            return;
        }
        pending_ = nullptr;
        if (answers.empty()) {
            ADD_FAILURE() << "no answer was given for " << Describe(modal);
            Dismiss(modal);
            return;
        }
        const std::function<void(QWidget*)> answer = std::move(answers.front());
        answers.pop_front();
        QPointer<QWidget> guarded(modal);
        answer(modal);
        if (guarded != nullptr && guarded->isVisible()) {
            ADD_FAILURE() << "the answer left " << Describe(guarded) << " open";
            Dismiss(guarded);
        }
    }

    QPointer<QWidget> pending_;
};

}  // namespace

void AnswerNextModal(std::function<void(QWidget*)> answer) { ModalWatch::Instance().answers.push_back(std::move(answer)); }

void DropAnswers() { ModalWatch::Instance().answers.clear(); }

}  // namespace testmodal
