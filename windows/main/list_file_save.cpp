/*
 * Saves a list by first copying its cells into lines and then writing those lines to a stream.
 * Save pauses between lines, so it works on the copy and never on the list. Success is judged by
 * closing the stream, and each failure ends in the same message.
 */
#include "windows/main/list_file_save.h"

#include <memory>

#include "framework/services.h"
#include "framework/thread.h"
#include "game/game_texts.h"
#include "windows/main/set_list_file.h"

namespace set_list_file {

bool Save(const fw::FolderItem& file, const std::vector<std::string>& lines) {
    bool saved = false;
    if (std::unique_ptr<fw::TextOutputStream> stream = fw::TextOutputStream::Create(file)) {
        bool writing = true;
        for (size_t i = 0; i < lines.size() && writing; ++i) {
            writing = stream->WriteLine(lines[i]);
            if (i > 0) fw::Yield();
        }
        // The file replaces the old one only when every line reached the disk.
        saved = stream->Close();
    }
    if (!saved) fw::MsgBox(game::kCannotSaveMessage);
    return saved;
}

std::vector<std::string> ListLines(const fw::Listbox& list, int columns) {
    const int rows = list.ListCount();
    std::vector<std::vector<std::string>> sets;
    sets.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        std::vector<std::string>& set = sets.emplace_back();
        for (int column = 0; column < columns; ++column) set.push_back(list.Cell(row, column));
    }
    return FileLines(sets);
}

}  // namespace set_list_file
