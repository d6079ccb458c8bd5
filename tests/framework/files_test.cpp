// Text files: line ends, byte order marks, invalid bytes, and writes that never destroy the
// old file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <map>

#include "framework/files.h"
#include "framework/testing.h"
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

using fw::testing::UnnamedSaveFiles;

// Each way a save may write its new file: unnamed until whole where the system offers that (named
// by the open file, or through its path in the table of open files), a hidden temporary file
// where it does not, and a copy into one where the unnamed file cannot be given a name.
const struct {
    const char* name;
    UnnamedSaveFiles use;
} kEveryWay[] = {
    {"unnamed file", UnnamedSaveFiles::kWhereOffered},
    {"no unnamed file offered", UnnamedSaveFiles::kRefused},
    {"unnamed file that cannot be linked", UnnamedSaveFiles::kNotLinkable},
    {"unnamed file linked through its path", UnnamedSaveFiles::kLinkableOnlyThroughItsPath},
};

TEST(TextOutputStream, WritesLfLinesAndReplacesTheOldFile) {
    for (const auto& way : kEveryWay) {
        SCOPED_TRACE(way.name);
        fw::testing::SetUnnamedSaveFiles(way.use);
        test::TemporaryFolder folder;
        const std::string path = folder.Write("list.txt", "old\r\n");
        auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
        ASSERT_TRUE(out);
        out->WriteLine("1");
        out->WriteLine("01,02,03");
        EXPECT_EQ(folder.Read("list.txt"), "old\r\n");  // untouched until the write is complete
        EXPECT_TRUE(out->Close());
        EXPECT_EQ(folder.Read("list.txt"), "1\n01,02,03\n");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
    }
}

TEST(TextOutputStream, AbandonedWriteKeepsTheOldFile) {
    for (const auto& way : kEveryWay) {
        SCOPED_TRACE(way.name);
        fw::testing::SetUnnamedSaveFiles(way.use);
        test::TemporaryFolder folder;
        const std::string path = folder.Write("list.txt", "old\n");
        {
            auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
            ASSERT_TRUE(out);
            out->WriteLine("new");
        }
        EXPECT_EQ(folder.Read("list.txt"), "old\n");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
    }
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

// The lines of a list of `sets` sets and the file they make.
std::vector<std::string> ListLines(int sets) {
    std::vector<std::string> lines = {std::to_string(sets)};
    for (int i = 0; i < sets; ++i) lines.push_back("01,02,03,04,05,06," + std::to_string(i % 37));
    return lines;
}
std::string FileOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Writes the lines with a stream of its own and closes it: 0 when the stream reported the file
// saved, 1 when it reported a failure, 2 when it could not even be created.
int SaveLines(const std::string& path, const std::vector<std::string>& lines) {
    auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
    if (!out) return 2;
    for (const std::string& line : lines) out->WriteLine(line);
    return out->Close() ? 0 : 1;
}

// A long list, many written blocks long, arrives whole whichever way the new file went: also
// through the copy made when the unnamed file cannot be given a name.
TEST(TextOutputStream, ALongListIsWrittenWholeEveryWay) {
    // Every line differs from every other, so a block lost, repeated or out of place shows.
    std::vector<std::string> lines = {"10000"};
    for (int i = 0; i < 10000; ++i) lines.push_back("01,02,03,04,05,06," + std::to_string(i));
    const std::string expected = FileOf(lines);
    for (const auto& way : kEveryWay) {
        SCOPED_TRACE(way.name);
        fw::testing::SetUnnamedSaveFiles(way.use);
        test::TemporaryFolder folder;
        const std::string path = folder.Write("list.txt", "2\n01,02\n03,04\n");

        EXPECT_EQ(SaveLines(path, lines), 0);

        const std::string written = folder.Read("list.txt");
        EXPECT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected) << "the bytes differ";
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
    }
}

TEST(TextOutputStream, AWriteThatFailsKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::vector<std::string> small = ListLines(50);
    const std::vector<std::string> large = ListLines(10000);  // larger than one written block
    const struct {
        const char* what;
        long room;  // bytes the disk takes before writes fail
        const std::vector<std::string>& lines;
        bool saved;
    } cases[] = {
        {"no room at all: the very first byte fails", 0, small, false},
        {"room for part of the list: the last flush fails", 400, small, false},
        {"room for some blocks of a long list: a write in the middle fails", 150000, large, false},
        {"room for exactly the whole file", static_cast<long>(FileOf(small).size()), small, true},
    };
    for (const auto& way : kEveryWay) {
        fw::testing::SetUnnamedSaveFiles(way.use);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.what);
            test::TemporaryFolder folder;
            const std::string path = folder.Write("list.txt", "2\n01,02\n03,04\n");

            const int result =
                test::RunInChildProcess([&] { return SaveLines(path, c.lines); }, c.room);

            EXPECT_EQ(result, c.saved ? 0 : 1);
            EXPECT_EQ(folder.Read("list.txt"), c.saved ? FileOf(c.lines) : "2\n01,02\n03,04\n");
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
        }
    }
}

TEST(TextOutputStream, ANewFileThatCannotBeWrittenWholeIsNotCreated) {
    for (const auto& way : kEveryWay) {
        SCOPED_TRACE(way.name);
        fw::testing::SetUnnamedSaveFiles(way.use);
        test::TemporaryFolder folder;
        const int result = test::RunInChildProcess(
            [&] { return SaveLines(folder.Path() + "/new.txt", ListLines(50)); }, 100);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(folder.Names().empty());
    }
}

// How many files the process has open.
long OpenDescriptorCount() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return std::distance(begin(entries), end(entries));
}

TEST(TextOutputStream, AFailedFlushToDiskOrCloseKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const struct {
        const char* name;
        fw::testing::SaveFault fault;
    } faults[] = {
        {"the flush to disk fails", fw::testing::SaveFault::kFlushToDiskFails},
        {"the close fails", fw::testing::SaveFault::kCloseFails},
    };
    for (const auto& way : kEveryWay) {
        fw::testing::SetUnnamedSaveFiles(way.use);
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(way.name) + ": " + fault.name);
            fw::testing::SetSaveFault(fault.fault);
            test::TemporaryFolder folder;
            folder.Write("old.txt", "2\n01,02\n03,04\n");
            const long open_before = OpenDescriptorCount();

            EXPECT_EQ(SaveLines(folder.Path() + "/old.txt", ListLines(50)), 1);
            EXPECT_EQ(SaveLines(folder.Path() + "/new.txt", ListLines(50)), 1);

            EXPECT_EQ(folder.Read("old.txt"), "2\n01,02\n03,04\n");
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.txt"});
            EXPECT_EQ(OpenDescriptorCount(), open_before);  // every file of the saves is closed
        }
    }
    fw::testing::SetSaveFault(fw::testing::SaveFault::kNone);
}

// True when files without a name can be made in the folder.
bool OffersUnnamedFiles(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The files without a name that the process has open: the size of each by its inode number.
std::map<ino_t, off_t> OpenUnnamedFiles() {
    std::map<ino_t, off_t> files;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        struct stat status {};
        if (::stat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_nlink == 0) {
            files[status.st_ino] = status.st_size;
        }
    }
    return files;
}

TEST(TextOutputStream, TheUnnamedFileItselfBecomesTheTargetWhereItCanBeLinked) {
    const struct {
        const char* name;
        UnnamedSaveFiles use;
        bool linked;  // the written file is the target afterwards, not a copy of it
    } cases[] = {
        {"linked by the open file", UnnamedSaveFiles::kWhereOffered, true},
        {"linked through its path", UnnamedSaveFiles::kLinkableOnlyThroughItsPath, true},
        {"copied", UnnamedSaveFiles::kNotLinkable, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder folder;
        if (!OffersUnnamedFiles(folder.Path())) GTEST_SKIP() << "no unnamed files here";
        fw::testing::SetUnnamedSaveFiles(c.use);
        const std::string path = folder.Write("list.txt", "old\n");
        const std::map<ino_t, off_t> before = OpenUnnamedFiles();
        auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
        ASSERT_TRUE(out);
        for (const std::string& line : ListLines(50)) out->WriteLine(line);
        std::vector<ino_t> written;
        for (const auto& [inode, size] : OpenUnnamedFiles()) {
            if (!before.contains(inode)) written.push_back(inode);
        }
        ASSERT_EQ(written.size(), 1u);

        ASSERT_TRUE(out->Close());

        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_ino == written[0], c.linked);
        EXPECT_EQ(folder.Read("list.txt"), FileOf(ListLines(50)));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
    }
}

// The unnamed file gets its name only once its last block is written and flushed to the disk: at
// its flush the folder holds no new name yet, and the file flushed holds the whole list.
TEST(TextOutputStream, TheUnnamedFileIsNamedOnlyAfterItsLastWriteAndItsFlush) {
    const std::vector<std::string> lines = ListLines(10000);  // its last block written at the close
    const std::string whole = FileOf(lines);
    for (const auto& way : kEveryWay) {
        if (way.use == UnnamedSaveFiles::kRefused) continue;  // no unnamed file to name
        SCOPED_TRACE(way.name);
        test::TemporaryFolder folder;
        if (!OffersUnnamedFiles(folder.Path())) GTEST_SKIP() << "no unnamed files here";
        fw::testing::SetUnnamedSaveFiles(way.use);
        const std::string path = folder.Write("list.txt", "old\n");
        const std::map<ino_t, off_t> before = OpenUnnamedFiles();
        // At each flush: the folder's names and the sizes of the save's unnamed files.
        std::vector<std::pair<std::vector<std::string>, std::vector<off_t>>> flushes;
        fw::testing::SetAtFlushToDisk([&] {
            std::vector<off_t> sizes;
            for (const auto& [inode, size] : OpenUnnamedFiles()) {
                if (!before.contains(inode)) sizes.push_back(size);
            }
            flushes.emplace_back(folder.Names(), sizes);
        });

        EXPECT_EQ(SaveLines(path, lines), 0);
        fw::testing::SetAtFlushToDisk(nullptr);

        // The first flush is the unnamed file's; a copy, named from its start, has its own later.
        ASSERT_FALSE(flushes.empty());
        EXPECT_EQ(flushes[0].first, std::vector<std::string>{"list.txt"});
        EXPECT_EQ(flushes[0].second, std::vector<off_t>{static_cast<off_t>(whole.size())});
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
        EXPECT_TRUE(folder.Read("list.txt") == whole);
    }
}

TEST(TextOutputStream, ASaveKilledHalfWayLeavesOnlyTheOldWholeFile) {
    const struct {
        const char* what;
        int sets;  // written before the kill
    } cases[] = {
        {"killed before the first line", 0},
        {"killed with several blocks of the list written", 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TemporaryFolder folder;
        if (!OffersUnnamedFiles(folder.Path())) GTEST_SKIP() << "no unnamed files here";
        const std::string old_file = FileOf(ListLines(3));
        const std::string path = folder.Write("list.txt", old_file);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);

        // The child writes part of a list, tells the parent so through the pipe and waits to
        // be killed in the middle of its save.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
            if (!out) ::_exit(2);
            for (const std::string& line : ListLines(c.sets)) out->WriteLine(line);
            [[maybe_unused]] const ssize_t told = ::write(ready[1], "w", 1);
            ::sleep(30);
            ::_exit(3);
        }
        ::close(ready[1]);
        pollfd written{ready[0], POLLIN, 0};
        const bool told = ::poll(&written, 1, 20000) == 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);

        ASSERT_TRUE(told) << "the child did not get to the middle of its save";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
        EXPECT_EQ(folder.Read("list.txt"), old_file);
    }
}

TEST(TextOutputStream, ATargetThatIsNoFileIsRefusedAndLeftAsItIs) {
    test::TemporaryFolder folder;
    const std::string pipe = folder.Path() + "/pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string subfolder = folder.Path() + "/folder.txt";
    std::filesystem::create_directory(subfolder);
    folder.Write("folder.txt/inside", "kept");
    std::filesystem::create_symlink(folder.Path() + "/nowhere", folder.Path() + "/dangling.txt");

    for (const std::string name : {"pipe.txt", "folder.txt", "dangling.txt"}) {
        // In a child with a deadline: opening a named pipe for writing would wait for a reader.
        const int result = test::RunInChildProcess(
            [&] { return SaveLines(folder.Path() + "/" + name, ListLines(3)); }, std::nullopt,
            10000);
        EXPECT_EQ(result, 2) << name;
    }
    struct stat status {};
    ASSERT_EQ(::lstat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(subfolder));
    EXPECT_EQ(folder.Read("folder.txt/inside"), "kept");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() + "/dangling.txt"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dangling.txt", "folder.txt", "pipe.txt"}));
}

TEST(TextOutputStream, ATargetThatTurnsIntoAPipeOrAFolderWhileWrittenIsRefusedAndLeftAsItIs) {
    using Kind = std::filesystem::file_type;
    for (const auto& way : kEveryWay) {
        fw::testing::SetUnnamedSaveFiles(way.use);
        for (const Kind kind : {Kind::fifo, Kind::directory}) {
            SCOPED_TRACE(std::string(way.name) + (kind == Kind::fifo ? ": pipe" : ": folder"));
            test::TemporaryFolder folder;
            const std::string path = folder.Write("list.txt", "old\n");
            auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
            ASSERT_TRUE(out);
            for (const std::string& line : ListLines(50)) out->WriteLine(line);

            // Between the start of the save and its end, the file gives way to another kind.
            std::filesystem::remove(path);
            if (kind == Kind::fifo) {
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            } else {
                std::filesystem::create_directory(path);
                folder.Write("list.txt/inside", "kept");
            }

            EXPECT_FALSE(out->Close());
            EXPECT_EQ(std::filesystem::symlink_status(path).type(), kind);
            if (kind == Kind::directory) {
                EXPECT_EQ(folder.Read("list.txt/inside"), "kept");
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path),
                                        std::filesystem::directory_iterator()),
                          1);
            }
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
        }
    }
}

TEST(TextOutputStream, TheNewFileKeepsTheOldOnesPermissionsAndALinkStaysALink) {
    for (const auto& way : kEveryWay) {
        SCOPED_TRACE(way.name);
        fw::testing::SetUnnamedSaveFiles(way.use);
        test::TemporaryFolder folder;
        const std::string real = folder.Write("real.txt", "old\n");
        const auto permissions = std::filesystem::perms::owner_read |
                                 std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_read;
        std::filesystem::permissions(real, permissions);
        const std::string link = folder.Path() + "/link.txt";
        std::filesystem::create_symlink(real, link);

        EXPECT_EQ(SaveLines(link, {"1", "01,02"}), 0);

        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(folder.Read("real.txt"), "1\n01,02\n");
        EXPECT_EQ(std::filesystem::status(real).permissions(), permissions);
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.txt", "real.txt"}));
    }
}

TEST(TextOutputStream, ANewFileGetsThePermissionsEveryNewFileGets) {
    const mode_t umask_before = ::umask(027);
    for (const auto& way : kEveryWay) {
        SCOPED_TRACE(way.name);
        fw::testing::SetUnnamedSaveFiles(way.use);
        test::TemporaryFolder folder;

        EXPECT_EQ(SaveLines(folder.Path() + "/new.txt", {"1", "01,02"}), 0);

        struct stat status {};
        ASSERT_EQ(::stat((folder.Path() + "/new.txt").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }
    ::umask(umask_before);
}

TEST(FolderItem, ChildAndName) {
    const fw::FolderItem folder("/tmp/some folder");
    EXPECT_EQ(folder.Child("match7.txt").Path(), "/tmp/some folder/match7.txt");
    EXPECT_EQ(folder.Child("７Vorel.txt").Name(), "７Vorel.txt");
}

}  // namespace
