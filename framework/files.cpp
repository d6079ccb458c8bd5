#include "framework/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <filesystem>
#include <fstream>
#include <map>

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

std::optional<FolderItem> SeamAnswer() {
    auto& answers = detail::TheSeams().dialog_answers;
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    if (!answer) return std::nullopt;
    return FolderItem(*answer);
}

std::optional<FolderItem> RunFileDialog(QFileDialog& dialog) {
    if (detail::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return FolderItem(files.front().toStdString());
}

}  // namespace

std::optional<FolderItem> GetSaveFolderItem(const std::string& type_name,
                                            const std::string& default_name) {
    auto& seams = detail::TheSeams();
    if (seams.use_dialog_answers) {
        seams.dialog_requests.push_back({true, type_name, default_name});
        return SeamAnswer();
    }
    QFileDialog dialog(nullptr, QString(), QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FilterFor(type_name));
    dialog.selectFile(QString::fromStdString(default_name));
    return RunFileDialog(dialog);
}

std::optional<FolderItem> GetOpenFolderItem(const std::string& type_name) {
    auto& seams = detail::TheSeams();
    if (seams.use_dialog_answers) {
        seams.dialog_requests.push_back({false, type_name, ""});
        return SeamAnswer();
    }
    QFileDialog dialog(nullptr, QString(), QDir::homePath());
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

struct TextOutputStream::Impl {
    QSaveFile file;
    bool failed = false;
    bool closed = false;
};

TextOutputStream::TextOutputStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TextOutputStream::~TextOutputStream() {
    if (impl_ && !impl_->closed) impl_->file.cancelWriting();
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
    if (file.Path().empty()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->file.setFileName(QString::fromStdString(file.Path()));
    if (!impl->file.open(QIODevice::WriteOnly)) return nullptr;
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(impl)));
}

void TextOutputStream::WriteLine(const std::string& line) {
    if (impl_->closed || impl_->failed) return;
    const qint64 size = static_cast<qint64>(line.size());
    if (impl_->file.write(line.data(), size) != size || impl_->file.write("\n", 1) != 1) {
        impl_->failed = true;
    }
}

bool TextOutputStream::Close() {
    if (impl_->closed) return !impl_->failed;
    impl_->closed = true;
    if (impl_->failed) {
        impl_->file.cancelWriting();
        return false;
    }
    if (!impl_->file.commit()) {
        impl_->failed = true;
        return false;
    }
    return true;
}

}  // namespace fw
