#include "files/file_error.hpp"
#include "app/fund_file_editor.hpp"
#include "fund_workspace.hpp"
#include "number_formats.hpp"
#include "app/returns_importer.hpp"
#include "app/scripted_user_interface.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace marivelt::testing {
namespace {

const ImportFields kFields{"Sample Growth", "S3", "ABCDE"};

class ReturnsImporterTest : public ::testing::Test {
protected:
    FundWorkspace workspace;
    ReturnsImporter import{workspace.path()};
};

TEST_F(ReturnsImporterTest, WritesTheFileTheEditorWrites) {
    import.read(workspace.write("fund.csv", "Year,Return\n2005,1.005\n2004,-2.5\n2003,12\n"));
    EXPECT_EQ(import.fileName(kFields), "Sample Growth 03 s3 ABCDE.mfd");
    EXPECT_FALSE(import.fileExists(kFields));
    const auto written = import.write(kFields);
    EXPECT_EQ(written, workspace.path() / "Sample Growth 03 s3 ABCDE.mfd");
    EXPECT_TRUE(import.fileExists(kFields));
    // "0.00" rounds a half away from zero: 1.005 is written 1.01.
    EXPECT_EQ(contentOf(written), "2005 1.01%\r\n2004 -2.50%\r\n2003 12.00%\r\n");

    // The editor, its top row 2005, saving the same returns typed in.
    FundWorkspace editorFolder;
    ScriptedUserInterface ui;
    FundFileEditor editor(ui, editorFolder.path(), 2005);
    editor.load();
    editor.fundName = "Sample Growth";
    editor.yearsText = "03";
    editor.pickType("s3");
    editor.symbol = "ABCDE";
    editor.rows[0].returnText = "1.005";
    editor.rows[1].returnText = "-2.5";
    editor.rows[2].returnText = "12";
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(contentOf(editorFolder.path() / "Sample Growth 03 s3 ABCDE.mfd"), contentOf(written));
}

TEST_F(ReturnsImporterTest, PreviewsInTheUsersFormatAndWritesThePeriodOfEveryFile) {
    ReturnsImporter comma(workspace.path(), kGermanNumbers);
    comma.read(workspace.write("fund.csv", "Date,Close\n2003-12-31,8\n2004-12-31,9\n2005-06-30,10\n"));
    // 9 / 8 - 1 = 12.5%; 2005 ends in June.
    ASSERT_EQ(comma.preview().size(), 1u);
    EXPECT_EQ(comma.preview()[0].year, "2004");
    EXPECT_EQ(comma.preview()[0].returnText, "12,50");
    ASSERT_EQ(comma.returns().leftOut.size(), 1u);
    EXPECT_EQ(comma.returns().leftOut[0].year, 2005);
    EXPECT_EQ(contentOf(comma.write(kFields)), "2004 12.50%\r\n");
}

// 1980 to 2012 as yearly returns, each year's return its year less 1900 (1990 returns 90%).
std::string longReturnsCsv() {
    std::string csv = "Year,Return\n";
    for (int year = 1980; year <= 2012; ++year) {
        csv += std::to_string(year) + "," + std::to_string(year - 1900) + "\n";
    }
    return csv;
}

// The newest 21 years unless others are chosen; a span refused leaves the years kept as they were.
TEST_F(ReturnsImporterTest, KeepsTheYearsChosen) {
    EXPECT_EQ(import.keepYears({1990, 2000}), "No returns have been read.");
    import.read(workspace.write("fund.csv", longReturnsCsv()));
    EXPECT_EQ(import.series().years.size(), 33u);
    EXPECT_EQ(import.fileName(kFields), "Sample Growth 21 s3 ABCDE.mfd");
    EXPECT_EQ(import.preview().front().year, "2012");
    EXPECT_EQ(import.preview().back().year, "1992");

    EXPECT_FALSE(import.keepYears({1998, 2002}));
    EXPECT_EQ(import.fileName(kFields), "Sample Growth 05 s3 ABCDE.mfd");
    EXPECT_EQ(import.keepYears({1980, 2012}), "1980 to 2012 are 33 years; at most 21 fit in a fund data file.");
    EXPECT_EQ(import.keepYears({1975, 2000}), "The returns read run from 1980 to 2012; 1975 is not among them.");
    // The returns of 2002 to 1998: 102%, 101%, 100%, 99%, 98%.
    EXPECT_EQ(contentOf(import.write(kFields)),
              "2002 102.00%\r\n2001 101.00%\r\n2000 100.00%\r\n1999 99.00%\r\n1998 98.00%\r\n");

    // A file read again keeps its newest 21 years.
    import.read(workspace.path() / "fund.csv");
    EXPECT_EQ(import.returns().years.size(), 21u);
}

constexpr const char* kNameNotShown =
    "The fund name holds a line break, a tab, another character that does not show, or bytes that are not UTF-8: "
    "it becomes the name of a file, which must read as it is written.";
constexpr const char* kSymbolNotShown =
    "The symbol holds a line break, a tab, another character that does not show, or bytes that are not UTF-8: it "
    "becomes the name of a file, which must read as it is written.";

TEST_F(ReturnsImporterTest, SaysWhatIsWrongWithTheFields) {
    struct Case {
        ImportFields fields;
        const char* fault;  // nullptr: none
    };
    const Case cases[] = {
        {{"Sample Growth", "s3", "ABCDE"}, nullptr},
        {{" Sample ", "mm", "AB\xC3\x89" "DE"}, nullptr},  // five characters, one of them two bytes
        {{"  ", "s3", "ABCDE"}, "The fund name is empty."},
        {{"../Elsewhere", "s3", "ABCDE"},
         "The fund name and the symbol cannot hold \"/\" or \"\\\": they become the name of a file."},
        {{"Fund", "s3", "AB\\DE"},
         "The fund name and the symbol cannot hold \"/\" or \"\\\": they become the name of a file."},
        {{"Fund", "x1", "ABCDE"}, "The fund type \"x1\" is not one of the 29 types: s1 to s9, i1 to i9, b1 to b9, mm or it."},
        {{"Fund", "s0", "ABCDE"}, "The fund type \"s0\" is not one of the 29 types: s1 to s9, i1 to i9, b1 to b9, mm or it."},
        {{"Fund", "s3", "ABCD"}, "The symbol \"ABCD\" has 4 characters; it needs 5."},
        {{"Fund", "s3", "ABCDEF"}, "The symbol \"ABCDEF\" has 6 characters; it needs 5."},
        // What becomes a file's name shows as it is, in the folder, a list and on the screen.
        {{"A\nB", "s3", "ABCDE"}, kNameNotShown},
        {{std::string("A\0B", 3), "s3", "ABCDE"}, kNameNotShown},
        {{"A\x01" "B", "s3", "ABCDE"}, kNameNotShown},
        {{"A\x7F" "B", "s3", "ABCDE"}, kNameNotShown},
        {{"A\tB", "s3", "ABCDE"}, kNameNotShown},
        {{"\xE9t\xE9", "s3", "ABCDE"}, kNameNotShown},  // été in Windows-1252
        {{"Fund", "s3", "AB\nDE"}, kSymbolNotShown},     // five characters, a line break among them
        // With no return read, the name is "<name> 00 s3 ABCDE.mfd": 16 bytes after the name.
        {{std::string(225, 'F'), "s3", "ABCDE"}, nullptr},
        {{std::string(226, 'F'), "s3", "ABCDE"},
         "The fund name is too long: the file's name would have 242 bytes, and at most 241 fit."},
    };
    for (const auto& c : cases) {
        const auto fault = import.fieldFault(c.fields);
        EXPECT_EQ(fault.value_or("(none)"), c.fault ? c.fault : "(none)") << c.fields.fundName;
    }
}

TEST_F(ReturnsImporterTest, AFileThatCannotBeReadLeavesNothingToWrite) {
    EXPECT_THROW(import.write(kFields), std::logic_error);
    import.read(workspace.write("good.csv", "Year,Return\n2004,1\n"));
    EXPECT_THROW(import.read(workspace.write("bad.csv", "Year,Return\n2004,x\n")), FileError);
    EXPECT_TRUE(import.returns().years.empty());
    EXPECT_THROW(import.write(kFields), std::logic_error);
}

// The save step in the window: the question comes only when a file of the
// name exists, and only Yes replaces it.
TEST_F(ReturnsImporterTest, SavingAsksBeforeReplacingAFile) {
    const std::string name = "Sample Growth 01 s3 ABCDE.mfd";
    const std::string question = "\"" + name + "\" exists already.  Replace it?";
    struct Case {
        const char* what;
        bool exists;
        std::optional<MessageAnswer> answer;  // nothing: no question
        bool written;
    };
    const Case cases[] = {
        {"new file", false, std::nullopt, true},
        {"kept", true, MessageAnswer::No, false},
        {"replaced", true, MessageAnswer::Yes, true},
    };
    for (const auto& c : cases) {
        FundWorkspace folder;
        ReturnsImporter importer(folder.path());
        importer.read(folder.write("fund.csv", "Year,Return\n2004,1\n"));
        if (c.exists) {
            folder.write(name, "2004 9.00%\r\n");
        }
        ScriptedUserInterface ui;
        if (c.answer) {
            ui.answerNext(*c.answer);
        }
        const auto saved = importer.saveAsking(ui, kFields);
        EXPECT_EQ(saved.has_value(), c.written) << c.what;
        EXPECT_EQ(ui.messageTexts(), c.answer ? std::vector<std::string>{question} : std::vector<std::string>())
            << c.what;
        if (c.answer) {
            EXPECT_EQ(ui.messages()[0].buttons, MessageButtons::YesNo) << c.what;
            EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Question) << c.what;
        }
        EXPECT_EQ(contentOf(folder.path() / name), c.written ? "2004 1.00%\r\n" : "2004 9.00%\r\n") << c.what;
    }
}

// A folder in the file's place cannot be replaced by a file: the user is told, and nothing is saved.
TEST_F(ReturnsImporterTest, SavingWarnsWhenTheFileCannotBeWritten) {
    import.read(workspace.write("fund.csv", "Year,Return\n2004,1\n"));
    std::filesystem::create_directory(workspace.path() / "Sample Growth 01 s3 ABCDE.mfd");
    ScriptedUserInterface ui;
    ui.answerNext(MessageAnswer::Yes);
    EXPECT_FALSE(import.saveAsking(ui, kFields));
    ASSERT_EQ(ui.messages().size(), 2u);
    const MessageRequest& warning = ui.messages()[1];
    EXPECT_EQ(warning.text.rfind("The fund data file could not be written.\n\n\"", 0), 0u) << warning.text;
    EXPECT_NE(warning.text.find("Sample Growth 01 s3 ABCDE.mfd"), std::string::npos) << warning.text;
    EXPECT_EQ(warning.icon, MessageIcon::Exclamation);
}

// Import stays greyed out before a file is read and while a field is at
// fault; the save step holds to that on its own.
TEST_F(ReturnsImporterTest, NothingIsSavedUnreadOrWithAFaultyField) {
    ScriptedUserInterface ui;
    EXPECT_FALSE(import.saveAsking(ui, kFields));
    import.read(workspace.write("fund.csv", "Year,Return\n2004,1\n"));
    EXPECT_FALSE(import.saveAsking(ui, {"Sample Growth", "s3", "ABC"}));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(import.fileExists({"Sample Growth", "s3", "ABC"}));
}

// The batch tool answers the question beforehand (--force): the answer is
// consulted only for an existing file, and names it.
TEST_F(ReturnsImporterTest, AnAnswerGivenBeforehandDecidesWithoutAsking) {
    import.read(workspace.write("fund.csv", "Year,Return\n2004,1\n"));
    std::vector<std::string> asked;
    const auto refuse = [&asked](const std::string& fileName) {
        asked.push_back(fileName);
        return false;
    };
    ASSERT_TRUE(import.save(kFields, refuse));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(import.save(kFields, refuse));
    EXPECT_EQ(asked, std::vector<std::string>{"Sample Growth 01 s3 ABCDE.mfd"});
}

}  // namespace
}  // namespace marivelt::testing
