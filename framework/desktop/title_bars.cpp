// The captions of the program's windows in the window manager's title bars, and the widths of the
// frame the manager draws around a window.

#include <xcb/xcb.h>

#include <QApplication>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/desktop/window_manager_internal.h"
#include "framework/desktop/x_properties_internal.h"
#include "framework/seams_internal.h"
#include "framework/stacking_internal.h"

namespace fw::stacking {
namespace {

// A letter that shows nothing in a title bar.
constexpr char16_t kHangulFiller = 0x3164;

// Whether the running window manager numbers windows whose captions are equal.
bool ManagerNumbersEqualCaptions() {
    if (detail::TheSeams().manager_numbers_equal_captions) return true;
    xcb_connection_t* connection = Connection();
    return connection != nullptr &&
           WaysOf(connection, CurrentManager(connection)).numbers_equal_captions;
}

}  // namespace

QString UntitledCaption(int rank, bool manager_numbers_equal_captions) {
    if (!manager_numbers_equal_captions) return QStringLiteral(" ");
    return QString(std::max(rank, 1), QChar(kHangulFiller));
}

QString UntitledCaption(int rank) {
    return UntitledCaption(rank, ManagerNumbersEqualCaptions());
}

QString CaptionOfItsOwn(const QString& title, const QWidget& shown) {
    QString caption = title;
    while (caption.endsWith(QChar(kHangulFiller))) caption.chop(1);
    if (!ManagerNumbersEqualCaptions() || caption.trimmed().isEmpty()) return caption;
    const auto taken = [&shown](const QString& candidate) {
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &shown && other->isVisible() && other->windowTitle() == candidate) {
                return true;
            }
        }
        return false;
    };
    while (taken(caption)) caption += QChar(kHangulFiller);
    return caption;
}

QMargins FrameExtents(QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) return {};
    const std::vector<uint32_t> extents =
        Words(connection, static_cast<xcb_window_t>(window.winId()),
              Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() < 4) return {};
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

}  // namespace fw::stacking
