/*
 * Registers the text type and keeps it in pTextPlain, which Release checks first, so a Release
 * without a registration does nothing.
 */
#include "app/file_types.h"

#include "game/game_texts.h"

namespace FileTypes {

void Initialize() {
    fw::FileType type;
    type.name = game::kListFileType;
    type.extensions = ".txt";
    type.mac_type = "TEXT";
    type.mac_creator = "????";
    pTextPlain = type;
    fw::RegisterFileType(*pTextPlain);
}

void Release() {
    if (!pTextPlain) return;
    fw::UnregisterFileType(pTextPlain->name);
    pTextPlain.reset();
}

}  // namespace FileTypes
