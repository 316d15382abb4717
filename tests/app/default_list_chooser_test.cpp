/*
 * Tests DefaultListChooser, which replaces the default fund list file in the working folder with a
 * named list's contents, or with nothing, and then calls a reload callback. Before each test the
 * fixture writes an old default and a six-fund list. accept() passes the scripted UI, the folder
 * and a callback that counts reloads. Success gives exactly one reload. A refused name or an
 * unwritable default must leave the old default's bytes, show one exclamation message, and never
 * reload.
 */
#include "app/default_list_chooser.hpp"

#include "files/fund_list_file.hpp"
#include "fund_workspace.hpp"
#include "app/scripted_user_interface.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace marivelt::testing {
namespace {

// A single CRLF-ended line. Tests compare the default file against it byte for byte to prove it
// was left alone.
constexpr const char* kOldDefault = "Old 05 s1 OLDXX.mfd\r\n";

class DefaultListChooserTest : public ::testing::Test {
protected:
    DefaultListChooserTest() {
        workspace.write(kDefaultListFileName, kOldDefault);
        workspace.list("six.lst", {"A.mfd", "B.mfd", "C.mfd", "D.mfd", "E.mfd", "F.mfd"});
    }

    bool accept() {
        // The callback only counts calls; success cases expect one, failure cases none.
        return chooser.accept(ui, workspace.path(), [this] { ++reloads; });
    }
    std::string defaultList() const { return contentOf(workspace.path() / kDefaultListFileName); }

    FundWorkspace workspace;
    ScriptedUserInterface ui;
    DefaultListChooser chooser;
    int reloads = 0;
};

TEST_F(DefaultListChooserTest, StartsWithNoNameAndTheFileOption) {
    EXPECT_EQ(chooser.name(), "");
    EXPECT_EQ(chooser.option(), DefaultListChooser::Option::UseThisFile);
}

TEST_F(DefaultListChooserTest, NoDefaultLeavesAnEmptyDefaultAndReloads) {
    // NoDefault must give an empty default whether or not one existed. The second pass removes the
    // file first.
    for (const bool defaultExists : {true, false}) {
        SCOPED_TRACE(defaultExists);
        if (!defaultExists) {
            std::filesystem::remove(workspace.path() / kDefaultListFileName);
        }
        reloads = 0;
        chooser.setName("six.lst");  // ignored with this option
        chooser.setOption(DefaultListChooser::Option::NoDefault);
        EXPECT_TRUE(accept());
        EXPECT_EQ(defaultList(), "");
        EXPECT_EQ(reloads, 1);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DefaultListChooserTest, TheNameIsTakenFromTheWorkingDirectory) {
    const TemporaryFolder elsewhere;
    const auto other = elsewhere.write("six.lst", "Other.mfd\r\n");
    // A bare name, an absolute path into another folder, and a relative path with folders all end
    // up copying the working folder's six.lst. Had the other folder's file been read, the default
    // would hold Other.mfd.
    for (const std::string& typed : {std::string("six.lst"), other.string(), std::string("sub/folder/six.lst")}) {
        SCOPED_TRACE(typed);
        // The old default is put back each pass, so every pass must do the copy itself.
        workspace.write(kDefaultListFileName, kOldDefault);
        reloads = 0;
        chooser.setName(typed);
        EXPECT_TRUE(accept());
        EXPECT_EQ(defaultList(), "A.mfd\r\nB.mfd\r\nC.mfd\r\nD.mfd\r\nE.mfd\r\nF.mfd\r\n");
        EXPECT_EQ(reloads, 1);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DefaultListChooserTest, ANameThatLeadsToNoFundsKeepsTheDefault) {
    workspace.write("empty.lst", "");
    // Holds only blank lines, so it names no funds.
    workspace.write("blank.lst", "\r\n  \r\n");
    // A folder carrying a list's name counts as no list.
    std::filesystem::create_directory(workspace.path() / "folder.lst");
    const struct {
        std::string name;
        std::string told;  // part of the message
    } cases[] = {
        {"", "Pick or type the name"},
        {"some/folder/", "Pick or type the name"},
        {"missing.lst", "no fund list named \"missing.lst\""},
        {"folder.lst", "no fund list named \"folder.lst\""},
        {"empty.lst", "\"empty.lst\" names no funds"},
        {"blank.lst", "\"blank.lst\" names no funds"},
    };
    for (const auto& [name, told] : cases) {
        SCOPED_TRACE(name);
        // A new UI per case, so each case's message is the only one recorded.
        ScriptedUserInterface asked;
        chooser.setName(name);
        // Reloads is checked once after all cases; any case that reloaded would show there.
        EXPECT_FALSE(chooser.accept(asked, workspace.path(), [this] { ++reloads; }));
        ASSERT_EQ(asked.messages().size(), 1u);
        EXPECT_NE(asked.messages()[0].text.find(told), std::string::npos) << asked.messages()[0].text;
        EXPECT_NE(asked.messages()[0].text.find("The default fund list was not changed."), std::string::npos);
        EXPECT_EQ(asked.messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(asked.messages()[0].title, "Marivelt");
        EXPECT_EQ(defaultList(), kOldDefault);
    }
    EXPECT_EQ(reloads, 0);
}

TEST_F(DefaultListChooserTest, DefaultThatCannotBeReplacedIsReported) {
    const auto defaultFile = workspace.path() / kDefaultListFileName;
    // Removing the owner's write permission makes the default unwritable, and both options must
    // then fail.
    std::filesystem::permissions(defaultFile, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    for (const auto option : {DefaultListChooser::Option::UseThisFile, DefaultListChooser::Option::NoDefault}) {
        ScriptedUserInterface asked;
        chooser.setName("six.lst");
        chooser.setOption(option);
        EXPECT_FALSE(chooser.accept(asked, workspace.path(), [this] { ++reloads; }));
        ASSERT_EQ(asked.messages().size(), 1u);
        // The message names the default file's full path.
        EXPECT_NE(asked.messages()[0].text.find(defaultFile.string()), std::string::npos) << asked.messages()[0].text;
        EXPECT_EQ(defaultList(), kOldDefault);
    }
    EXPECT_EQ(reloads, 0);
}

}  // namespace
}  // namespace marivelt::testing
