#include "framework/modal_internal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>

#include "framework/fiber_internal.h"
#include "framework/stacking_internal.h"
#include "framework/window_widget.h"

namespace fw::detail {

namespace {

// Gives every dialog of the program a caption of its own as it shows, also those the platform's
// dialogs show themselves (the file dialog's question whether to replace a file carries the
// dialog's title).
class DialogCaptions : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog == nullptr || !dialog->isWindow()) return false;
        const QString caption = stacking::CaptionOfItsOwn(dialog->windowTitle(), *dialog);
        if (caption != dialog->windowTitle()) dialog->setWindowTitle(caption);
        return false;
    }
};

// The dialog or message box stands for the window where the player works: when it closes having
// the keyboard, whether the player answers it or closes it, the keyboard goes back to that window.
// The step is taken while the box still stands.
void KeyboardBackAtTheClose(QDialog& box, QWidget* working) {
    stacking::BoxStandsFor(box, working);
    const auto closes = [&box] { stacking::BoxCloses(box); };
    if (auto* closing = dynamic_cast<ClosingStep*>(&box)) closing->before_closing = closes;
    if (auto* message_box = qobject_cast<QMessageBox*>(&box)) {
        QObject::connect(message_box, &QMessageBox::buttonClicked, message_box, closes);
    }
}

// The platform's modal window in a box's stead, while the box is up: it never shows on the screen,
// and the box is its transient for the platform (for the window manager the box stays the
// transient of the window it stands for). So no other window of the program takes a click or a
// key, and the platform, which asks the window manager to activate its modal window as soon as
// that is mapped, asks nothing for the box. mutter and kwin honour that request from a program the
// player has left, and raise the box together with the window it stands for (mutter raises a
// box's first ancestor, kwin a box's main windows) over the window where the player works.
class ModalStandIn : public QWidget {
  public:
    explicit ModalStandIn(QDialog& box) {
        setAttribute(Qt::WA_DontShowOnScreen);
        setWindowModality(Qt::ApplicationModal);
        winId();
        box.windowHandle()->setTransientParent(windowHandle());
        show();
        box.windowHandle()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            hide();
            deleteLater();
        }
        return false;
    }
};

// Shows a message box or a dialog as the player is once the window manager has mapped it (see
// stacking::ShowAsThePlayerIsAtTheMap): the player may have gone to another program since the
// command or the run decided to show it (a slow save, a run's end, a click into another program
// as a file dialog maps). False, with nothing shown, where there is no X server.
bool ShowBoxAsThePlayerIsAtTheMap(QDialog& box) {
    box.setWindowModality(Qt::NonModal);
    if (!stacking::ShowAsThePlayerIsAtTheMap(box)) {
        box.setWindowModality(Qt::ApplicationModal);
        return false;
    }
    new ModalStandIn(box);
    return true;
}

}  // namespace

void GiveDialogsCaptionsOfTheirOwn() {
    static auto* captions = new DialogCaptions;
    qApp->installEventFilter(captions);
}

int RunModal(QDialog& dialog) {
    // The box stands for the window where the player works: the window manager keeps it in front
    // of that window and gives that window the keyboard back when the box closes. Without it, a
    // manager gives the keyboard to a window of its own choosing.
    QWidget* working = WindowWherePlayerWorks();
    if (working != nullptr) {
        dialog.winId();
        dialog.windowHandle()->setTransientParent(working->windowHandle());
    }
    const uint64_t fiber = CurrentFiberId();
    const bool is_box = qobject_cast<QMessageBox*>(&dialog) != nullptr;
    // While a box of the program is up, no other window of the program takes a click or a key.
    dialog.setWindowModality(Qt::ApplicationModal);
    KeyboardBackAtTheClose(dialog, working);
    if (fiber == 0) {
        // A dialog the player's command opens once the player has gone on in another program (the
        // program read the click late, on a busy machine) waits there as a box does, without the
        // keyboard; any other dialog is shown as a box is, as the player is once it is on the
        // screen.
        const bool late = !is_box && stacking::PlayerWentToAnotherProgram();
        // Not run by QDialog::exec, which makes the dialog the platform's modal window.
        QEventLoop loop;
        QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        dialog.setResult(0);
        if (late) {
            dialog.setWindowModality(Qt::NonModal);
            new ModalStandIn(dialog);
            stacking::ShowAwaitingThePlayer(dialog);
        } else if (!ShowBoxAsThePlayerIsAtTheMap(dialog)) {
            return dialog.exec();
        }
        loop.exec(QEventLoop::DialogExec);
        return dialog.result();
    }
    bool finished = false;
    int result = 0;
    auto connection = QObject::connect(&dialog, &QDialog::finished, [&, fiber](int code) {
        finished = true;
        result = code;
        Wake(fiber);
    });
    struct CloseOnUnwind {
        QDialog& dialog;
        QMetaObject::Connection& connection;
        ~CloseOnUnwind() {
            QObject::disconnect(connection);
            if (dialog.isVisible()) dialog.reject();
        }
    } guard{dialog, connection};
    // Shown, not opened: QDialog::open makes a dialog window-modal, and a window-modal box
    // without a parent window blocks nothing.
    dialog.setResult(0);
    if (ShowBoxAsThePlayerIsAtTheMap(dialog)) {
        // Shown as the player is once it is on the screen.
    } else if (PlayerWorksInAnotherProgram()) {
        // Another dialog of a thread may come while the player works in another program, which
        // keeps the keyboard.
        stacking::ShowAwaitingThePlayer(dialog);
    } else {
        dialog.show();
    }
    while (!finished) Block();
    return result;
}

void PlaceOverTheWork(QWidget& dialog) {
    const QWindow* platform_dialog = dialog.windowHandle();
    const QWindow* working =
        platform_dialog != nullptr ? platform_dialog->transientParent() : nullptr;
    const QScreen* screen = dialog.screen();
    if (working == nullptr || screen == nullptr) return;
    // The dialog's frame is taken to be as wide as the working window's: the same manager draws
    // both, with the same title bar.
    QMargins frame;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == working) frame = stacking::FrameExtents(*top);
    }
    const QSize size = dialog.size();
    const QRect work_frame = working->geometry().marginsAdded(frame);
    QRect placed(QPoint(0, 0), size.grownBy(frame));
    placed.moveCenter(work_frame.center());
    const QRect room = screen->availableGeometry();
    placed.moveLeft(
        std::max(room.left(), std::min(placed.left(), room.right() + 1 - placed.width())));
    placed.moveTop(
        std::max(room.top(), std::min(placed.top(), room.bottom() + 1 - placed.height())));
    dialog.setGeometry(placed.marginsRemoved(frame));
}

}  // namespace fw::detail
