#include "app/funds_import.hpp"
#include "app/scripted_user_interface.hpp"
#include "files/file_error.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace marivelt::testing {
namespace {

std::vector<std::string> fundFiles(const FundWorkspace& workspace) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(workspace.path())) {
        if (entry.path().extension() == ".mfd") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FundsImportNames, SymbolsComeFromTheHeader) {
    const std::pair<const char*, const char*> cases[] = {
        {"AXP", "AXPXX"},
        {"VFIAX", "VFIAX"},
        {"vfiax", "VFIAX"},
        {"Growth Index Fund", "GROWT"},
        {"S&P 500 (adj.)", "SP500"},
        {"x-1", "X1XXX"},
        {"--", "XXXXX"},
        {"\xC3\x89t\xC3\xA9 A", "TAXXX"},
    };
    for (const auto& [header, symbol] : cases) {
        EXPECT_EQ(symbolFromHeader(header), symbol) << header;
    }
}

TEST(FundsImportNames, TellsTheYearsKeptAndLeftOut) {
    ImportedReturns longHistory;
    for (int year = 2024; year >= 2004; --year) {
        longHistory.years.push_back({year, 1});
    }
    const std::string tooOld = "only the newest 21 years fit in a fund data file";
    for (int year = 2003; year >= 1992; --year) {
        longHistory.leftOut.push_back(LeftOutYear{year, tooOld});
    }
    ImportedReturns bothEnds;
    bothEnds.years = {{2005, 1}};
    bothEnds.leftOut = {{2006, "not in December"}, {2004, "not in December"}};
    EXPECT_EQ(yearsKeptText(longHistory), "21 years kept, 12 older years left out");
    EXPECT_EQ(yearsKeptText(bothEnds), "1 year kept, 1 older year left out, 1 newer year left out");
    EXPECT_EQ(yearsKeptText(ImportedReturns{{{2005, 1}, {2004, 2}}, {}}), "2 years kept");
}

class FundsImportTest : public ::testing::Test {
protected:
    FundWorkspace workspace;
    FundsImport import{workspace.path()};

    // AXP: 2004: 110 / 100 - 1 = 10%; 2005: 99 / 110 - 1 = -10%.
    // Growth Fund: 2005: 60 / 50 - 1 = 20%; 2004 has no December price before it.
    void readWide() {
        import.readWide(workspace.write("wide.csv",
                                        "Date,AXP,Growth Fund\n2003-12-31,100,\n2004-12-31,110,50\n"
                                        "2005-12-30,99,60\n"),
                        "s3");
    }
};

TEST_F(FundsImportTest, WritesAFilePerColumnAndTheList) {
    readWide();
    ASSERT_EQ(import.funds().size(), 2u);
    EXPECT_EQ(import.funds()[1].source, "column \"Growth Fund\"");
    import.fields(1).typeCode = "B9";
    EXPECT_EQ(import.fileNames(), (std::vector<std::string>{"AXP 02 s3 AXPXX.mfd", "Growth Fund 01 b9 GROWT.mfd"}));
    EXPECT_EQ(import.statusText(), "2 funds: 3 years kept");

    const auto written = import.save([](const std::string&) { return false; }, workspace.path() / "new.lst");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, (std::vector<std::filesystem::path>{workspace.path() / "AXP 02 s3 AXPXX.mfd",
                                                            workspace.path() / "Growth Fund 01 b9 GROWT.mfd"}));
    EXPECT_EQ(contentOf((*written)[0]), "2005 -10.00%\r\n2004 10.00%\r\n");
    EXPECT_EQ(contentOf((*written)[1]), "2005 20.00%\r\n");
    EXPECT_EQ(contentOf(workspace.path() / "new.lst"), "AXP 02 s3 AXPXX.mfd\r\nGrowth Fund 01 b9 GROWT.mfd\r\n");
}

TEST_F(FundsImportTest, ReadsAFundFromEachFile) {
    const auto first = workspace.write("vfiax.csv", "Year,Return\n2005,1\n2004,2\n");
    const auto second = workspace.write("Bond Index.csv", "Year,Return\n2005,3\n");
    import.readFiles({first, second}, "b1");
    EXPECT_EQ(import.fileNames(), (std::vector<std::string>{"vfiax 02 b1 VFIAX.mfd", "Bond Index 01 b1 BONDI.mfd"}));
    EXPECT_EQ(import.fundNamed("Bond Index.csv"), 1u);

    // A file that cannot be read names itself, and leaves nothing read.
    const auto bad = workspace.write("bad.csv", "Year,Return\n2005,x\n");
    try {
        import.readFiles({first, bad}, "b1");
        ADD_FAILURE() << "a bad file was read";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("bad.csv\", line 2"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(import.funds().empty());
    EXPECT_EQ(import.fault(), "No fund has been read.");
}

TEST_F(FundsImportTest, NamesTheFundAtFault) {
    readWide();
    import.fields(0).symbol = "AXP";
    EXPECT_EQ(import.fault(), "The fund of column \"AXP\": The symbol \"AXP\" has 3 characters; it needs 5.");
    EXPECT_THROW(import.save([](const std::string&) { return true; }), std::logic_error);

    // Two downloads of one name from two folders would become one file.
    std::filesystem::create_directory(workspace.path() / "a");
    std::filesystem::create_directory(workspace.path() / "b");
    import.readFiles({workspace.write("a/fund.csv", "Year,Return\n2005,1\n"),
                      workspace.write("b/fund.csv", "Year,Return\n2005,2\n")},
                     "s3");
    EXPECT_EQ(import.fault(),
              "The funds of \"fund.csv\" and \"fund.csv\" would both be written to "
              "\"fund 01 s3 FUNDX.mfd\": give them names or symbols of their own.");
    EXPECT_THROW(import.save([](const std::string&) { return true; }), std::logic_error);
    EXPECT_TRUE(fundFiles(workspace).empty());
}

// Every target is asked about and checked before the first is written.
TEST_F(FundsImportTest, WritesAllOrNone) {
    readWide();
    workspace.write("Growth Fund 01 s3 GROWT.mfd", "2005 9.00%\r\n");
    std::vector<std::string> asked;
    const auto refuse = [&asked](const std::string& name) {
        asked.push_back(name);
        return false;
    };
    EXPECT_FALSE(import.save(refuse));
    EXPECT_EQ(asked, std::vector<std::string>{"Growth Fund 01 s3 GROWT.mfd"});
    EXPECT_EQ(fundFiles(workspace), std::vector<std::string>{"Growth Fund 01 s3 GROWT.mfd"});

    // A list in a folder that is not there: no fund file is written either.
    const auto accept = [](const std::string&) { return true; };
    EXPECT_THROW(import.save(accept, workspace.path() / "missing" / "new.lst"), FileError);
    EXPECT_EQ(fundFiles(workspace), std::vector<std::string>{"Growth Fund 01 s3 GROWT.mfd"});
    EXPECT_EQ(contentOf(workspace.path() / "Growth Fund 01 s3 GROWT.mfd"), "2005 9.00%\r\n");

    ASSERT_TRUE(import.save(accept));
    EXPECT_EQ(contentOf(workspace.path() / "Growth Fund 01 s3 GROWT.mfd"), "2005 20.00%\r\n");
}

TEST_F(FundsImportTest, TheWindowAsksAndWarns) {
    readWide();
    workspace.write("AXP 02 s3 AXPXX.mfd", "2005 9.00%\r\n");
    ScriptedUserInterface ui;
    ui.answerNext(MessageAnswer::No);
    EXPECT_FALSE(import.saveAsking(ui));
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"\"AXP 02 s3 AXPXX.mfd\" exists already.  Replace it?"});
    EXPECT_EQ(fundFiles(workspace), std::vector<std::string>{"AXP 02 s3 AXPXX.mfd"});

    // A folder in a file's place: the user is told, and nothing is written.
    std::filesystem::create_directory(workspace.path() / "Growth Fund 01 s3 GROWT.mfd");
    ScriptedUserInterface blocked;
    blocked.answerNext(MessageAnswer::Yes);
    blocked.answerNext(MessageAnswer::Yes);
    EXPECT_FALSE(import.saveAsking(blocked));
    ASSERT_EQ(blocked.messages().size(), 3u);
    EXPECT_EQ(blocked.messages()[2].text.rfind("The fund data files could not be written.\n\n\"", 0), 0u)
        << blocked.messages()[2].text;
    EXPECT_EQ(contentOf(workspace.path() / "AXP 02 s3 AXPXX.mfd"), "2005 9.00%\r\n");

    import.fields(1).typeCode = "q7";
    ScriptedUserInterface faulty;
    EXPECT_FALSE(import.saveAsking(faulty));
    EXPECT_EQ(faulty.messageTexts(),
              std::vector<std::string>{"The fund of column \"Growth Fund\": The fund type \"q7\" is not one of the 29 "
                                       "types: s1 to s9, i1 to i9, b1 to b9, mm or it."});
}

}  // namespace
}  // namespace marivelt::testing
