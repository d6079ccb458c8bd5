#pragma once
// The one way the program saves a list file (the set list, the hit list export, the choice list):
// the lines go through a text stream that replaces the chosen file only when all of them are on
// the disk, and a save that cannot finish says so.

#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/listbox.h"

namespace set_list_file {

// Writes `lines` (a count line and the set lines, as FileLines gives them) to `file`, yielding
// to the cooperative threads after every set line. True when the file now holds exactly those
// lines. Otherwise shows "ファイルを保存できません" and returns false: the old file is kept byte
// for byte and no temporary file is left; a target that is not a regular file (a folder, a named
// pipe, a device) is refused the same way and left as it is.
bool Save(const fw::FolderItem& file, const std::vector<std::string>& lines);

// The lines of a file holding the list's rows as they are now, the first `columns` cells of each
// row joined by "," (FileLines). A save takes this copy before it writes, so its count line
// counts exactly the lines it writes, whatever other threads do to the list while it pauses.
std::vector<std::string> ListLines(const fw::Listbox& list, int columns);

}  // namespace set_list_file
