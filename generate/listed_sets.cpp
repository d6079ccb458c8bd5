/*
 * Turns each row into a key, the bits of the set its texts spell or else the joined texts, and
 * files it in one of two hash sets. A lookup builds the same key, so it needs to search only one
 * of them. Contains takes the index as it stands, so Sync has to come first.
 */
#include "generate/listed_sets.h"

#include <optional>
#include <utility>

#include "game/number_text.h"

namespace generate {

ListedSetIndex::Key ListedSetIndex::KeyOf(std::span<const std::string> texts) {
    Key key;
    // An empty row spells a set with no bits, and 0 marks a text key, so it takes the text form.
    if (const std::optional<NumberSet> set = SetSpelledBy(texts); set && set->bits != 0) {
        key.set_bits = set->bits;
        return key;
    }
    for (const std::string& text : texts) {
        key.texts += game::Str(text.size());
        key.texts += ':';
        key.texts += text;
    }
    return key;
}

void ListedSetIndex::Insert(Key key) {
    if (key.set_bits != 0) {
        sets_.insert(key.set_bits);
    } else {
        other_rows_.insert(key.texts);
    }
    ++rows_;
    bottom_ = std::move(key);
}

void ListedSetIndex::Sync(int32_t rows, std::span<const std::string> bottom,
                          const RowReader& read_row) {
    const Key bottom_now = KeyOf(bottom);
    if (rows == rows_ && bottom_now == bottom_) return;

    ++rebuilds_;
    sets_.clear();
    other_rows_.clear();
    // A negative count would become a huge size_t.
    sets_.reserve(static_cast<size_t>(rows > 0 ? rows : 0));
    rows_ = 0;
    std::vector<std::string> texts;
    for (int32_t row = 0; row < rows; ++row) {
        read_row(row, texts);
        Insert(KeyOf(texts));
    }
    // The caller's values replace what Insert left, because the next Sync compares against them.
    rows_ = rows;
    bottom_ = bottom_now;
}

bool ListedSetIndex::Contains(std::span<const std::string> texts) const {
    const Key key = KeyOf(texts);
    return key.set_bits != 0 ? sets_.count(key.set_bits) != 0 : other_rows_.count(key.texts) != 0;
}

void ListedSetIndex::Appended(std::span<const std::string> texts) {
    Insert(KeyOf(texts));
}

void ListedSetIndex::Appended(NumberSet set) {
    Key key;
    key.set_bits = set.bits;
    Insert(std::move(key));
}

}  // namespace generate
