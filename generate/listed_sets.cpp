#include "generate/listed_sets.h"

#include "game/number_text.h"

namespace generate {

void ListedSetIndex::AppendKey(std::span<const std::string> texts, std::string& key) {
    // Each text is written with its length in front, so no text can run into the next.
    for (const std::string& text : texts) {
        key += game::Str(text.size());
        key += ':';
        key += text;
    }
}

void ListedSetIndex::Sync(int32_t rows, std::span<const std::string> bottom,
                          const RowReader& read_row) {
    scratch_.clear();
    AppendKey(bottom, scratch_);
    if (rows == rows_ && scratch_ == bottom_key_) return;

    ++rebuilds_;
    keys_.clear();
    keys_.reserve(static_cast<size_t>(rows > 0 ? rows : 0));
    std::vector<std::string> texts;
    std::string key;
    for (int32_t row = 0; row < rows; ++row) {
        read_row(row, texts);
        key.clear();
        AppendKey(texts, key);
        keys_.insert(key);
    }
    rows_ = rows;
    bottom_key_ = scratch_;
}

bool ListedSetIndex::Contains(std::span<const std::string> texts) const {
    std::string key;
    AppendKey(texts, key);
    return keys_.count(key) != 0;
}

void ListedSetIndex::Appended(std::span<const std::string> texts) {
    std::string key;
    AppendKey(texts, key);
    keys_.insert(key);
    ++rows_;
    bottom_key_ = std::move(key);
}

}  // namespace generate
