#pragma once
// The one way the program reads a list file (into the set list or the choice list): the count
// line, then, when it announces sets, the set lines as game::ReadCountedLines takes them: every
// line the file holds up to the count, so a saved list of any size loads back whole.

#include <optional>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/listbox.h"

namespace set_list_file {

struct ListFile {
    std::string count_line;
    // The set lines: none when the count line announces no set (AnnouncedSets).
    std::vector<std::string> set_lines;
};

// Reads `file`, yielding to the cooperative threads after every set line; the stream is closed
// on every path. Nothing when the file cannot be opened or read: then "ファイルを読み込めません"
// has been shown.
std::optional<ListFile> Read(const fw::FolderItem& file);

// Replaces every row of `list` by one row per set line of the file, the line's first K fields
// (SetFields) in columns 0 to K − 1, passed through `fields` (the window's field buffer,
// elements 1 to K, emptied after); yields after every row. Each line's fields land in the row
// appended for it, whatever other threads add at the pauses.
void ReplaceRows(fw::Listbox& list, const ListFile& file, std::vector<std::string>& fields);

}  // namespace set_list_file
