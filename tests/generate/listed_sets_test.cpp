// The index of the listed sets that the duplicate test looks candidates up in: it must answer
// exactly like comparing the candidate with every row, also after the list has been emptied,
// sorted or refilled behind its back, and it must not read the whole list again for every set
// the run appends.
#include "generate/listed_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Set = std::vector<std::string>;

// A list of sets and the index kept beside it, synced the way a run does before each lookup.
class ListWithIndex {
  public:
    std::vector<Set> rows;
    generate::ListedSetIndex index;

    bool Listed(const Set& candidate) {
        if (rows.empty()) return false;
        index.Sync(static_cast<int32_t>(rows.size()), rows.back(),
                   [this](int32_t row, std::vector<std::string>& texts) {
                       texts = rows[static_cast<size_t>(row)];
                   });
        return index.Contains(candidate);
    }
    void Append(const Set& set) {
        rows.push_back(set);
        index.Appended(set);
    }
};

TEST(ListedSetIndex, FindsADuplicateOfAnyRowAndNothingElse) {
    ListWithIndex list;
    list.rows = {{"01", "02", "03", "04", "05"},
                 {"06", "07", "08", "09", "10"},
                 {"11", "12", "13", "14", "15"}};
    for (const Set& row : list.rows) EXPECT_TRUE(list.Listed(row)) << row[0];
    EXPECT_FALSE(list.Listed({"01", "02", "03", "04", "06"}));  // one text differs
    EXPECT_FALSE(list.Listed({"1", "02", "03", "04", "05"}));   // "1" is not the text "01"
    EXPECT_FALSE(list.Listed({"01", "02", "03", "04"}));        // fewer texts
}

TEST(ListedSetIndex, TextsNeverRunIntoEachOther) {
    ListWithIndex list;
    list.rows = {{"1", "23"}, {"a:b", ""}};
    EXPECT_FALSE(list.Listed({"12", "3"}));
    EXPECT_FALSE(list.Listed({"a", ":b"}));
    EXPECT_TRUE(list.Listed({"a:b", ""}));
}

TEST(ListedSetIndex, AppendedSetsAreFoundWithoutReadingTheListAgain) {
    ListWithIndex list;
    list.rows = {{"01", "02"}};
    for (int i = 0; i < 2000; ++i) {
        const Set set = {std::to_string(i), "x"};
        ASSERT_FALSE(list.Listed(set));
        list.Append(set);
    }
    EXPECT_TRUE(list.Listed({"0", "x"}));
    EXPECT_TRUE(list.Listed({"1999", "x"}));
    EXPECT_TRUE(list.Listed({"01", "02"}));
    EXPECT_EQ(list.index.Rebuilds(), 1);  // only the first lookup read the whole list
}

TEST(ListedSetIndex, AListChangedBehindItsBackIsReadAgain) {
    ListWithIndex list;
    list.rows = {{"01", "02"}, {"03", "04"}, {"05", "06"}};
    ASSERT_TRUE(list.Listed({"03", "04"}));

    // A heading click sorts the list: the same rows, another bottom row.
    std::reverse(list.rows.begin(), list.rows.end());
    EXPECT_TRUE(list.Listed({"05", "06"}));
    EXPECT_FALSE(list.Listed({"07", "08"}));
    EXPECT_EQ(list.index.Rebuilds(), 2);

    // A reset empties the list; the run then appends its set to the empty list.
    list.rows.clear();
    list.Append({"07", "08"});
    EXPECT_FALSE(list.Listed({"03", "04"}));
    EXPECT_TRUE(list.Listed({"07", "08"}));

    // A load replaces the list with other rows.
    list.rows = {{"09", "10"}, {"11", "12"}, {"13", "14"}, {"15", "16"}};
    EXPECT_FALSE(list.Listed({"07", "08"}));
    EXPECT_TRUE(list.Listed({"11", "12"}));
}

}  // namespace
