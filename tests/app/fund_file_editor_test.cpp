/*
 * Tests FundFileEditor, the 21-row editor for one fund data file, driven through its public fields
 * and a ScriptedUserInterface. Each test starts with load(), which fills the years down from
 * kThisYear and the sorted type codes. fill() then sets a valid header and returns from row 0.
 * save() checks the header and rows, names the file from the count of returns, and writes them.
 * open() reads a chosen file into the boxes with its newest year in the top row. Any change since
 * the last load, open or save makes New, Open and closing ask Save, Discard or Cancel first. The
 * scripted answers must be queued before the call that asks.
 */
#include "app/fund_file_editor.hpp"
#include "fund_workspace.hpp"
#include "app/scripted_user_interface.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

// Given to the editor as the current year, so the top row starts at 2026 in every run.
constexpr int kThisYear = 2026;

class FundFileEditorTest : public ::testing::Test {
protected:
    // load must run before the rows and the type list are read.
    void SetUp() override { editor.load(); }

    // Fills the header with a valid name and the given returns from row 0 down ("" leaves a row empty).
    void fill(const std::vector<std::string>& returns) {
        editor.fundName = "Sample Growth";
        // "xx" is no valid count; save replaces it with the count of returns.
        editor.yearsText = "xx";
        // pickType sets typeCode. Cases needing an invalid type write typeCode directly.
        editor.pickType("s3");
        editor.symbol = "ABCDE";
        // Only the first returns.size() rows are set. Rows below keep what they held, so callers
        // clear them when needed.
        for (std::size_t k = 0; k < returns.size(); ++k) {
            editor.rows[k].returnText = returns[k];
        }
    }

    std::vector<std::string> returnBoxes() const {
        std::vector<std::string> boxes;
        for (const auto& row : editor.rows) {
            boxes.push_back(row.returnText);
        }
        return boxes;
    }

    std::vector<std::string> yearBoxes() const {
        std::vector<std::string> boxes;
        for (const auto& row : editor.rows) {
            boxes.push_back(row.yearText);
        }
        return boxes;
    }

    // "newest", "newest - 1", ... : `count` years counted down.
    static std::vector<std::string> yearsFrom(int newest, int count) {
        std::vector<std::string> years;
        for (int k = 0; k < count; ++k) {
            years.push_back(std::to_string(newest - k));
        }
        return years;
    }

    FundWorkspace workspace;
    ScriptedUserInterface ui;
    // Declared after workspace and ui, so both are built before the editor.
    FundFileEditor editor{ui, workspace.path(), kThisYear};
};

TEST_F(FundFileEditorTest, LoadSetsTwentyOneYearsAndTheSortedTypes) {
    EXPECT_EQ(editor.rows[0].yearText, "2026");
    EXPECT_EQ(editor.rows[20].yearText, "2006");
    // 29 codes in sorted order: b codes first, "it" at 18, "mm" at 19, and s codes last.
    ASSERT_EQ(editor.typeCodes().size(), 29u);
    EXPECT_EQ(editor.typeCodes().front(), "b1");
    EXPECT_EQ(editor.typeCodes()[18], "it");
    EXPECT_EQ(editor.typeCodes()[19], "mm");
    EXPECT_EQ(editor.typeCodes().back(), "s9");
}

TEST_F(FundFileEditorTest, ChecksStopAtTheFirstFault) {
    struct Case {
        std::vector<std::string> returns;
        std::string name, years, type, symbol;
        const char* message;  // nullptr: the checks pass
    };
    // One empty row between returns is a fault; two in a row are accepted.
    const std::vector<std::string> oneGap = {"1", "2", "3", "4", "5", "", "7"};
    const std::vector<std::string> twoGap = {"1", "2", "3", "4", "5", "", "", "8", "9"};
    // With every header field empty, only the filename fault is reported, so the checks stop at
    // the first one.
    const Case cases[] = {
        {oneGap, "Fund", "07", "s3", "ABCDE", "Problems with data"},
        {twoGap, "Fund", "07", "s3", "ABCDE", nullptr},
        {{"1"}, "", "", "", "", "Problems with filename"},
        {{"1"}, "Fund", "7", "s3", "ABCDE", "Need valid number of years data"},
        {{"1"}, "Fund", "07", "", "ABCDE", "Need valid fund type"},
        {{"1"}, "Fund", "07", "s3", "ABCD", "Symbol must be 5 letters"},
        {{"1"}, "Fund", "07", "s3", "ABCDEF", "Symbol must be 5 letters"},
        {{}, "Fund", "07", "s3", "ABCDE", "Problems with data"},
        {{" "}, "Fund", "07", "s3", "ABCDE", nullptr},  // a blank is content
    };
    for (const auto& c : cases) {
        // fill leaves lower rows alone, so the previous case's returns are cleared first.
        for (auto& row : editor.rows) {
            row.returnText.clear();
        }
        fill(c.returns);
        editor.fundName = c.name;
        editor.yearsText = c.years;
        editor.typeCode = c.type;
        editor.symbol = c.symbol;
        const std::size_t before = ui.messages().size();
        // checkData returns true on a pass and sets dataInvalid to the opposite. A failure adds
        // one message with an empty title.
        EXPECT_EQ(editor.checkData(), c.message == nullptr) << (c.message ? c.message : "passes");
        EXPECT_EQ(editor.dataInvalid, c.message != nullptr);
        if (c.message) {
            ASSERT_EQ(ui.messages().size(), before + 1);
            EXPECT_EQ(ui.messages().back().text, c.message);
            EXPECT_EQ(ui.messages().back().title, "");
        }
    }
}

TEST_F(FundFileEditorTest, SaveNamesTheFileByItsReturnsAndSkipsTheGap) {
    // Rows 5 and 6 are empty, a two-row gap. Seven returns give "07", and 2021 and 2020 write no
    // line.
    fill({"7.5", "-3", " 12.345 ", "1", "2", "", "", "8", "9"});
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(editor.yearsText, "07");
    const auto file = workspace.path() / "Sample Growth 07 s3 ABCDE.mfd";
    EXPECT_EQ(contentOf(file),
              "2026 7.50%\r\n2025 -3.00%\r\n2024 12.35%\r\n2023 1.00%\r\n2022 2.00%\r\n2019 8.00%\r\n2018 9.00%\r\n");
    // newFile asks nothing here, because the save just left no unsaved changes.
    editor.newFile();
    // Twelve returns on fresh rows give "12".
    fill(std::vector<std::string>(12, "1.5"));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(editor.yearsText, "12");
}

TEST_F(FundFileEditorTest, SaveRefusesAReturnThatIsNotANumberOrTooLarge) {
    struct Case {
        const char* typed;
        std::string message;
    };
    // The bad return sits in row 1, the 2025 row. Quoted input longer than 40 characters is cut
    // and ends with an ellipsis.
    const Case cases[] = {
        {"n/a", "The return for 2025, \"n/a\", is not a number.  Type it as a percentage such as 12.34 or -5.2."},
        // Quoted input is cut at 40 characters.
        {"1234567890123456789012345678901234567890x",
         "The return for 2025, \"1234567890123456789012345678901234567890\u2026\", is not a number.  Type it as a "
         "percentage such as 12.34 or -5.2."},
        {"1000000.01",
         "The return for 2025, \"1000000.01\", is out of range: returns are limited to \u00B11,000,000%."},
    };
    for (const auto& c : cases) {
        fill({"1", c.typed, "3"});
        EXPECT_FALSE(editor.save());
        EXPECT_EQ(ui.messages().back().text, c.message);
        // "03" is the count of the three returns; no such file may appear.
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "Sample Growth 03 s3 ABCDE.mfd"));
    }
}

TEST_F(FundFileEditorTest, OpenShowsTheFilesYearsFromTheTopRow) {
    // The fund's newest year is kThisYear - 3, and workspace.fund returns its file name.
    const auto name = workspace.fund("Three Back", "b4", {"7.5", "-1.25", "0"}, kThisYear - 3);
    ui.chooseNext(workspace.path() / name);
    editor.open();
    EXPECT_EQ(ui.dialogs().back().filter, "Fund List Files (*.mfd)| *.mfd");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(editor.fundName, "Three Back");
    EXPECT_EQ(editor.yearsText, "03");
    EXPECT_EQ(editor.typeCode, "b4");
    EXPECT_EQ(editor.symbol, "THREE");
    const auto boxes = returnBoxes();
    // Returns show with two decimals, and row 3 stays empty.
    EXPECT_EQ(std::vector<std::string>(boxes.begin(), boxes.begin() + 4),
              (std::vector<std::string>{"7.50", "-1.25", "0.00", ""}));
    // 2026 - 3 = 2023 at the top; below the file's three years the rows count on down.
    EXPECT_EQ(yearBoxes(), yearsFrom(2023, 21));

    // A file of a past century, and one of more lines than rows: its newest 21 show.
    std::string old;
    // Thirty years, 1998 down to 1969, more than the 21 rows; only 1998 to 1978 fit.
    for (int year = 1998; year > 1968; --year) {
        old += std::to_string(year) + " 1.00%\r\n";
    }
    ui.chooseNext(workspace.write("Old Fund 30 s1 OLDFX.mfd", old));
    editor.open();
    EXPECT_EQ(yearBoxes(), yearsFrom(1998, 21));  // 1998 down to 1978
    EXPECT_EQ(returnBoxes(), std::vector<std::string>(21, "1.00"));

    // New counts from this year again.
    editor.newFile();
    EXPECT_EQ(yearBoxes(), yearsFrom(kThisYear, 21));
    EXPECT_EQ(returnBoxes(), std::vector<std::string>(21, ""));
}

// Every shipped sample opens, and saving it without a change writes the
// same bytes under the same name.
TEST_F(FundFileEditorTest, EveryShippedSampleOpensAndSavesBackUnchanged) {
    // The samples folder sits beside the shipped tables folder.
    const auto samples = testing::shippedTablesFolder().parent_path() / "samples";
    int opened = 0;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        if (entry.path().extension() != ".mfd") {
            continue;
        }
        const auto name = entry.path().filename();
        const std::string original = contentOf(entry.path());
        const auto copy = workspace.write(name.string(), original);
        ui.chooseNext(copy);
        editor.open();
        ASSERT_TRUE(ui.messages().empty()) << name << ": " << ui.messages().back().text;
        // The top row's year must equal the file's first four characters, its newest year.
        EXPECT_EQ(editor.rows[0].yearText, original.substr(0, 4)) << name;
        // Removing the copy first proves that save writes the file again.
        std::filesystem::remove(copy);
        ASSERT_TRUE(editor.save()) << name;
        EXPECT_EQ(contentOf(copy), original) << name;
        ++opened;
    }
    // The expected count of .mfd samples; adding or removing a sample changes it.
    EXPECT_EQ(opened, 17);
}

TEST_F(FundFileEditorTest, AFileWithMissingYearsSavesBackAsItWas) {
    // The editor writes no line for an empty row: 2021 and 2020 are missing.
    fill({"7.5", "-3", "12.345", "1", "2", "", "", "8", "9"});
    ASSERT_TRUE(editor.save());
    const auto file = workspace.path() / "Sample Growth 07 s3 ABCDE.mfd";
    const std::string written = contentOf(file);
    editor.newFile();
    ui.chooseNext(file);
    editor.open();
    const auto years = yearBoxes();
    // Open keeps each line's own year: after 2022 come 2019 and 2018, and the rows below count on
    // from 2017.
    EXPECT_EQ(std::vector<std::string>(years.begin(), years.begin() + 8),
              (std::vector<std::string>{"2026", "2025", "2024", "2023", "2022", "2019", "2018", "2017"}));
    ASSERT_TRUE(editor.save());
    // Saving again gives the same bytes, since both gap years are still empty.
    EXPECT_EQ(contentOf(file), written);
}

TEST_F(FundFileEditorTest, SavedFileOpensToTheSameBoxes) {
    fill({"12.34", "-5.2", "0.5", "104"});
    // Picked after fill, so "mm" replaces "s3" in the file's name.
    editor.pickType("mm");
    ASSERT_TRUE(editor.save());
    editor.newFile();
    ui.chooseNext(workspace.path() / "Sample Growth 04 mm ABCDE.mfd");
    editor.open();
    EXPECT_EQ(editor.fundName, "Sample Growth");
    EXPECT_EQ(editor.yearsText, "04");
    EXPECT_EQ(editor.typeCode, "mm");
    EXPECT_EQ(editor.symbol, "ABCDE");
    std::vector<std::string> expected(21, "");
    expected[0] = "12.34";
    expected[1] = "-5.20";
    expected[2] = "0.50";
    // Reopened returns show two decimals: "104" comes back as "104.00".
    expected[3] = "104.00";
    EXPECT_EQ(returnBoxes(), expected);
}

TEST_F(FundFileEditorTest, AFileThatCannotBeShownLeavesTheBoxesAlone) {
    fill({"1", "2"});
    const auto before = returnBoxes();
    struct Case {
        std::string fileName;
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"Short.mfd", "2026 1.00%\r\n", "is not named as a fund data file"},
        {"Bad Fund 02 s1 BADFX.mfd", "2026 1.00%\r\n2025 x%\r\n", "line 2: the return is not a number"},
        {"Empty Fund 00 s1 EMPTY.mfd", "", "holds no returns"},
    };
    // The boxes were typed into: each Open first asks, and goes on when told to discard them.
    for (const auto& c : cases) {
        ui.answerNext(MessageAnswer::Discard);
        ui.chooseNext(workspace.write(c.fileName, c.bytes));
        editor.open();
        EXPECT_NE(ui.messages().back().text.find(c.expected), std::string::npos) << ui.messages().back().text;
        // A failed open keeps the boxes and the name, and they still count as unsaved.
        EXPECT_EQ(returnBoxes(), before);
        EXPECT_EQ(editor.fundName, "Sample Growth");
        EXPECT_TRUE(editor.hasUnsavedChanges());
    }
    const std::size_t messages = ui.messages().size();
    ui.answerNext(MessageAnswer::Discard);
    ui.chooseNext(std::nullopt);
    editor.open();
    EXPECT_EQ(ui.messages().size(), messages + 1);  // the question; a cancelled dialog says nothing
    EXPECT_EQ(returnBoxes(), before);
    // Both the answers and the choices queued above were used.
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(FundFileEditorTest, NothingIsAskedWhileNothingChanged) {
    EXPECT_FALSE(editor.hasUnsavedChanges());
    editor.newFile();
    ui.chooseNext(std::nullopt);
    editor.open();
    // With nothing changed, it returns true and asks no question.
    EXPECT_TRUE(editor.settleUnsavedChanges());

    // A return typed and taken out again leaves nothing to save.
    editor.rows[3].returnText = "4.5";
    // Changes are judged against the saved state, not by whether a box was touched.
    EXPECT_TRUE(editor.hasUnsavedChanges());
    editor.rows[3].returnText.clear();
    EXPECT_FALSE(editor.hasUnsavedChanges());

    // Saved, then opened: nothing changed since either.
    fill({"1", "2"});
    ASSERT_TRUE(editor.save());
    EXPECT_FALSE(editor.hasUnsavedChanges());
    editor.newFile();
    ui.chooseNext(workspace.path() / "Sample Growth 02 s3 ABCDE.mfd");
    editor.open();
    // An open of the file just saved leaves nothing changed.
    EXPECT_FALSE(editor.hasUnsavedChanges());
    EXPECT_TRUE(editor.settleUnsavedChanges());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.scriptUsedUp());
}

// New after a change: the question, then what each answer does with the
// boxes and the file.
TEST_F(FundFileEditorTest, NewAsksToSaveChangesFirst) {
    const auto file = workspace.path() / "Sample Growth 02 s3 ABCDE.mfd";
    const struct {
        MessageAnswer answer;
        const char* symbol;
        bool saved;
        bool emptied;
    } cases[] = {
        {MessageAnswer::Save, "ABCDE", true, true},
        {MessageAnswer::Discard, "ABCDE", false, true},
        {MessageAnswer::Cancel, "ABCDE", false, false},
        {MessageAnswer::Save, "ABC", false, false},  // the save fails its check: New stops
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        fill({"1", "2"});
        editor.symbol = c.symbol;
        ui.answerNext(c.answer);
        const std::size_t before = ui.messages().size();
        editor.newFile();
        const auto& question = ui.messages().at(before);
        // "Untitled" stands until a file is opened or saved.
        EXPECT_EQ(question.text, "Save changes to Untitled?");
        EXPECT_EQ(question.buttons, MessageButtons::SaveDiscardCancel);
        EXPECT_EQ(question.icon, MessageIcon::Question);
        EXPECT_EQ(question.title, "Marivelt");
        EXPECT_EQ(std::filesystem::exists(file), c.saved);
        EXPECT_EQ(editor.fundName.empty(), c.emptied);
        EXPECT_EQ(editor.rows[1].returnText, c.emptied ? "" : "2");
        EXPECT_EQ(editor.hasUnsavedChanges(), !c.emptied);
    }
    EXPECT_EQ(ui.messages().back().text, "Symbol must be 5 letters");
    EXPECT_TRUE(ui.scriptUsedUp());
}

// Once a file was opened or saved, the question names it; Cancel keeps the
// edits and asks for no file, and closing goes on only when told to.
TEST_F(FundFileEditorTest, TheQuestionNamesTheFileOpenedOrSaved) {
    // This fund's newest year is kThisYear, so rows 0 to 2 hold its three returns.
    const auto name = workspace.fund("Three Back", "b4", {"7.5", "-1.25", "0"}, kThisYear);
    ui.chooseNext(workspace.path() / name);
    editor.open();
    // This edit makes the editor unsaved.
    editor.rows[1].returnText = "-1.5";

    ui.answerNext(MessageAnswer::Cancel);
    // Cancel stops open before any file dialog.
    editor.open();
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Save changes to " + name + "?"});
    EXPECT_EQ(ui.dialogs().size(), 1u);  // no second file dialog
    EXPECT_EQ(editor.rows[1].returnText, "-1.5");

    // Exit or closing the window: Cancel stays, Discard closes.
    ui.answerNext(MessageAnswer::Cancel);
    EXPECT_FALSE(editor.settleUnsavedChanges());
    ui.answerNext(MessageAnswer::Discard);
    EXPECT_TRUE(editor.settleUnsavedChanges());
    // Discard writes nothing, so the file keeps its original text without two decimals.
    EXPECT_EQ(contentOf(workspace.path() / name), "2026 7.5%\r\n2025 -1.25%\r\n2024 0%\r\n");  // as it was

    // Saved under a new name, the question names that one.
    editor.fundName = "Renamed";
    ASSERT_TRUE(editor.save());
    editor.rows[0].returnText = "8";
    ui.answerNext(MessageAnswer::Save);
    // The Save answer writes both the "8" and the earlier "-1.5" under the new name, with two
    // decimals.
    EXPECT_TRUE(editor.settleUnsavedChanges());
    EXPECT_EQ(ui.messages().back().text, "Save changes to Renamed 03 b4 THREE.mfd?");
    EXPECT_EQ(contentOf(workspace.path() / "Renamed 03 b4 THREE.mfd"), "2026 8.00%\r\n2025 -1.50%\r\n2024 0.00%\r\n");
    EXPECT_FALSE(editor.hasUnsavedChanges());
}

// A return is marked as soon as the user leaves its box, with the reason
// Save gives.
TEST_F(FundFileEditorTest, AReturnThatIsNotANumberIsNamedWithSavesReason) {
    fill({"1", "abc", "3"});
    // Gives the text that save would show for that row, or nothing when the row is acceptable.
    const auto problem = editor.returnProblem(1);
    ASSERT_TRUE(problem);
    EXPECT_FALSE(editor.returnProblem(0));
    EXPECT_FALSE(editor.returnProblem(5));  // empty
    EXPECT_FALSE(editor.save());
    // Save refuses with exactly the text that returnProblem gave.
    EXPECT_EQ(ui.messages().back().text, *problem);
}

}  // namespace
}  // namespace marivelt::testing
