/*
 * Loads a list in two separate steps. Read takes the file's lines into memory and closes the
 * stream; ReplaceRows then clears the list and fills it from that copy. A file that cannot be
 * opened yields no result before any row has been touched.
 */
#include "windows/main/list_file_load.h"

#include <memory>

#include "framework/services.h"
#include "framework/thread.h"
#include "game/counted_lines.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "windows/main/set_list_file.h"

namespace set_list_file {

std::optional<ListFile> Read(const fw::FolderItem& file) {
    std::unique_ptr<fw::TextInputStream> stream = fw::TextInputStream::Open(file);
    if (!stream) {
        fw::MsgBox(game::kCannotReadMessage);
        return std::nullopt;
    }
    ListFile read;
    read.count_line = stream->ReadLine();
    // Without an announced count the result is still a ListFile, just with no set lines, so
    // ReplaceRows then leaves the list empty.
    if (const std::optional<int32_t> announced = AnnouncedSets(read.count_line)) {
        read.set_lines = game::ReadCountedLines(
            *announced, [&stream] { return stream->ReadLine(); },
            [&stream] { return stream->EndOfFile(); }, [] { fw::Yield(); });
    }
    stream->Close();
    return read;
}

void ReplaceRows(fw::Listbox& list, const ListFile& file, std::vector<std::string>& fields) {
    const int numbers = game::Game().numbers_per_set;
    fields.assign(static_cast<size_t>(numbers) + 1, std::string());
    list.DeleteAllRows();
    for (const std::string& line : file.set_lines) {
        const std::vector<std::string> line_fields = SetFields(line, numbers);
        for (int j = 0; j < numbers; ++j) {
            fields[static_cast<size_t>(j) + 1] = line_fields[static_cast<size_t>(j)];
        }
        list.AddRow("");
        // Taken right after AddRow with no yield between, so it is the new row; an index kept
        // across the yield below could go stale.
        const int row = list.ListCount() - 1;
        for (int j = 0; j < numbers; ++j) list.SetCell(row, j, fields[static_cast<size_t>(j) + 1]);
        fw::Yield();
    }
    fields.assign(static_cast<size_t>(numbers) + 1, std::string());
}

}  // namespace set_list_file
