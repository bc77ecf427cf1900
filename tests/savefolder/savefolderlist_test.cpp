// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
// The list of a save folder's characters following the folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "savefolder/savefolderlist.h"
#include "tests/cli/tempfolder.h"

namespace tallowby {
namespace {

using test::TempFolder;

SaveFileEntry Entry(const std::string& path, std::uint64_t size, std::int64_t ticks) { return {path, size, ticks}; }

SaveSummary Named(const std::string& name) {
    SaveSummary s;
    s.name = name;
    s.hasValues = true;
    return s;
}

std::vector<std::string> Paths(const std::vector<SaveFileEntry>& entries) {
    std::vector<std::string> paths;
    for (const auto& e : entries) paths.push_back(e.path);
    return paths;
}

TEST(ListSaveFiles, SavesOnlySortedByPath) {
    TempFolder dir;
    for (const char* name : {"b.d2s", "A.D2S", "c.d2s.bak", "notes.txt", ".d2s"}) dir.Write(name, {1, 2, 3});
    std::filesystem::create_directory(dir / "folder.d2s");
    const auto entries = ListSaveFiles(dir / "");
    ASSERT_EQ(Paths(entries), (std::vector<std::string>{dir / "A.D2S", dir / "b.d2s"}));
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_TRUE(ListSaveFiles(dir / "missing").empty());
    EXPECT_TRUE(ListSaveFiles("").empty());
}

// Only new and changed files are read; a read summary lands in its row;
// gone files lose theirs.
TEST(SaveFolderList, FollowsListings) {
    SaveFolderList list;
    const std::vector<SaveFileEntry> first{Entry("a", 10, 1), Entry("b", 10, 1), Entry("c", 10, 1)};
    FolderChanges changes = list.Compare(first);
    EXPECT_EQ(Paths(changes.added), (std::vector<std::string>{"a", "b", "c"}));
    list.Reading(changes.added);
    // Listed again while being read: nothing is asked for twice.
    changes = list.Compare(first);
    EXPECT_TRUE(changes.added.empty() && changes.changed.empty() && changes.removed.empty());
    for (const auto& e : first) {
        const auto placed = list.Read(e, Named(e.path));
        ASSERT_TRUE(placed);
        EXPECT_TRUE(placed->added);
    }
    ASSERT_EQ(list.Rows().size(), 3u);
    EXPECT_EQ(list.ReadingCount(), 0u);

    // b written anew (its time changed), c deleted, d new.
    const std::vector<SaveFileEntry> second{Entry("a", 10, 1), Entry("b", 10, 2), Entry("d", 5, 1)};
    changes = list.Compare(second);
    EXPECT_EQ(Paths(changes.changed), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Paths(changes.added), (std::vector<std::string>{"d"}));
    EXPECT_EQ(changes.removed, (std::vector<std::string>{"c"}));
    EXPECT_EQ(list.Remove("c"), std::optional<std::size_t>(2));
    list.Reading(changes.changed);
    list.Reading(changes.added);
    const auto replaced = list.Read(second[1], Named("b2"));
    ASSERT_TRUE(replaced);
    EXPECT_FALSE(replaced->added);
    EXPECT_EQ(list.Rows()[replaced->index].summary.name, "b2");
    EXPECT_EQ(list.Read(second[2], Named("d"))->index, 2u);
    EXPECT_EQ(list.IndexOf("d"), std::optional<std::size_t>(2));
    EXPECT_FALSE(list.IndexOf("c"));
}

// A file that changes again while it is read is read once more, and the
// older summary is not shown over the newer; one removed meanwhile gets no row.
TEST(SaveFolderList, ChangesWhileReading) {
    SaveFolderList list;
    const SaveFileEntry old = Entry("a", 10, 1);
    const SaveFileEntry newer = Entry("a", 12, 2);
    list.Reading({old, Entry("gone", 1, 1)});
    FolderChanges changes = list.Compare({newer});
    EXPECT_EQ(Paths(changes.changed), (std::vector<std::string>{"a"}));
    EXPECT_EQ(changes.removed, (std::vector<std::string>{"gone"}));
    list.Remove("gone");
    list.Reading(changes.changed);
    EXPECT_FALSE(list.Read(old, Named("old")));
    EXPECT_FALSE(list.Read(Entry("gone", 1, 1), Named("gone")));
    ASSERT_TRUE(list.Read(newer, Named("new")));
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].summary.name, "new");
}

}  // namespace
}  // namespace tallowby
