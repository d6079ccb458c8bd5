// Text files: line ends, byte order marks, invalid bytes, and writes that never destroy the
// old file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "framework/files.h"
#include "test_support.h"

namespace {

std::vector<std::string> ReadAll(const std::string& path) {
    std::vector<std::string> lines;
    auto in = fw::TextInputStream::Open(fw::FolderItem(path));
    if (!in) return {"<unreadable>"};
    while (!in->EndOfFile()) lines.push_back(in->ReadLine());
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(TextInputStream, ReadsEveryLineEndingAndBomAlike) {
    const std::vector<LineCase> cases = {
        {"lf", "2\n01,02\n03,04\n", {"2", "01,02", "03,04"}},
        {"crlf", "2\r\n01,02\r\n03,04\r\n", {"2", "01,02", "03,04"}},
        {"cr", "2\r01,02\r03,04\r", {"2", "01,02", "03,04"}},
        {"bom",
         "\xEF\xBB\xBF"
         "2\r\n01,02\r\n03,04",
         {"2", "01,02", "03,04"}},
        {"no final end", "2\n01,02", {"2", "01,02"}},
        {"blank lines", "\n\n", {"", ""}},
        {"empty", "", {}},
    };
    test::TemporaryFolder folder;
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAll(folder.Write("f.txt", c.bytes)), c.lines) << c.name;
    }
}

TEST(TextInputStream, InvalidBytesBecomeReplacementCharacters) {
    test::TemporaryFolder folder;
    const auto lines = ReadAll(folder.Write("bad.txt", "a\xFF\xC3(b\n\xE3\x81\x82\n"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "a\xEF\xBF\xBD\xEF\xBF\xBD(b");
    EXPECT_EQ(lines[1], "\xE3\x81\x82");  // well-formed text is kept as it is
}

TEST(TextInputStream, ReadPastTheEndGivesEmptyText) {
    test::TemporaryFolder folder;
    auto in = fw::TextInputStream::Open(fw::FolderItem(folder.Write("one.txt", "x\n")));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), "x");
    EXPECT_TRUE(in->EndOfFile());
    EXPECT_EQ(in->ReadLine(), "");
}

TEST(TextInputStream, MissingFolderOrUnreadableGivesNothing) {
    test::TemporaryFolder folder;
    EXPECT_FALSE(fw::TextInputStream::Open(fw::FolderItem(folder.Path() + "/none.txt")));
    EXPECT_FALSE(fw::TextInputStream::Open(fw::FolderItem(folder.Path())));
    EXPECT_FALSE(fw::TextInputStream::Open(fw::FolderItem("")));
}

TEST(TextOutputStream, WritesLfLinesAndReplacesTheOldFile) {
    test::TemporaryFolder folder;
    const std::string path = folder.Write("list.txt", "old\r\n");
    auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
    ASSERT_TRUE(out);
    out->WriteLine("1");
    out->WriteLine("01,02,03");
    EXPECT_EQ(folder.Read("list.txt"), "old\r\n");  // untouched until the write is complete
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(folder.Read("list.txt"), "1\n01,02,03\n");
}

TEST(TextOutputStream, AbandonedWriteKeepsTheOldFile) {
    test::TemporaryFolder folder;
    const std::string path = folder.Write("list.txt", "old\n");
    {
        auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
        ASSERT_TRUE(out);
        out->WriteLine("new");
    }
    EXPECT_EQ(folder.Read("list.txt"), "old\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(TextOutputStream, FolderThatCannotBeWrittenIsReported) {
    if (geteuid() == 0) {
        // Root writes anywhere; a path below a regular file can never be created.
        test::TemporaryFolder folder;
        const std::string file = folder.Write("plain", "x");
        EXPECT_FALSE(fw::TextOutputStream::Create(fw::FolderItem(file + "/list.txt")));
        return;
    }
    test::TemporaryFolder folder;
    std::filesystem::permissions(
        folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(fw::TextOutputStream::Create(fw::FolderItem(folder.Path() + "/list.txt")));
}

TEST(FolderItem, ChildAndName) {
    const fw::FolderItem folder("/tmp/some folder");
    EXPECT_EQ(folder.Child("match7.txt").Path(), "/tmp/some folder/match7.txt");
    EXPECT_EQ(folder.Child("７Vorel.txt").Name(), "７Vorel.txt");
}

}  // namespace
