#include "framework/services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

#include "framework/fiber_internal.h"
#include "framework/modal_internal.h"
#include "framework/picture_internal.h"
#include "framework/seams_internal.h"
#include "framework/stacking_internal.h"
#include "framework/window.h"
#include "framework/window_widget.h"

namespace fw {

namespace detail {

Seams& TheSeams() {
    static Seams seams;
    return seams;
}

}  // namespace detail

using detail::TheSeams;

namespace {

// A window manager draws the box's title in its title bar beside the icon and the buttons, and
// leaves it out (or cuts it to "...") where the box is narrower: a short message makes a box
// too narrow for any title. The box is kept wide enough for both.
void MakeRoomForTitle(QMessageBox& box) {
    constexpr int kTitleBarControls = 120;  // the icon and three buttons of common title bars
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr || box.windowTitle().isEmpty()) return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarControls;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void MsgBox(const std::string& text) {
    auto& seams = TheSeams();
    if (seams.record_message_boxes) {
        seams.message_boxes.push_back(text);
        const uint64_t fiber = detail::CurrentFiberId();
        if (seams.hold_message_boxes && fiber != 0) {
            seams.held_fibers.push_back(fiber);
            struct Release {
                uint64_t fiber;
                ~Release() {
                    auto& held = TheSeams().held_fibers;
                    for (auto it = held.begin(); it != held.end(); ++it) {
                        if (*it == fiber) {
                            held.erase(it);
                            break;
                        }
                    }
                }
            } release{fiber};
            while (std::find(seams.held_fibers.begin(), seams.held_fibers.end(), fiber) !=
                   seams.held_fibers.end()) {
                detail::Block();
            }
        }
        return;
    }
    detail::OverTheWork<QMessageBox> box;
    // The box names the program by its main window's title (Qt's default names the executable).
    if (const Window* main = MainWindow())
        box.setWindowTitle(QString::fromStdString(main->Title()));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setStandardButtons(QMessageBox::Ok);
    MakeRoomForTitle(box);
    detail::RunModal(box);
}

namespace {

// The program's random source: wyrand (Wang Yi), a 64-bit counter whose every step is mixed by
// one 64 × 64 → 128-bit multiplication. It passes the common statistical test batteries and
// makes a word in about a nanosecond, which the generators need: they draw some 160 values per
// candidate and test hundreds of candidates per set.
class RandomEngine {
  public:
    RandomEngine() {
        std::random_device entropy;
        Seed((uint64_t{entropy()} << 32) ^ entropy());
    }

    void Seed(uint64_t seed) { state_ = seed; }

    uint64_t Next() { return Step(state_); }

    void Fill(std::span<uint64_t> words) {
        // On a copy of the state, which the words written cannot alias.
        uint64_t state = state_;
        for (uint64_t& word : words) word = Step(state);
        state_ = state;
    }

  private:
    static uint64_t Step(uint64_t& state) {
        state += 0xA0761D6478BD642Fu;
        const unsigned __int128 product =
            static_cast<unsigned __int128>(state) * (state ^ 0xE7037ED1A0B428DBu);
        return static_cast<uint64_t>(product >> 64) ^ static_cast<uint64_t>(product);
    }

    uint64_t state_ = 0;
};

RandomEngine& Engine() {
    static RandomEngine engine;
    return engine;
}

}  // namespace

double Rnd() {
    auto& seams = TheSeams();
    double value;
    if (seams.random_source) {
        value = seams.random_source();
    } else {
        // The top 53 bits of a word scaled into [0, 1): never 1.
        value = static_cast<double>(Engine().Next() >> 11) * 0x1.0p-53;
    }
    if (!(value >= 0.0)) value = 0.0;
    if (value >= 1.0) value = std::nextafter(1.0, 0.0);
    return value;
}

bool RandomWords(std::span<uint64_t> words) {
    if (TheSeams().random_source) return false;
    Engine().Fill(words);
    return true;
}

namespace testing {

void SetRandomSeed(uint64_t seed) {
    Engine().Seed(seed);
}

}  // namespace testing

double MonotonicSeconds() {
    auto& seams = TheSeams();
    if (seams.clock) return seams.clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int ScreenWidth() {
    auto& seams = TheSeams();
    if (seams.screen_width > 0) return seams.screen_width;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

int ScreenHeight() {
    auto& seams = TheSeams();
    if (seams.screen_height > 0) return seams.screen_height;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}

void ShowURL(const std::string& url) {
    auto& seams = TheSeams();
    if (seams.record_urls) {
        seams.opened_urls.push_back(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void Launch(const std::string& path) {
    auto& seams = TheSeams();
    if (seams.record_urls) {
        seams.launched_files.push_back(path);
        return;
    }
    // A local file address: handed to the system's opener as one argument, never to a shell.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::shared_ptr<const Picture> LoadPictureResource(int id) {
    auto& seams = TheSeams();
    if (seams.pictures_missing) return nullptr;
    ++seams.picture_loads;
    QImage image(QStringLiteral(":/pictures/%1.png").arg(id));
    if (image.isNull()) return nullptr;
    return std::make_shared<ImagePicture>(std::move(image));
}

}  // namespace fw
