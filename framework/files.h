#pragma once
// Files, dialogs and text streams.

#include <memory>
#include <optional>
#include <string>

namespace fw {

// A file location (a path in UTF-8).
class FolderItem {
  public:
    FolderItem() = default;
    explicit FolderItem(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    std::string Name() const;
    bool Exists() const;
    // The item of that bare name inside this folder.
    FolderItem Child(const std::string& name) const;

  private:
    std::string path_;
};

// The executable's own folder.
FolderItem ApplicationFolder();

// A registered file type, named by dialogs.
struct FileType {
    std::string name;        // "text/plain"
    std::string extensions;  // ".txt"
    std::string mac_type;
    std::string mac_creator;
};
void RegisterFileType(const FileType& type);
void UnregisterFileType(const std::string& name);

// The save dialog: a file of the named type, proposed under the default name. Nothing when
// cancelled. A name typed without an extension is given the type's first (blanks and dots at its
// end dropped), so the open dialogs of the type list the file; the question whether to replace a
// file asks about that name. A name with another extension ("list.csv") keeps it; what follows a
// dot is an extension only where it is one to four Latin letters or digits with a letter among
// them, so a date ("2024.12.28") or Japanese after a dot is part of the name. Modal; from a fiber
// it suspends only that fiber. Both dialogs open in the folder of the file last accepted in either
// of them during this run, at first in the user's home folder; a cancelled dialog changes nothing,
// wherever the user looked. They open wide enough to show each file's size, kind and date whole,
// within the screen.
std::optional<FolderItem> GetSaveFolderItem(const std::string& type_name,
                                            const std::string& default_name);
// The open dialog for files of the named type. Nothing when cancelled.
std::optional<FolderItem> GetOpenFolderItem(const std::string& type_name);

// Reads a text file line by line: LF, CRLF and CR ends; a UTF-8 BOM is dropped; invalid UTF-8
// never crashes (bad bytes become U+FFFD).
class TextInputStream {
  public:
    // Nothing when the file cannot be opened or read.
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file);
    ~TextInputStream();
    // The next line without its end; "" past the end of the file.
    std::string ReadLine();
    bool EndOfFile();
    void Close();

  private:
    struct Impl;
    explicit TextInputStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Writes a text file through a new file in the same folder, which replaces the target only when
// Close finds every byte written, on the disk and closed; on any failure the new file is removed
// and the old file stays exactly as it was. Where the file system offers it, the new file has no
// name until it is whole, so a program killed in the middle of a save leaves nothing behind;
// elsewhere it is a hidden temporary file. Lines end with LF.
class TextOutputStream {
  public:
    // Nothing when the new file cannot be created, or when the target exists and is not a
    // regular file (a folder, a named pipe, a device) or is write-protected: it is left as it is.
    // A symbolic link to a file stays a link; the file it leads to is replaced.
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& file);
    ~TextOutputStream();  // discards the new file when Close was not reached
    // False once anything failed: the file can no longer be saved, so further lines are dropped.
    bool WriteLine(const std::string& line);
    // Finishes the file: writes what is left, syncs it to the disk, closes it and puts it in
    // place. False when anything failed since Create, or when the target has meanwhile become
    // something other than a regular file (the old file is then untouched, the new one gone).
    bool Close();

  private:
    struct Impl;
    explicit TextOutputStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
