#include "framework/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "framework/modal_internal.h"
#include "framework/seams_internal.h"

namespace fw {
namespace {

std::filesystem::path ToPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::map<std::string, FileType>& FileTypes() {
    static std::map<std::string, FileType> types;
    return types;
}

QString FilterFor(const std::string& type_name) {
    auto found = FileTypes().find(type_name);
    if (found == FileTypes().end()) return QString();
    QStringList patterns;
    for (const QString& extension :
         QString::fromStdString(found->second.extensions).split(';', Qt::SkipEmptyParts)) {
        patterns << "*" + extension.trimmed();
    }
    return QString::fromStdString(type_name) + " (" + patterns.join(' ') + ")";
}

// Appends the UTF-8 of one code point.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Keeps well-formed UTF-8 as it is and turns every ill-formed sequence into U+FFFD.
std::string ValidUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        }
        bool valid = length > 0 && i + length <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (valid) {
            const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
            const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
            valid = !overlong && !surrogate && code <= 0x10FFFF;
        }
        if (valid) {
            out.append(bytes, i, length);
            i += length;
        } else {
            AppendUtf8(out, 0xFFFD);
            ++i;
        }
    }
    return out;
}

}  // namespace

// --- FolderItem ---

std::string FolderItem::Name() const {
    return FromPath(ToPath(path_).filename());
}

bool FolderItem::Exists() const {
    std::error_code error;
    return !path_.empty() && std::filesystem::exists(ToPath(path_), error);
}

FolderItem FolderItem::Child(const std::string& name) const {
    return FolderItem(FromPath(ToPath(path_) / ToPath(name)));
}

FolderItem ApplicationFolder() {
    auto& seams = detail::TheSeams();
    if (!seams.application_folder.empty()) return FolderItem(seams.application_folder);
    return FolderItem(QCoreApplication::applicationDirPath().toStdString());
}

// --- File types and dialogs ---

void RegisterFileType(const FileType& type) {
    FileTypes()[type.name] = type;
}
void UnregisterFileType(const std::string& name) {
    FileTypes().erase(name);
}

namespace {

// The folder of the file last accepted in a save or open dialog during this run of the program;
// empty before the first.
std::string& LastDialogFolder() {
    static std::string folder;
    return folder;
}

// Where the next save or open dialog opens: the folder last used, while it is still there, and
// the user's home folder before any was used.
std::string DialogFolder() {
    const std::string& last = LastDialogFolder();
    std::error_code error;
    if (!last.empty() && std::filesystem::is_directory(ToPath(last), error)) return last;
    return QDir::homePath().toStdString();
}

// The user accepted `file` in a dialog: the next dialog opens in its folder.
void RememberDialogFolder(const std::string& file) {
    const std::filesystem::path folder = ToPath(file).parent_path();
    if (!folder.empty()) LastDialogFolder() = FromPath(folder);
}

std::optional<FolderItem> SeamAnswer() {
    auto& answers = detail::TheSeams().dialog_answers;
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    if (!answer) return std::nullopt;
    RememberDialogFolder(*answer);
    return FolderItem(*answer);
}

// The detail view of a file dialog shows a file's name, size, kind and date of last change in
// columns 0 to 3. Qt gives the last three widths made for short English texts, which cut a size
// like "266.95 KiB", a kind like "平文テキストドキュメント" and a full date to "...". While a
// dialog of the program is up, those three columns take the width of their texts and the name
// column the room that is left, and the dialog opens wide enough to hold them all, within the
// screen.
//
// The dialog writes the state of its columns to the settings that every Qt program of the user
// shares, and the next dialog of any of them starts from it; so before the dialog is destroyed,
// the columns are given back as they were when it opened: their widths and the way they size
// themselves. While the columns size themselves the player cannot drag one wider or narrower, so
// every width the dialog showed was the program's; what the player may have changed on purpose
// (the order of the columns, the columns shown, the column sorted by) is kept. The side bar, which
// the dialog also remembers, keeps its width: the room the dialog is widened by goes to the list.
class ColumnsSizedToTheirTexts {
  public:
    explicit ColumnsSizedToTheirTexts(QFileDialog& dialog) : dialog_(dialog) {
        view_ = dialog.findChild<QTreeView*>();
        auto* model = dialog.findChild<QFileSystemModel*>();
        // A dialog of the system's own has neither.
        if (view_ == nullptr || model == nullptr || view_->header()->count() <= kDateColumn) {
            view_ = nullptr;
            return;
        }
        QHeaderView* header = view_->header();
        at_open_ = header->saveState();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
        for (int column = kNameColumn + 1; column <= kDateColumn; ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        // The texts are known once the folder is listed, which the model does in the background
        // after the dialog is shown. The folder the dialog opens in decides its width; another
        // folder the player goes to only shares the columns out anew.
        listed_ = QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                                   [this, model](const QString& folder) {
                                       if (QDir(folder) != QDir(model->rootPath())) return;
                                       QObject::disconnect(listed_);
                                       MakeRoomForColumns();
                                   });
    }

    ~ColumnsSizedToTheirTexts() {
        if (view_ == nullptr) return;
        QObject::disconnect(listed_);
        GiveColumnsBack();
    }

    ColumnsSizedToTheirTexts(const ColumnsSizedToTheirTexts&) = delete;
    ColumnsSizedToTheirTexts& operator=(const ColumnsSizedToTheirTexts&) = delete;

  private:
    static constexpr int kNameColumn = 0;
    static constexpr int kDateColumn = 3;
    // A longer file name is cut rather than widening the dialog further.
    static constexpr int kNameCharacters = 60;

    // Puts the columns back as they were when the dialog opened, in the order, shown or hidden
    // and sorted as the player left them.
    void GiveColumnsBack() {
        QHeaderView* header = view_->header();
        std::vector<int> order;  // the column at each place, from the left
        std::vector<bool> hidden;
        for (int place = 0; place < header->count(); ++place) {
            order.push_back(header->logicalIndex(place));
        }
        for (int column = 0; column < header->count(); ++column) {
            hidden.push_back(header->isSectionHidden(column));
        }
        const int sorted_by = header->sortIndicatorSection();
        const Qt::SortOrder sort_order = header->sortIndicatorOrder();
        header->restoreState(at_open_);
        for (int place = 0; place < static_cast<int>(order.size()); ++place) {
            header->moveSection(header->visualIndex(order[place]), place);
        }
        for (int column = 0; column < static_cast<int>(hidden.size()); ++column) {
            header->setSectionHidden(column, hidden[column]);
        }
        header->setSortIndicator(sorted_by, sort_order);
    }

    // Widens the dialog by what the columns lack, as far as the screen allows, and keeps it
    // whole on the screen.
    void MakeRoomForColumns() {
        QScreen* screen = dialog_.screen();
        if (!dialog_.isVisible() || screen == nullptr) return;
        const QRect room = screen->availableGeometry();
        const QSize frame = WindowFrame();
        const QRect before = dialog_.frameGeometry();
        const QSize wanted(dialog_.width() + std::max(0, ColumnsWidth() - ListWidth()),
                           dialog_.height());
        const QSize size = wanted.boundedTo(room.size() - frame);
        if (size == dialog_.size() && room.contains(before)) return;
        dialog_.resize(size);
        // Widened about its middle, then moved back onto the screen where that pushed it off.
        const QSize outer = size + frame;
        const int left = std::clamp(before.center().x() - outer.width() / 2, room.left(),
                                    room.right() + 1 - outer.width());
        const int top = std::clamp(before.top(), room.top(), room.bottom() + 1 - outer.height());
        dialog_.move(left, top);
    }

    // The width the columns need: each its heading and its texts whole, the name up to a limit.
    int ColumnsWidth() const {
        const QHeaderView* header = view_->header();
        const QAbstractItemView* items = view_;
        int width = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            int needed =
                std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
            if (column == kNameColumn) {
                needed =
                    std::min(needed, view_->fontMetrics().averageCharWidth() * kNameCharacters);
            }
            width += needed;
        }
        return width;
    }

    // The width the columns have now: the view's, less its frame and a vertical scroll bar (a
    // folder often holds more files than the view shows). In the list mode the detail view is
    // hidden, and the place it takes when shown is the one the list takes.
    int ListWidth() const {
        const QWidget* place = view_;
        while (place != &dialog_ && !place->isVisible()) place = place->parentWidget();
        return place->width() - 2 * view_->frameWidth() -
               view_->verticalScrollBar()->sizeHint().width();
    }

    // What the window manager adds around a window (title bar, borders): as it framed this
    // dialog, or the program's other windows while it has not yet framed this one.
    QSize WindowFrame() const {
        QSize frame = dialog_.frameGeometry().size() - dialog_.size();
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                frame = frame.expandedTo(window->frameGeometry().size() - window->size());
            }
        }
        return frame;
    }

    QFileDialog& dialog_;
    QTreeView* view_ = nullptr;
    QByteArray at_open_;  // the state of the columns when the dialog opened
    QMetaObject::Connection listed_;
};

// The extension that a file saved as the named type is given when the name typed has none: the
// type's first, with its dot.
QString ExtensionToSaveWith(const std::string& type_name) {
    auto found = FileTypes().find(type_name);
    if (found == FileTypes().end()) return QString();
    const QStringList extensions =
        QString::fromStdString(found->second.extensions).split(';', Qt::SkipEmptyParts);
    if (extensions.isEmpty()) return QString();
    QString extension = extensions.front().trimmed();
    if (!extension.isEmpty() && !extension.startsWith('.')) extension.prepend('.');
    return extension;
}

// Whether a file's name ends in an extension: a dot that is not the name's first character,
// followed by one to four Latin letters or digits, at least one of them a letter ("txt", "TXT",
// "csv", "mp3"). What follows a dot in a date ("2024.12.28"), in Japanese ("予想.最新") or in a
// longer word ("v.final") is part of the name the player chose, not a kind of file.
bool HasExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0) return false;
    const QStringView extension = QStringView(name).mid(dot + 1);
    if (extension.isEmpty() || extension.size() > 4) return false;
    bool letter = false;
    for (const QChar c : extension) {
        if (c.unicode() >= 0x80 || !c.isLetterOrNumber()) return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// The name a file typed as `typed` in a save dialog (a name, or a path to it) is saved under:
// blanks and dots at its end dropped (typed by mistake as a rule, and a name that ends so matches
// no extension a dialog lists), and `extension` added where the name then has none.
QString NameToSave(const QString& typed, const QString& extension) {
    const qsizetype name_start = typed.lastIndexOf('/') + 1;
    qsizetype end = typed.size();
    while (end > name_start && (typed[end - 1] == '.' || typed[end - 1].isSpace())) --end;
    // Nothing but blanks and dots: left to the dialog as typed.
    if (end == name_start) return typed;
    QString named = typed.left(end);
    if (!HasExtension(named.mid(name_start))) named += extension;
    return named;
}

// The save dialog. A name typed without an extension is saved with the file type's, so the
// program's open dialogs, which list files of that type, list it. The name in the name field is
// made whole when the player accepts it, before the dialog looks at it: the dialog then asks
// whether to replace a file of that whole name, and chooses it, as if the player had typed it.
class SaveDialog : public detail::OverTheWork<QFileDialog> {
  public:
    SaveDialog(const QString& folder, QString extension)
        : OverTheWork(nullptr, QString(), folder), extension_(std::move(extension)) {}

  protected:
    void accept() override {
        GiveTheNameItsExtension();
        OverTheWork::accept();
    }

  private:
    void GiveTheNameItsExtension() {
        auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (field == nullptr || extension_.isEmpty()) return;
        // The name of a folder opens the folder; an empty field or several names in quotes
        // are the dialog's own business.
        const QStringList chosen = selectedFiles();
        if (chosen.size() != 1 || QFileInfo(chosen.front()).isDir()) return;
        const QString typed = field->text();
        if (typed.isEmpty() || typed.contains('"')) return;
        const QString named = NameToSave(typed, extension_);
        if (named != typed) field->setText(named);
    }

    QString extension_;
};

std::optional<FolderItem> RunFileDialog(QFileDialog& dialog) {
    const ColumnsSizedToTheirTexts columns(dialog);
    if (detail::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    const std::string file = files.front().toStdString();
    RememberDialogFolder(file);
    return FolderItem(file);
}

}  // namespace

namespace detail {

void ForgetDialogFolder() {
    LastDialogFolder().clear();
}

}  // namespace detail

std::optional<FolderItem> GetSaveFolderItem(const std::string& type_name,
                                            const std::string& default_name) {
    auto& seams = detail::TheSeams();
    const std::string folder = DialogFolder();
    if (seams.use_dialog_answers) {
        seams.dialog_requests.push_back({true, type_name, default_name, folder});
        return SeamAnswer();
    }
    SaveDialog dialog(QString::fromStdString(folder), ExtensionToSaveWith(type_name));
    // Qt's own dialog, also on a desktop whose platform theme offers one of the desktop's (the
    // option comes first, as Qt asks): only Qt's gives a name its extension before it asks
    // whether to replace a file, stands over the player's work, sizes its columns to their texts
    // and speaks through Qt's Japanese. The desktop's would save a name as typed.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FilterFor(type_name));
    dialog.selectFile(QString::fromStdString(default_name));
    // The name proposed stands selected, so that a name the player types replaces it: a dialog
    // shown as the player is at its map is not activated as Qt shows one, which selects it.
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        field->selectAll();
    }
    return RunFileDialog(dialog);
}

std::optional<FolderItem> GetOpenFolderItem(const std::string& type_name) {
    auto& seams = detail::TheSeams();
    const std::string folder = DialogFolder();
    if (seams.use_dialog_answers) {
        seams.dialog_requests.push_back({false, type_name, "", folder});
        return SeamAnswer();
    }
    detail::OverTheWork<QFileDialog> dialog(nullptr, QString(), QString::fromStdString(folder));
    // Qt's own dialog, as the save dialog is.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(FilterFor(type_name));
    return RunFileDialog(dialog);
}

// --- TextInputStream ---

struct TextInputStream::Impl {
    std::ifstream in;
    bool first_line = true;
};

TextInputStream::TextInputStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
    std::error_code error;
    const auto path = ToPath(file.Path());
    if (file.Path().empty() || !std::filesystem::is_regular_file(path, error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->in.open(path, std::ios::binary);
    if (!impl->in.is_open()) return nullptr;
    // A file that opens but cannot be read (no permission on some systems) fails here.
    impl->in.peek();
    if (impl->in.bad()) return nullptr;
    impl->in.clear();
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(impl)));
}

std::string TextInputStream::ReadLine() {
    if (!impl_ || !impl_->in.is_open()) return "";
    std::string line;
    auto& in = impl_->in;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') break;
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            break;
        }
        line += static_cast<char>(c);
    }
    if (impl_->first_line) {
        impl_->first_line = false;
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    }
    return ValidUtf8(line);
}

bool TextInputStream::EndOfFile() {
    if (!impl_ || !impl_->in.is_open()) return true;
    return impl_->in.peek() == std::char_traits<char>::eof();
}

void TextInputStream::Close() {
    if (impl_ && impl_->in.is_open()) impl_->in.close();
}

// --- TextOutputStream ---
//
// The new text goes into a file beside the target and replaces the target only once every byte
// of it is written and on the disk. Where the file system offers it, that file has no name while
// it is written, so a program killed in the middle of a save leaves nothing behind; it is named
// only when whole, and the name is at once moved onto the target. Elsewhere it is a hidden
// temporary file from the start. Any failure on the way removes the new file and leaves the
// target exactly as it was. Plain system calls, so that no failure of a write, of the last flush,
// of the sync or of the close can go unnoticed.

namespace {

// Lines are gathered and written in blocks of this size.
constexpr size_t kWriteBlockBytes = 64 * 1024;

// Writes all the bytes, resuming after short writes and interruptions; false on any error (a
// full disk, a quota, a file-size limit, a failing device).
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A descriptor of no open file: every call on it fails (EBADF).
constexpr int kNoOpenFile = -1;

// The system's fsync of a save's new file. A test can look at the folder just before it, and can
// make the flush fail: the call is then made on no open file, and the save gets the system's
// own failure to answer.
int FsyncNewFile(int fd) {
    if (const auto& look = detail::TheSeams().at_flush_to_disk) look();
    const bool fails = detail::TheSeams().save_fault == testing::SaveFault::kFlushToDiskFails;
    return ::fsync(fails ? kNoOpenFile : fd);
}

// The descriptor that the close of the new file `fd` is made on: `fd` itself or, where a test
// makes the close fail, no open file, after `fd` was closed unnoticed so that it is not left open.
int DescriptorToClose(int fd) {
    if (detail::TheSeams().save_fault != testing::SaveFault::kCloseFails) return fd;
    ::close(fd);
    return kNoOpenFile;
}

// The system's close of a save's new file; a test can make it fail.
int CloseNewFile(int fd) {
    return ::close(DescriptorToClose(fd));
}

// Forces the new file's bytes to the disk. A file system that has no such thing (it answers that
// the call is not supported) keeps what was written as well as it can: that is no failure.
bool SyncToDisk(int fd) {
    while (FsyncNewFile(fd) != 0) {
        if (errno == EINTR) continue;
        return errno == EINVAL || errno == ENOTSUP;
    }
    return true;
}

// Makes a rename in the folder last. The new file is complete and in place by then, and the old
// one was never touched, so a folder that cannot be synced is no failure of the save: after a
// crash one of the two, whole, is there.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    while (::fsync(fd) != 0 && errno == EINTR) continue;
    ::close(fd);
}

// The file a save replaces.
struct SaveTarget {
    std::filesystem::path path;  // a symbolic link at the chosen path is followed
    bool exists = false;
    mode_t permissions = 0;  // of the existing file, given to its replacement
};

// What a save to `chosen` replaces. Nothing when something other than a regular file stands
// there (a folder, a named pipe, a device, a link that leads nowhere) or the file is
// write-protected: such a target is refused and left as it is. A named pipe in particular is
// never opened, since opening one for writing waits for a reader.
std::optional<SaveTarget> FindSaveTarget(const std::filesystem::path& chosen) {
    SaveTarget target{chosen};
    struct stat status {};
    if (::lstat(chosen.c_str(), &status) != 0) {
        if (errno == ENOENT) return target;  // a new file
        return std::nullopt;
    }
    if (S_ISLNK(status.st_mode)) {
        std::error_code error;
        target.path = std::filesystem::canonical(chosen, error);
        if (error || ::stat(target.path.c_str(), &status) != 0) return std::nullopt;
    }
    if (!S_ISREG(status.st_mode) || ::access(target.path.c_str(), W_OK) != 0) return std::nullopt;
    target.exists = true;
    target.permissions = status.st_mode & 07777;
    return target;
}

// True while nothing but a regular file (or nothing at all) stands at the path.
bool HoldsNoOtherKindOfFile(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

// A name for a temporary file beside `target`, new at every call: hidden, after the target's
// name (cut short enough to stay within the longest name a folder takes).
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> serial{0};
    std::string name = FromPath(target.filename());
    size_t cut = std::min<size_t>(name.size(), 200);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;  // never in the middle of a character
    }
    name.resize(cut);
    return target.parent_path() / ToPath("." + name + "." + std::to_string(::getpid()) + "-" +
                                         std::to_string(serial++) + ".tmp");
}

// Gives a temporary file beside `target` a name that no file has yet: `make` tries one name and
// fails with EEXIST when a file already has it. The name given, or nothing when `make` failed
// otherwise or no free name was found.
std::optional<std::filesystem::path> UnusedTemporaryName(
    const std::filesystem::path& target,
    const std::function<bool(const std::filesystem::path&)>& make) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path name = TemporaryName(target);
        if (make(name)) return name;
        if (errno != EEXIST && errno != EINTR) return std::nullopt;
    }
    return std::nullopt;
}

// A new file without a name in `folder`, open for reading and writing; -1 where the file system
// offers none (an old system answers that the folder is a folder or that the call is invalid).
int OpenUnnamedFile(const std::filesystem::path& folder, mode_t permissions) {
    if (detail::TheSeams().unnamed_save_files == testing::UnnamedSaveFiles::kRefused) return -1;
    int fd = -1;
    do {
        fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, permissions);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The system's link of the open file `fd` itself under `name`. Older systems refuse it to a
// caller without a privilege, answering that there is no such file; a test can make it answer so.
int LinkOpenFile(int fd, const std::filesystem::path& name) {
    if (detail::TheSeams().unnamed_save_files ==
        testing::UnnamedSaveFiles::kLinkableOnlyThroughItsPath) {
        errno = ENOENT;
        return -1;
    }
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
}

// Gives the unnamed file open as `fd` the name `name`. Linking the open file itself needs a
// privilege on older systems; linking it through the process's table of open files does not.
bool LinkUnnamedFile(int fd, const std::filesystem::path& name) {
    if (detail::TheSeams().unnamed_save_files == testing::UnnamedSaveFiles::kNotLinkable) {
        errno = EPERM;
        return false;
    }
    if (LinkOpenFile(fd, name) == 0) return true;
    if (errno == EEXIST) return false;
    const std::string open_file = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Copies every byte of the file open as `from` (from its start) to the end of `to`.
bool CopyFileContents(int from, int to) {
    std::vector<char> buffer(kWriteBlockBytes);
    for (off_t offset = 0;;) {
        const ssize_t read = ::pread(from, buffer.data(), buffer.size(), offset);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return false;
        if (read == 0) return true;
        if (!WriteAll(to, buffer.data(), static_cast<size_t>(read))) return false;
        offset += read;
    }
}

}  // namespace

struct TextOutputStream::Impl {
    SaveTarget target;
    int fd = -1;
    std::filesystem::path temporary;  // the new file's name; empty while it has none
    std::string block;                // lines not yet written
    bool failed = false;
    bool closed = false;

    // A file that replaces an old one is created for its owner alone and then given the old
    // file's permissions, so it is never open to more users than the old one; a file that
    // replaces nothing gets the permissions every new file gets.
    mode_t CreationPermissions() const { return target.exists ? 0600 : 0666; }
    void GiveOldPermissions() const {
        if (!target.exists) return;
        // A file system without permissions keeps its own: no reason to give up the save.
        [[maybe_unused]] const int kept = ::fchmod(fd, target.permissions);
    }
    // Opens the new file: unnamed where the file system offers one, else a hidden temporary
    // file. False when neither can be created.
    bool OpenNewFile() {
        std::filesystem::path folder = target.path.parent_path();
        if (folder.empty()) folder = ".";
        fd = OpenUnnamedFile(folder, CreationPermissions());
        if (fd < 0 && !OpenNamedTemporary()) return false;
        GiveOldPermissions();
        return true;
    }
    bool OpenNamedTemporary() {
        const auto name = UnusedTemporaryName(target.path, [this](const auto& candidate) {
            fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        CreationPermissions());
            return fd >= 0;
        });
        if (!name) return false;
        temporary = *name;
        return true;
    }
    // Names the whole unnamed file beside the target. Where it cannot be linked, its bytes are
    // copied into a hidden temporary file instead, which is synced in its turn.
    bool NameUnnamedFile() {
        const auto name = UnusedTemporaryName(
            target.path, [this](const auto& candidate) { return LinkUnnamedFile(fd, candidate); });
        if (name) {
            temporary = *name;
            return true;
        }
        const int unnamed = fd;
        fd = -1;
        bool copied = OpenNamedTemporary();
        if (copied) {
            GiveOldPermissions();
            copied = CopyFileContents(unnamed, fd) && SyncFile();
        }
        ::close(unnamed);
        return copied;
    }

    bool WriteBlock() {
        if (!failed && !WriteAll(fd, block.data(), block.size())) failed = true;
        block.clear();
        return !failed;
    }
    bool SyncFile() const { return SyncToDisk(fd); }
    // Closes the new file. A close that reports an error may have lost written bytes (on a file
    // system over the network, for one); interrupted, the file is closed all the same.
    bool CloseFile() {
        const bool closed_whole = CloseNewFile(fd) == 0 || errno == EINTR;
        fd = -1;
        return closed_whole;
    }
    // Closes and removes the new file.
    void Discard() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (!temporary.empty()) ::unlink(temporary.c_str());
        temporary.clear();
    }
    // Puts the complete new file in the target's place; false when any step failed.
    bool Commit() {
        if (!WriteBlock() || !SyncFile()) return false;
        if (temporary.empty() && !NameUnnamedFile()) return false;
        if (!CloseFile()) return false;
        // Something other than a file put there meanwhile is not replaced either.
        if (!HoldsNoOtherKindOfFile(target.path)) return false;
        if (::rename(temporary.c_str(), target.path.c_str()) != 0) return false;
        temporary.clear();
        SyncFolder(target.path.parent_path());
        return true;
    }
};

TextOutputStream::TextOutputStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TextOutputStream::~TextOutputStream() {
    if (impl_ && !impl_->closed) impl_->Discard();
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
    if (file.Path().empty()) return nullptr;
    std::optional<SaveTarget> target = FindSaveTarget(ToPath(file.Path()));
    if (!target) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->target = std::move(*target);
    if (!impl->OpenNewFile()) return nullptr;
    impl->block.reserve(kWriteBlockBytes);
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(impl)));
}

bool TextOutputStream::WriteLine(const std::string& line) {
    if (impl_->closed || impl_->failed) return false;
    impl_->block += line;
    impl_->block += '\n';
    if (impl_->block.size() >= kWriteBlockBytes) return impl_->WriteBlock();
    return true;
}

bool TextOutputStream::Close() {
    if (impl_->closed) return !impl_->failed;
    impl_->closed = true;
    if (impl_->failed || !impl_->Commit()) {
        impl_->failed = true;
        impl_->Discard();
    }
    return !impl_->failed;
}

}  // namespace fw
