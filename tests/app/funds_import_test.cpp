/*
 * Tests the import of yearly fund returns from CSV files into fund data files and a list file. A
 * FundsImport bound to the workspace folder reads one wide file with a column per fund through
 * readWide, or one fund per file through readFiles. From the data it derives each fund's name,
 * year count, type and symbol for its file name, and it reports the first problem through fault
 * and symbolClash. Writing goes through save, which asks about each existing target through a
 * callback, or through saveAsking, which asks through a user interface. The tests cover the
 * derived names and texts, errors that name their source, writing all files or none, and, with
 * write calls made to fail, a folder left as it was.
 */
#include "app/funds_import.hpp"
#include "app/scripted_user_interface.hpp"
#include "files/file_error.hpp"
#include "files/file_system_calls.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <stdexcept>

namespace marivelt::testing {
namespace {

// Lists the .mfd files directly in the workspace, sorted so comparisons do not depend on the order
// the folder is read in.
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

// Each pair is a header and the symbol expected from it: only letters and digits are kept, in
// upper case, the first five of them, padded with X; "S&P 500 (adj.)" keeps S, P, 5, 0, 0, and
// "--" keeps nothing and becomes all X.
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

// The first case keeps 21 years, 2024 down to 2004, and leaves out 12, 2003 down to 1992. A
// left-out year counts as older or newer by its year against the kept one, not by its reason: 2006
// is newer than 2005 and 2004 older. With nothing left out, only the kept count is shown.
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
    EXPECT_EQ(yearsKeptText(ImportedReturns{{{2005, 1}, {2004, 2}}, {}, {}}), "2 years kept");
}

// Each test gets a fresh workspace folder and an import that writes into it.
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
    ASSERT_EQ(import.fundCount(), 2u);
    EXPECT_EQ(import.source(1), "column \"Growth Fund\"");
    import.setFields(1, {"Growth Fund", "B9", "GROWT"});
    // setFields gave fund 1 type B9, which appears in its file name as b9. The two-digit field is
    // the number of years kept: 02 for AXP, 01 for the Growth Fund, and the status line adds them
    // to 3.
    EXPECT_EQ(import.fileNames(), (std::vector<std::string>{"AXP 02 s3 AXPXX.mfd", "Growth Fund 01 b9 GROWT.mfd"}));
    EXPECT_EQ(import.statusText(), "2 funds: 3 years kept");

    // The callback answers whether to replace an existing file; none exists here, so it is never
    // asked.
    ASSERT_TRUE(import.save([](const std::string&) { return false; }, workspace.path() / "new.lst"));
    // A fund file lists its years newest first, each return as a percentage with two decimals.
    EXPECT_EQ(contentOf(workspace.path() / "AXP 02 s3 AXPXX.mfd"), "2005 -10.00%\r\n2004 10.00%\r\n");
    EXPECT_EQ(contentOf(workspace.path() / "Growth Fund 01 b9 GROWT.mfd"), "2005 20.00%\r\n");
    EXPECT_EQ(contentOf(workspace.path() / "new.lst"), "AXP 02 s3 AXPXX.mfd\r\nGrowth Fund 01 b9 GROWT.mfd\r\n");
}

TEST_F(FundsImportTest, ReadsAFundFromEachFile) {
    const auto first = workspace.write("vfiax.csv", "Year,Return\n2005,1\n2004,2\n");
    const auto second = workspace.write("Bond Index.csv", "Year,Return\n2005,3\n");
    import.readFiles({first, second}, "b1");
    // The fund name is the file name without its extension, in its own case, while the symbol is
    // in upper case.
    EXPECT_EQ(import.fileNames(), (std::vector<std::string>{"vfiax 02 b1 VFIAX.mfd", "Bond Index 01 b1 BONDI.mfd"}));
    EXPECT_EQ(import.name(1), "Bond Index");
    EXPECT_EQ(import.source(1), "\"Bond Index.csv\"");

    // A file that cannot be read names itself, and leaves nothing read.
    const auto bad = workspace.write("bad.csv", "Year,Return\n2005,x\n");
    try {
        import.readFiles({first, bad}, "b1");
        ADD_FAILURE() << "a bad file was read";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("bad.csv\", line 2"), std::string::npos) << error.what();
    }
    EXPECT_EQ(import.fundCount(), 0u);
    EXPECT_EQ(import.fault(), "No fund has been read.");
}

// Each file keeps the layout it was read in: a German file beside an English one.
TEST_F(FundsImportTest, ReadsEachFileInItsOwnLayout) {
    // 2004: 1.250,50 / 1.000 - 1 = 25.05%; 2004: 5 / 4 - 1 = 25%.
    import.readFiles({workspace.write("de.csv", "Date;NAV\n31.12.2003;1.000\n31.12.2004;1.250,50\n"),
                      workspace.write("en.csv", "Date,Close\n2003-12-31,4.00\n2004-12-31,5.00\n")},
                     "s3");
    const auto german = import.fund(0).returns();
    // "1.250,50" reads as 1250.50 only with ';' between fields, ',' as the decimal mark and '.' as
    // grouping.
    EXPECT_EQ(german.layout.fieldSeparator, ';');
    EXPECT_EQ(german.layout.decimalMark, ',');
    EXPECT_NEAR(german.years.at(0).returnPercent, 25.05, 1e-9);
    EXPECT_EQ(import.fund(1).returns().layout.decimalMark, '.');
    // The preview shows a return with two decimals and '.' as its mark, whatever the file used.
    EXPECT_EQ(import.fund(1).preview().at(0).returnText, "25.00");
}

TEST_F(FundsImportTest, NamesTheFundAtFault) {
    readWide();
    import.setFields(0, {"AXP", "s3", "AXP"});
    // fault names the fund by its source, and save throws logic_error rather than write while a
    // fault stands.
    EXPECT_EQ(import.fault(), "The fund of column \"AXP\": The symbol \"AXP\" has 3 characters; it needs 5.");
    EXPECT_THROW(import.save([](const std::string&) { return true; }), std::logic_error);

    // Two downloads of one name from two folders would become one file.
    std::filesystem::create_directory(workspace.path() / "a");
    std::filesystem::create_directory(workspace.path() / "b");
    import.readFiles({workspace.write("a/fund.csv", "Year,Return\n2005,1\n"),
                      workspace.write("b/fund.csv", "Year,Return\n2005,2\n")},
                     "s3");
    // Both files have one name, and their type and derived symbol match too, so their targets are
    // the same file; each source is quoted only by its file name.
    EXPECT_EQ(import.fault(),
              "The funds of \"fund.csv\" and \"fund.csv\" would both be written to "
              "\"fund 01 s3 FUNDX.mfd\": give them names or symbols of their own.");
    EXPECT_THROW(import.save([](const std::string&) { return true; }), std::logic_error);
    // None of the refused saves wrote a fund file.
    EXPECT_TRUE(fundFiles(workspace).empty());
}

// Headers and names that would not read the same as a file's name, in a
// list and on the screen; each refused naming its column.
TEST_F(FundsImportTest, RefusesNamesThatDoNotShowAsTheyAre) {
    struct Case {
        const char* what;
        std::string header;  // as the CSV file writes it
        std::string column;  // as the message names it
    };
    const Case cases[] = {
        {"a line break", "\"AB\nCD\"", "AB?CD"},
        {"a NUL byte", std::string("A\0B", 3), "A?B"},
        {"a control character", "A\x01" "B", "A?B"},
        {"DEL", "A\x7F" "B", "A?B"},
        // Windows-1252's "é" is shown as UTF-8 in the message, never written so.
        {"bytes that are not UTF-8", "Caf\xE9", "Caf\xC3\xA9"},
    };
    // Each case rewrites wide.csv and reads it again, replacing the previous read; the bad header
    // is the second fund column, after AXP.
    for (const auto& c : cases) {
        import.readWide(workspace.write("wide.csv", "Year,AXP," + c.header + "\n2004,1,2\n"), "s3");
        EXPECT_EQ(import.fault(), "The fund of column \"" + c.column +
                                      "\": The fund name holds a line break, a tab, another character that does "
                                      "not show, or bytes that are not UTF-8: it becomes the name of a file, which "
                                      "must read as it is written.")
            << c.what;
    }
}

TEST_F(FundsImportTest, NamesTwoFundsOfOneSymbol) {
    import.readWide(workspace.write("wide.csv", "Year,AXP,BXP,A.X.P\n2004,1,2,3\n"), "s3");
    // AXP and A.X.P both become AXPXX once the dots are dropped; symbolClash gives the indices of
    // the clashing pair, 0 and 2, and leaves BXP at 1 out.
    EXPECT_EQ(import.symbolClash(), (std::pair<std::size_t, std::size_t>{0, 2}));
    EXPECT_EQ(import.fault(),
              "The funds of column \"AXP\" and column \"A.X.P\" would both have the symbol \"AXPXX\": give them "
              "symbols of their own.");
    // Symbols are one without regard to case.
    import.setFields(2, {"A.X.P", "s3", "axpxx"});
    EXPECT_TRUE(import.symbolClash());
    import.setFields(2, {"A.X.P", "s3", "AXPX2"});
    // A symbol of its own clears both the clash and the fault.
    EXPECT_EQ(import.symbolClash(), std::nullopt);
    EXPECT_EQ(import.fault(), std::nullopt);
}

// Each fund keeps the years chosen for it, in its file's name, its lines
// and the status line; reading again forgets the choice.
TEST_F(FundsImportTest, EachFundKeepsTheYearsChosenForIt) {
    // A: 1981 to 2005, 25 years, each return the year less 1980 (1995 returns 15%). B: 2001 to 2005.
    std::string csv = "Year,A,B\n";
    // Column B is empty before 2001, so B holds only 2001 to 2005.
    for (int year = 1981; year <= 2005; ++year) {
        csv += std::to_string(year) + "," + std::to_string(year - 1980) + "," + (year > 2000 ? "1" : "") + "\n";
    }
    const auto file = workspace.write("wide.csv", csv);
    import.readWide(file, "s3");
    EXPECT_EQ(import.seriesYears(0), (YearSpan{1981, 2005}));
    EXPECT_EQ(import.keptYears(0), (YearSpan{1985, 2005}));  // 2005 - 20
    // A keeps 21 years and B its 5, and each file name carries its own count.
    EXPECT_EQ(import.fileNames(), (std::vector<std::string>{"A 21 s3 AXXXX.mfd", "B 05 s3 BXXXX.mfd"}));
    // 26 is 21 + 5, and A's four years 1981 to 1984 are the older ones left out.
    EXPECT_EQ(import.statusText(), "2 funds: 26 years kept, 4 older years left out");

    // The last year 1995 keeps the first, 1985: 11 years, 10 newer ones left out.
    import.setKeptYearsEnd(0, KeptYearsEnd::Newest, 1995);
    EXPECT_EQ(import.keptYears(0), (YearSpan{1985, 1995}));
    // The choice applies to fund 0 only: B's span is unchanged.
    EXPECT_EQ(import.keptYears(1), (YearSpan{2001, 2005}));
    EXPECT_EQ(import.fileNames(), (std::vector<std::string>{"A 11 s3 AXXXX.mfd", "B 05 s3 BXXXX.mfd"}));
    // 16 is 11 + 5; A now leaves out 4 older and 10 newer years.
    EXPECT_EQ(import.statusText(), "2 funds: 16 years kept, 4 older years left out, 10 newer years left out");
    EXPECT_EQ(import.fund(0).returns().leftOut.front().why, "after the years chosen, 1985 to 1995");
    ASSERT_TRUE(import.save([](const std::string&) { return false; }));
    std::string lines;  // 1995 to 1985, each return the year less 1980
    for (int year = 1995; year >= 1985; --year) {
        lines += std::to_string(year) + " " + std::to_string(year - 1980) + ".00%\r\n";
    }
    EXPECT_EQ(contentOf(workspace.path() / "A 11 s3 AXXXX.mfd"), lines);

    import.readWide(file, "s3");
    EXPECT_EQ(import.fileNames(), (std::vector<std::string>{"A 21 s3 AXXXX.mfd", "B 05 s3 BXXXX.mfd"}));
}

// Every target is asked about and checked before the first is written.
TEST_F(FundsImportTest, WritesAllOrNone) {
    // Only the Growth Fund's target exists, so only it is asked about; refusing it stops the save
    // before AXP's new file is written.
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
    // The list's missing folder is found before any fund file is written, so the existing file
    // keeps its old content.
    EXPECT_THROW(import.save(accept, workspace.path() / "missing" / "new.lst"), FileError);
    EXPECT_EQ(fundFiles(workspace), std::vector<std::string>{"Growth Fund 01 s3 GROWT.mfd"});
    EXPECT_EQ(contentOf(workspace.path() / "Growth Fund 01 s3 GROWT.mfd"), "2005 9.00%\r\n");

    ASSERT_TRUE(import.save(accept));
    // Accepting the replacement writes the imported 20% over the old 9%.
    EXPECT_EQ(contentOf(workspace.path() / "Growth Fund 01 s3 GROWT.mfd"), "2005 20.00%\r\n");
}

// The list is none of the files the import reads or writes, and no
// folder or device; each is refused with its own reason before anything
// is written or asked.
TEST_F(FundsImportTest, TheListIsNoFileOfTheImport) {
    readWide();
    workspace.write("AXP 02 s3 AXPXX.mfd", "2005 9.00%\r\n");
    std::filesystem::create_directory(workspace.path() / "lists");
    std::filesystem::create_symlink("wide.csv", workspace.path() / "link.lst");
    // second.lst is AXP's target under another name, so writing the list would overwrite that
    // fund's file.
    std::filesystem::create_hard_link(workspace.path() / "AXP 02 s3 AXPXX.mfd", workspace.path() / "second.lst");
    struct Case {
        const char* what;
        std::filesystem::path list;
        std::string reason;
    };
    const auto in = [this](const char* name) { return workspace.path() / name; };
    const Case cases[] = {
        {"the CSV file", in("wide.csv"), "the list would be written over the CSV file the funds are read from"},
        {"a link to the CSV file", in("link.lst"),
         "the list would be written over the CSV file the funds are read from"},
        {"a fund's new file", in("Growth Fund 01 s3 GROWT.mfd"),
         "the list would be written over the fund data file of column \"Growth Fund\""},
        {"a fund's file through \"..\"", in("lists/../AXP 02 s3 AXPXX.mfd"),
         "the list would be written over the fund data file of column \"AXP\""},
        {"a second name of a fund's file", in("second.lst"),
         "the list would be written over the fund data file of column \"AXP\""},
        {"a folder", in("lists"), "the file cannot be written: it is a folder"},
        {"a device", "/dev/null", "the file cannot be written: it is a device, pipe or socket, not a regular file"},
    };
    // One snapshot taken before the loop must still hold after every case, so no case leaves a
    // file behind or changes one.
    const auto before = folderState(workspace.path());
    for (const auto& c : cases) {
        bool asked = false;
        try {
            import.save(
                [&asked](const std::string&) {
                    asked = true;
                    return true;
                },
                c.list);
            ADD_FAILURE() << c.what << " was written";
        } catch (const FileError& error) {
            // The message starts with the list path, quoted to kQuotedPathLength, then the reason.
            EXPECT_EQ(error.what(), quotedText(c.list.string(), kQuotedPathLength) + ": " + c.reason) << c.what;
        }
        // The list is checked before any replace question is asked.
        EXPECT_FALSE(asked) << c.what;
        EXPECT_EQ(folderState(workspace.path()), before) << c.what;
    }
}

// A disk that fills up while files are replaced: every file is put back,
// the new ones go, and no temporary file or second name is left.
TEST_F(FundsImportTest, AFullDiskLeavesTheFolderAsItWas) {
    readWide();
    workspace.write("Growth Fund 01 s3 GROWT.mfd", "2005 9.00%\r\n");
    workspace.write("old.lst", "x.mfd\r\n");
    class FullAfter : public FileSystemCalls {
    public:
        explicit FullAfter(int files) : filesLeft_(files) {}
        // With filesLeft_ at n, the first n write calls pass through and every later one fails
        // with ENOSPC, as a full disk would; n = 0 fails the very first.
        ssize_t write(int descriptor, const void* data, std::size_t size) override {
            if (filesLeft_-- <= 0) {
                errno = ENOSPC;
                return -1;
            }
            return FileSystemCalls::write(descriptor, data, size);
        }

    private:
        int filesLeft_;
    };
    const auto before = folderState(workspace.path());
    // The disk fills at the first, the second and the third file: the two
    // funds' files and the list, each written in one call.
    for (int written = 0; written < 3; ++written) {
        // written counts the files written before the disk fills, so the three passes fail at the
        // first, second and third file in turn.
        FullAfter full(written);
        const ScopedFileSystemCalls failing(full);
        EXPECT_THROW(import.save([](const std::string&) { return true; }, workspace.path() / "old.lst"), FileError)
            << written;
        // Each failure point must put back the existing Growth Fund file and old.lst and remove
        // AXP's new file.
        EXPECT_EQ(folderState(workspace.path()), before) << written;
    }
}

TEST_F(FundsImportTest, TheWindowAsksAndWarns) {
    readWide();
    workspace.write("AXP 02 s3 AXPXX.mfd", "2005 9.00%\r\n");
    ScriptedUserInterface ui;
    ui.answerNext(MessageAnswer::No);
    // saveAsking asks through the interface instead of a callback; No to replacing AXP's file ends
    // the save with false and nothing written.
    EXPECT_FALSE(import.saveAsking(ui));
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"\"AXP 02 s3 AXPXX.mfd\" exists already.  Replace it?"});
    EXPECT_EQ(fundFiles(workspace), std::vector<std::string>{"AXP 02 s3 AXPXX.mfd"});

    // A folder in a file's place: the user is told before being asked, and nothing is written.
    std::filesystem::create_directory(workspace.path() / "Growth Fund 01 s3 GROWT.mfd");
    ScriptedUserInterface blocked;
    EXPECT_FALSE(import.saveAsking(blocked));
    ASSERT_EQ(blocked.messages().size(), 1u);
    // rfind at position 0 checks that the message begins with this text; the quoted path after it
    // is not compared.
    EXPECT_EQ(blocked.messages()[0].text.rfind("The fund data files could not be written.\n\n\"", 0), 0u)
        << blocked.messages()[0].text;
    EXPECT_EQ(contentOf(workspace.path() / "AXP 02 s3 AXPXX.mfd"), "2005 9.00%\r\n");

    import.setFields(1, {"Growth Fund", "q7", "GROWT"});
    ScriptedUserInterface faulty;
    // An unknown type is a fault, and saveAsking shows it as its only message and returns false
    // instead of throwing as save does.
    EXPECT_FALSE(import.saveAsking(faulty));
    EXPECT_EQ(faulty.messageTexts(),
              std::vector<std::string>{"The fund of column \"Growth Fund\": The fund type \"q7\" is not one of the 29 "
                                       "types: s1 to s9, i1 to i9, b1 to b9, mm or it."});
}

}  // namespace
}  // namespace marivelt::testing
