// The real save and open dialogs, as a player sees them: the detail view shows each file's size,
// kind and date whole in a dialog that fits the screen, a cancelled dialog leaves the folder that
// the next one opens in, and a name typed without an extension is saved with the file type's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "test_support.h"

namespace {

// A save or open dialog asked for by a thread, as the program's commands ask for them.
class AskedDialog {
  public:
    explicit AskedDialog(bool save) {
        asking_.Body = [this, save] {
            answer_ = save ? fw::GetSaveFolderItem("text/plain", "list.txt")
                           : fw::GetOpenFolderItem("text/plain");
            answered_ = true;
        };
        asking_.Run();
    }

    // The dialog on screen, waited for; nullptr when none came in time.
    QFileDialog* Shown() const { return test::WaitForFileDialog(); }

    // Waits until the thread has its answer; false when none came in time.
    bool Answered() const {
        return test::RunEventLoopUntil([this] { return answered_; });
    }
    const std::optional<fw::FolderItem>& answer() const { return answer_; }

  private:
    fw::Thread asking_;
    bool answered_ = false;
    std::optional<fw::FolderItem> answer_;
};

std::string Canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath().toStdString();
}
std::string Canonical(const std::string& path) {
    return Canonical(QString::fromStdString(path));
}

class FileDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::RegisterFileType({"text/plain", ".txt", "TEXT", "????"});
        fw::testing::UseDialogAnswers(false);
    }
    void TearDown() override { fw::UnregisterFileType("text/plain"); }

    // Makes the dialogs open in `folder`, as a file accepted there does.
    static void UseFolder(const std::string& folder) {
        fw::testing::UseDialogAnswers(true);
        fw::testing::QueueDialogAnswer(folder + "/list.txt");
        fw::GetOpenFolderItem("text/plain");
        fw::testing::UseDialogAnswers(false);
    }
};

// The width a column of the view needs to show its heading and every text in it whole.
int NeededWidth(QTreeView* view, int column) {
    const QAbstractItemView* items = view;
    return std::max(items->sizeHintForColumn(column), view->header()->sectionSizeHint(column));
}

constexpr int kNameColumn = 0;
constexpr int kColumns = 4;  // name, size, kind, date of last change

TEST_F(FileDialogsTest, TheDetailViewShowsTheSizeKindAndDateWholeInADialogThatFitsTheScreen) {
    const struct {
        const char* what;
        std::string name;
        bool name_whole;
    } cases[] = {
        {"a name that fits beside its details", "７Vorel の予想番号 2024年12月28日.txt", true},
        {"a name longer than the screen has room for: the name is cut, never the details",
         std::string(150, 'W') + ".txt", false},
    };
    for (const auto& c : cases) {
        // A list whose size, kind and date are long texts: "266.95 KiB", the kind of a text file
        // in Japanese ("平文テキストドキュメント"), and a date with a two-digit day and hour.
        test::TemporaryFolder folder;
        const std::string list = folder.Write(c.name, std::string(273357, '1'));
        using namespace std::chrono;
        std::filesystem::last_write_time(
            std::filesystem::u8path(list),
            file_clock::from_sys(sys_days{year{2024} / 12 / 28} + seconds{(22 * 60 + 58) * 60}));
        UseFolder(folder.Path());

        for (const bool save : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (save ? ": save dialog" : ": open dialog"));
            AskedDialog asked(save);
            QFileDialog* dialog = asked.Shown();
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>();
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_NE(view, nullptr);
            ASSERT_NE(model, nullptr);
            ASSERT_EQ(dialog->viewMode(), QFileDialog::Detail);
            QHeaderView* header = view->header();
            ASSERT_EQ(header->count(), kColumns);

            // The texts are there once the folder is listed.
            const auto text = [&](int column) {
                return model->index(QString::fromStdString(list), column).data().toString();
            };
            ASSERT_TRUE(test::RunEventLoopUntil([&] { return !text(2).isEmpty(); }));
            const auto whole = [&](int column) {
                return header->sectionSize(column) >= NeededWidth(view, column);
            };
            // The room the size, kind and date columns leave in the view.
            const auto room_for_name = [&] {
                int room = view->viewport()->width();
                for (int column = kNameColumn + 1; column < kColumns; ++column) {
                    room -= header->sectionSize(column);
                }
                return room;
            };
            const auto fits = [&] {
                for (int column = kNameColumn + 1; column < kColumns; ++column) {
                    if (!whole(column)) return false;
                }
                return (!c.name_whole || whole(kNameColumn)) &&
                       header->length() <= view->viewport()->width() &&
                       header->sectionSize(kNameColumn) == room_for_name();
            };
            test::RunEventLoopUntil(fits);

            for (int column = kNameColumn + 1; column < kColumns; ++column) {
                EXPECT_TRUE(whole(column))
                    << text(column).toStdString() << ": " << header->sectionSize(column)
                    << " pixels for " << NeededWidth(view, column);
            }
            if (c.name_whole) {
                EXPECT_TRUE(whole(kNameColumn)) << header->sectionSize(kNameColumn)
                                                << " pixels for " << NeededWidth(view, kNameColumn);
            }
            // No column lies beyond the view's right edge, and the name takes all the room left.
            EXPECT_LE(header->length(), view->viewport()->width());
            EXPECT_EQ(header->sectionSize(kNameColumn), room_for_name());
            const QRect screen = dialog->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(dialog->frameGeometry()))
                << dialog->frameGeometry().width() << " x " << dialog->frameGeometry().height();

            test::KeyAsUser(dialog, Qt::Key_Escape);
            ASSERT_TRUE(asked.Answered());
        }
    }
}

// How the columns of a file dialog's detail view size themselves: each column's resize mode,
// and last whether the last column stretches.
std::vector<int> ColumnBehaviour(QFileDialog& dialog) {
    std::vector<int> behaviour;
    auto* view = dialog.findChild<QTreeView*>();
    if (view == nullptr) return behaviour;
    for (int column = 0; column < view->header()->count(); ++column) {
        behaviour.push_back(view->header()->sectionResizeMode(column));
    }
    behaviour.push_back(view->header()->stretchLastSection());
    return behaviour;
}

// The same, in a dialog as another program makes it: from the settings that every Qt program of
// the user shares, where a file dialog leaves the state of its columns for the next one.
std::vector<int> OtherProgramsColumnBehaviour() {
    QFileDialog other;
    return ColumnBehaviour(other);
}

TEST_F(FileDialogsTest, OtherProgramsDialogsKeepTheirOwnColumns) {
    test::TemporaryFolder folder;
    folder.Write("list.txt", "0\n");
    UseFolder(folder.Path());
    const std::vector<int> before = OtherProgramsColumnBehaviour();
    ASSERT_EQ(before.size(), kColumns + 1u);

    for (const bool save : {true, false}) {
        AskedDialog asked(save);
        QFileDialog* dialog = asked.Shown();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(ColumnBehaviour(*dialog), before);  // the program's own way while it is up
        test::KeyAsUser(dialog, Qt::Key_Escape);
        ASSERT_TRUE(asked.Answered());
    }

    EXPECT_EQ(OtherProgramsColumnBehaviour(), before);
}

// Types a text into the dialog's file name field and presses Return, as a player does.
void TypeAndReturn(QFileDialog* dialog, const std::string& text) {
    for (const char c : text) QTest::keyClick(dialog->windowHandle(), c);
    test::KeyAsUser(dialog, Qt::Key_Return);
}

// What a file dialog leaves for the next one in the settings that every Qt program of the user
// shares: the state of the detail view's columns and the width of the side bar.
struct SharedDialogSettings {
    QByteArray columns;
    int side_bar_width = -1;
};

SharedDialogSettings ReadSharedDialogSettings() {
    QSettings settings(QSettings::UserScope, "QtProject");
    settings.beginGroup("FileDialog");
    return {settings.value("treeViewHeader").toByteArray(),
            settings.value("sidebarWidth", -1).toInt()};
}

void WriteSharedDialogSettings(const SharedDialogSettings& shared) {
    QSettings settings(QSettings::UserScope, "QtProject");
    settings.beginGroup("FileDialog");
    settings.setValue("treeViewHeader", shared.columns);
    settings.setValue("sidebarWidth", shared.side_bar_width);
}

// The columns as a saved state of the detail view's columns has them.
struct Columns {
    std::vector<int> widths;  // a hidden column's too, the width it takes when shown again
    std::vector<bool> hidden;
    std::vector<int> order;  // the column at each place, from the left
    int sorted_by = -1;
    Qt::SortOrder sort_order = Qt::AscendingOrder;
    bool operator==(const Columns&) const = default;
};

void PrintTo(const Columns& columns, std::ostream* out) {
    const auto print = [out](const char* name, const auto& values) {
        *out << name << " {";
        for (const auto value : values) *out << " " << value;
        *out << " } ";
    };
    print("widths", columns.widths);
    print("hidden", columns.hidden);
    print("order", columns.order);
    *out << "sorted by " << columns.sorted_by
         << (columns.sort_order == Qt::AscendingOrder ? " ascending" : " descending");
}

Columns SavedColumns(const QByteArray& state) {
    QStandardItemModel model(0, kColumns);
    QHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    Columns columns;
    if (!header.restoreState(state)) return columns;
    for (int place = 0; place < header.count(); ++place) {
        columns.order.push_back(header.logicalIndex(place));
    }
    for (int column = 0; column < header.count(); ++column) {
        columns.hidden.push_back(header.isSectionHidden(column));
        header.showSection(column);
        columns.widths.push_back(header.sectionSize(column));
    }
    columns.sorted_by = header.sortIndicatorSection();
    columns.sort_order = header.sortIndicatorOrder();
    return columns;
}

// The state of the columns of a dialog as another program leaves it, with the given widths.
QByteArray OtherProgramsColumns(const std::vector<int>& widths) {
    QFileDialog other;
    auto* view = other.findChild<QTreeView*>();
    if (view == nullptr) return {};
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        view->header()->resizeSection(column, widths[column]);
    }
    return view->header()->saveState();
}

// True once the size, kind and date columns show their texts whole, side by side in the view.
bool DetailsWhole(QTreeView* view) {
    for (int column = kNameColumn + 1; column < kColumns; ++column) {
        if (view->header()->sectionSize(column) < NeededWidth(view, column)) return false;
    }
    return view->header()->length() <= view->viewport()->width();
}

// The columns of the program's dialogs size themselves to their texts while the dialog is up;
// the next dialog of any program of the user finds the columns and side bar as they were.
TEST_F(FileDialogsTest, ADialogLeavesTheColumnWidthsAndSideBarOfTheUsersDialogsAsTheyWere) {
    test::TemporaryFolder folder;
    // Long texts in the size, kind and date columns, which the columns are widened for.
    folder.Write("list.txt", std::string(273357, '1'));
    UseFolder(folder.Path());
    const std::vector<int> widths = {250, 100, 100, 150};
    const SharedDialogSettings users = {OtherProgramsColumns(widths), 170};
    ASSERT_EQ(SavedColumns(users.columns).widths, widths);

    const struct {
        const char* what;
        bool save;
        const char* typed;  // nullptr to cancel the dialog
    } cases[] = {
        {"a file saved", true, "new.txt"},
        {"a file opened", false, "list.txt"},
        {"an open dialog cancelled", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSharedDialogSettings(users);
        {
            AskedDialog asked(c.save);
            QFileDialog* dialog = asked.Shown();
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>();
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_NE(view, nullptr);
            ASSERT_NE(model, nullptr);
            const QString list = QString::fromStdString(folder.Path() + "/list.txt");
            ASSERT_TRUE(test::RunEventLoopUntil(
                [&] { return !model->index(list, 2).data().toString().isEmpty(); }));
            ASSERT_TRUE(test::RunEventLoopUntil([&] { return DetailsWhole(view); }));
            std::vector<int> shown;
            for (int column = 0; column < kColumns; ++column) {
                shown.push_back(view->header()->sectionSize(column));
            }
            ASSERT_NE(shown, widths);  // the columns sized to their texts meanwhile

            if (c.typed != nullptr) {
                TypeAndReturn(dialog, c.typed);
            } else {
                test::KeyAsUser(dialog, Qt::Key_Escape);
            }
            ASSERT_TRUE(asked.Answered());
            ASSERT_EQ(asked.answer().has_value(), c.typed != nullptr);
        }

        const SharedDialogSettings after = ReadSharedDialogSettings();
        EXPECT_EQ(SavedColumns(after.columns).widths, widths);
        EXPECT_TRUE(after.columns == users.columns) << "the columns' state differs";
        EXPECT_EQ(after.side_bar_width, users.side_bar_width);
    }
}

// What the player changes in the columns on purpose while a dialog is up stays for the next
// dialog, as in any program's; the widths the program gave the columns do not.
TEST_F(FileDialogsTest, WhatThePlayerChangesInTheColumnsStaysForTheNextDialog) {
    test::TemporaryFolder folder;
    folder.Write("list.txt", std::string(273357, '1'));
    UseFolder(folder.Path());
    const SharedDialogSettings users = {OtherProgramsColumns({250, 100, 100, 150}), 170};
    const Columns before = SavedColumns(users.columns);
    ASSERT_EQ(before.order, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_NE(before.sorted_by, 3);

    constexpr int kKindColumn = 2;
    constexpr int kDateColumn = 3;
    const struct {
        const char* what;
        std::function<void(QHeaderView*)> change;  // as the player changes the columns
        std::function<void(Columns&)> changed;     // what that changes in the saved columns
    } cases[] = {
        {"a click on the date heading sorts by date",
         [](QHeaderView* header) {
             test::ClickAsUser(header->viewport(),
                               QPoint(header->sectionViewportPosition(kDateColumn) +
                                          header->sectionSize(kDateColumn) / 2,
                                      header->height() / 2));
         },
         [](Columns& columns) {
             columns.sorted_by = kDateColumn;
             columns.sort_order = Qt::AscendingOrder;
         }},
        {"the kind column hidden from the heading's menu",
         [](QHeaderView* header) { header->actions().at(kKindColumn - 1)->trigger(); },
         [](Columns& columns) { columns.hidden[kKindColumn] = true; }},
        {"the date heading dragged before the kind",
         [](QHeaderView* header) { header->moveSection(kDateColumn, kKindColumn); },
         [](Columns& columns) {
             columns.order = {0, 1, kDateColumn, kKindColumn};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSharedDialogSettings(users);
        {
            AskedDialog asked(true);
            QFileDialog* dialog = asked.Shown();
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>();
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(test::RunEventLoopUntil([&] { return DetailsWhole(view); }));
            c.change(view->header());
            test::KeyAsUser(dialog, Qt::Key_Escape);
            ASSERT_TRUE(asked.Answered());
        }

        Columns expected = before;
        c.changed(expected);
        EXPECT_EQ(SavedColumns(ReadSharedDialogSettings().columns), expected);
    }
}

// Double-clicks a folder in the dialog's list, as a player does to look into it; false when the
// folder did not come into the list in time.
bool OpenFolderInList(QFileDialog* dialog, const std::string& folder) {
    auto* view = dialog->findChild<QTreeView*>();
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (view == nullptr || model == nullptr) return false;
    QRect row;
    const bool listed = test::RunEventLoopUntil([&] {
        row = view->visualRect(model->index(QString::fromStdString(folder)));
        return row.isValid();
    });
    if (!listed) return false;
    const QPoint point = view->viewport()->mapTo(dialog, row.center());
    QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

// A player who looks into other folders and then cancels has chosen nothing there: the next
// dialog opens where the last file was accepted, as if the cancelled one had never been shown.
TEST_F(FileDialogsTest, ACancelledDialogLeavesTheFolderTheNextOneOpensIn) {
    test::TemporaryFolder accepted_in;
    test::TemporaryFolder elsewhere;
    const std::string list = accepted_in.Write("list.txt", "0\n");
    std::filesystem::create_directory(std::filesystem::u8path(accepted_in.Path() + "/old"));
    elsewhere.Write("other.txt", "0\n");

    // The player goes to the first folder and opens the list there.
    {
        AskedDialog asked(false);
        QFileDialog* dialog = asked.Shown();
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QString::fromStdString(accepted_in.Path()));
        TypeAndReturn(dialog, "list.txt");
        ASSERT_TRUE(asked.Answered());
        ASSERT_TRUE(asked.answer());
        ASSERT_EQ(asked.answer()->Path(), list);
    }

    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "cancelled save dialog" : "cancelled open dialog");
        {
            AskedDialog asked(save);
            QFileDialog* dialog = asked.Shown();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(Canonical(dialog->directory().absolutePath()), Canonical(accepted_in.Path()));
            // Into a folder of the list by a double click, then to another one from the folder
            // box or the side bar, then cancel.
            ASSERT_TRUE(OpenFolderInList(dialog, accepted_in.Path() + "/old"));
            ASSERT_EQ(Canonical(dialog->directory().absolutePath()),
                      Canonical(accepted_in.Path() + "/old"));
            dialog->setDirectory(QString::fromStdString(elsewhere.Path()));
            ASSERT_EQ(Canonical(dialog->directory().absolutePath()), Canonical(elsewhere.Path()));
            test::KeyAsUser(dialog, Qt::Key_Escape);
            ASSERT_TRUE(asked.Answered());
            EXPECT_FALSE(asked.answer());
        }

        AskedDialog next(!save);
        QFileDialog* dialog = next.Shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Canonical(dialog->directory().absolutePath()), Canonical(accepted_in.Path()));
        test::KeyAsUser(dialog, Qt::Key_Escape);
        ASSERT_TRUE(next.Answered());
    }
}

// Types `name` over the name that the save dialog proposes (it comes selected in the name field),
// as a player types it (Latin letters, digits, blanks and dots on the keys, the Japanese through
// the input method), and presses Return.
void TypeOverNameAndReturn(QFileDialog* dialog, const QString& name) {
    auto* field = qobject_cast<QLineEdit*>(dialog->focusWidget());
    ASSERT_NE(field, nullptr) << "the name field has no keyboard";
    QString composed;
    const auto commit = [&] {
        if (composed.isEmpty()) return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QCoreApplication::sendEvent(field, &event);
        composed.clear();
    };
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            composed += c;
            continue;
        }
        commit();
        QTest::keyClick(dialog->windowHandle(), c.toLatin1());
    }
    commit();
    test::KeyAsUser(dialog, Qt::Key_Return);
}

// A name without an extension is saved with the file type's, so that the open dialogs list it;
// a name with an extension (of up to four letters) keeps it. A trailing dot or blank (the
// full-width blank an input method leaves too) is no extension and is dropped,
// and neither is a dot followed by digits alone (a date) or by other than Latin letters and
// digits: the player meant a name, and gets it listed.
TEST_F(FileDialogsTest, ANameWithoutAnExtensionIsSavedWithTheFileTypes) {
    test::TemporaryFolder folder;
    std::filesystem::create_directory(std::filesystem::u8path(folder.Path() + "/old"));
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"mychoice", "mychoice.txt"},         {"mychoice.txt", "mychoice.txt"},
        {"MyChoice.TXT", "MyChoice.TXT"},     {"list.csv", "list.csv"},
        {"mychoice.", "mychoice.txt"},        {"mychoice. ", "mychoice.txt"},
        {"mychoice.txt.", "mychoice.txt"},    {"ロト7 2024.12.28", "ロト7 2024.12.28.txt"},
        {"予想.最新", "予想.最新.txt"},       {"v.final", "v.final.txt"},
        {"old/mychoice", "old/mychoice.txt"}, {"mychoice　", "mychoice.txt"},
        {"list.json", "list.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        UseFolder(folder.Path());
        AskedDialog asked(true);
        QFileDialog* dialog = asked.Shown();
        ASSERT_NE(dialog, nullptr);
        TypeOverNameAndReturn(dialog, QString::fromUtf8(c.typed));
        ASSERT_TRUE(asked.Answered());
        ASSERT_TRUE(asked.answer());
        EXPECT_EQ(asked.answer()->Path(), folder.Path() + "/" + c.saved);
    }

    // The name of a folder opens the folder, as ever.
    UseFolder(folder.Path());
    AskedDialog asked(true);
    QFileDialog* dialog = asked.Shown();
    ASSERT_NE(dialog, nullptr);
    TypeOverNameAndReturn(dialog, "old");
    EXPECT_TRUE(test::RunEventLoopUntil([&] {
        return Canonical(dialog->directory().absolutePath()) == Canonical(folder.Path() + "/old");
    }));
    EXPECT_TRUE(dialog->isVisible());
    // Escape closes the list of completions that the typed name brought, then the dialog.
    if (QWidget* completions = QApplication::activePopupWidget()) {
        test::KeyAsUser(completions, Qt::Key_Escape);
    }
    test::KeyAsUser(dialog, Qt::Key_Escape);
    ASSERT_TRUE(asked.Answered());
    EXPECT_FALSE(asked.answer());
}

// Answers the first message box that shows while it lives with a click on `button`, from within
// the box's own loop, and keeps its text.
class AnswerToTheNextBox {
  public:
    explicit AnswerToTheNextBox(QMessageBox::StandardButton button) {
        QObject::connect(&look_, &QTimer::timeout, [this, button] {
            if (text_) return;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box == nullptr || !box->isVisible() || box->button(button) == nullptr) continue;
                text_ = box->text().toStdString();
                title_ = box->windowTitle();
                test::ClickAsUser(box->button(button));
                return;
            }
        });
        look_.start(10);
    }
    // The text of the box answered; nothing while none showed.
    const std::optional<std::string>& text() const { return text_; }
    // Its title as it showed.
    const QString& title() const { return title_; }

  private:
    QTimer look_;
    std::optional<std::string> text_;
    QString title_;
};

// The question whether to replace a file names the file that the save writes: with mychoice.txt
// there, a player who types "mychoice" is asked about mychoice.txt. "No" keeps the dialog open
// and chooses nothing; "Yes" chooses that file. The question carries the dialog's title, and
// where the window manager numbers windows whose captions are equal (kwin), a letter that shows
// nothing after it.
TEST_F(FileDialogsTest, TheReplaceQuestionNamesTheFileThatIsWritten) {
    fw::testing::SetManagerNumbersEqualCaptions(true);
    const std::string question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg("mychoice.txt")
            .toStdString();
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "not replaced");
        test::TemporaryFolder folder;
        const std::string old_file = folder.Write("mychoice.txt", "1\n01,02,03,04,05,06,07\n");
        UseFolder(folder.Path());
        AskedDialog asked(true);
        QFileDialog* dialog = asked.Shown();
        ASSERT_NE(dialog, nullptr);
        const QString dialog_title = dialog->windowTitle();
        EXPECT_FALSE(dialog_title.isEmpty());
        {
            const AnswerToTheNextBox answer(replace ? QMessageBox::Yes : QMessageBox::No);
            TypeOverNameAndReturn(dialog, "mychoice");
            ASSERT_TRUE(test::RunEventLoopUntil([&] { return answer.text().has_value(); }))
                << "no question came";
            EXPECT_EQ(*answer.text(), question);
            EXPECT_EQ(answer.title(), dialog_title + QChar(0x3164));
        }
        if (replace) {
            ASSERT_TRUE(asked.Answered());
            ASSERT_TRUE(asked.answer());
            EXPECT_EQ(asked.answer()->Path(), old_file);
        } else {
            EXPECT_TRUE(dialog->isVisible());
            test::KeyAsUser(dialog, Qt::Key_Escape);
            ASSERT_TRUE(asked.Answered());
            EXPECT_FALSE(asked.answer());
        }
        EXPECT_EQ(folder.Read("mychoice.txt"), "1\n01,02,03,04,05,06,07\n");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"mychoice.txt"});
    }
}

}  // namespace
