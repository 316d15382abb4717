/*
 * Checks that every command writing both a report (--out) and a CSV file (--csv) ends with both
 * new files or with the folder as it was. A CSV file that cannot be opened is refused before the
 * report is touched. A report that cannot be written leaves the CSV file alone. A disk that fills
 * between the two puts the report back. The fixture builds ten funds, the tables and a part file,
 * and commandsWriting gives the six, ten, best and merge commands with the two names appended.
 * Each test compares entries() before and after a run, so a leftover temporary or partial file
 * fails it.
 */
#include "cli_run.hpp"
#include "files/allocation_tables.hpp"
#include "files/file_system_calls.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

namespace marivelt::testing {
namespace {

namespace fs = std::filesystem;

// A disk that fills up once one file has been renamed into place: the
// report goes in, the CSV file finds no room.
class DiskFullAfterOneFile : public FileSystemCalls {
public:
    // Once full_ is set, every write fails with ENOSPC as on a full disk, so the file renamed
    // first is already whole and each write after it fails.
    ssize_t write(int descriptor, const void* data, std::size_t size) override {
        if (full_) {
            errno = ENOSPC;
            return -1;
        }
        return FileSystemCalls::write(descriptor, data, size);
    }
    // The flag is set before forwarding, so the rename that puts the first file in place still
    // succeeds. Nothing clears the flag, so the disk stays full for the rest of the run.
    int rename(const char* from, const char* to) override {
        full_ = true;
        return FileSystemCalls::rename(from, to);
    }

private:
    // False until the first rename; each test makes a new object for each run, so every run starts
    // with room.
    bool full_ = false;
};

// Ten funds of 7 to 16 years, the shipped tables, the list of the ten and a
// part file of their whole search, so that every command that writes a
// report and a CSV file can run.
class OutputFilesTest : public ::testing::Test {
protected:
    // The tables are copied into the working folder, so the searches find them there.
    void SetUp() override {
        for (const char* table : {kWideAllocationFile, kNarrowAllocationFile, kSubsetFile}) {
            fs::copy_file(shippedTablesFolder() / table, workspace.path() / table);
        }
        for (int i = 0; i < 10; ++i) {
            // Each name adds one more 'q' (Fundq, Fundqq, ...), so all ten differ. Funds 0, 3, 6
            // and 9 get type "b7" and the rest "s2", with 7 to 16 years.
            funds.push_back(workspace.fundOfYears("Fund" + std::string(i + 1, 'q'), i % 3 ? "s2" : "b7", 7 + i));
        }
        workspace.list("ten.lst", funds);
        // The whole search written as part 1 of 1 is the file that the merge command reads. The
        // ASSERT stops the test when setup fails.
        ASSERT_EQ(run({"best", "ten.lst", "--range", "10-50", "--part", "1/1", "--out", "whole.part"}).status, 0);
    }

    // Each command that writes a report and a CSV file, writing these.
    std::vector<std::vector<std::string>> commandsWriting(const std::string& report, const std::string& csv) const {
        // The six command takes the first six fund names as arguments, not a list file.
        std::vector<std::string> six = {"six"};
        six.insert(six.end(), funds.begin(), funds.begin() + 6);
        six.insert(six.end(), {"--range", "10-50", "--rows", "frontier"});
        std::vector<std::vector<std::string>> commands = {
            six,
            {"ten", "ten.lst"},
            {"best", "ten.lst", "--range", "10-50", "--top", "3"},
            {"merge", "whole.part"},
        };
        // The output options go last, so all four commands write to the same two names.
        for (auto& command : commands) {
            command.insert(command.end(), {"--out", report, "--csv", csv});
        }
        return commands;
    }

    CliRun run(const std::vector<std::string>& arguments) const { return runIn(workspace, arguments); }
    fs::path at(const std::string& name) const { return workspace.path() / name; }

    // Names only, in sorted order. A change of content is checked apart with contentOf.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(workspace.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    FundWorkspace workspace;
    std::vector<std::string> funds;
};

// A CSV file that cannot be written is found before the report is touched:
// the report stays as it was, or is not made, and nothing else is left.
TEST_F(OutputFilesTest, ACsvFileThatCannotBeWrittenLeavesTheReportAsItWas) {
    workspace.write("locked.csv", "old csv\r\n");
    // Read-only for owner and group, which the expected reason calls read-only.
    fs::permissions(at("locked.csv"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(at("folder.csv"));
    struct Fault {
        const char* csv;
        const char* reason;
    };
    const Fault faults[] = {
        {"locked.csv", "\"locked.csv\": the file is read-only"},
        {"folder.csv", "\"folder.csv\": the file cannot be written: it is a folder"},
        {"no/such/c.csv", "\"no/such/c.csv\": the file cannot be written: its folder does not exist"},
    };
    // With no report beforehand, a failed run must not create one.
    for (const bool reportExists : {true, false}) {
        for (const auto& fault : faults) {
            for (const auto& command : commandsWriting("r.off", fault.csv)) {
                // Removed each time, so one run's report does not carry into the next.
                fs::remove(at("r.off"));
                if (reportExists) {
                    workspace.write("r.off", "old report\r\n");
                }
                // Taken after the report is set up, so the run may change no name at all.
                const auto before = entries();
                const auto result = run(command);
                EXPECT_EQ(result.status, 2) << command[0] << ' ' << fault.csv;
                EXPECT_EQ(result.err,
                          "marivelt-cli: The CSV file could not be written.\n\n" + std::string(fault.reason) + ".\n")
                    << command[0];
                EXPECT_EQ(result.out, "");
                EXPECT_EQ(entries(), before) << command[0] << ' ' << fault.csv;
                if (reportExists) {
                    EXPECT_EQ(contentOf(at("r.off")), "old report\r\n") << command[0];
                }
            }
        }
    }
    // After all the failed runs, the read-only CSV file still has its old content.
    EXPECT_EQ(contentOf(at("locked.csv")), "old csv\r\n");
}

TEST_F(OutputFilesTest, AReportThatCannotBeWrittenLeavesTheCsvFileAsItWas) {
    // A folder with the report's name makes the report unwritable while c.csv stays writable.
    fs::create_directory(at("folder.off"));
    workspace.write("c.csv", "old csv\r\n");
    for (const auto& command : commandsWriting("folder.off", "c.csv")) {
        const auto before = entries();
        const auto result = run(command);
        EXPECT_EQ(result.status, 2) << command[0];
        EXPECT_EQ(result.err,
                  "marivelt-cli: The report could not be saved.\n\n"
                  "\"folder.off\": the file cannot be written: it is a folder.\n")
            << command[0];
        EXPECT_EQ(entries(), before) << command[0];
        EXPECT_EQ(contentOf(at("c.csv")), "old csv\r\n") << command[0];
    }
}

// A disk that fills up between the report and the CSV file: the report is
// put back as it was, or removed when it is new, so that the user never
// has a new report without its CSV file.
TEST_F(OutputFilesTest, ACsvFileThatFailsOnceTheReportIsWrittenPutsTheReportBack) {
    for (const bool reportExists : {true, false}) {
        for (const auto& command : commandsWriting("r.off", "c.csv")) {
            fs::remove(at("r.off"));
            if (reportExists) {
                workspace.write("r.off", "old report\r\n");
                // An unusual mode, so that the check below shows that the permissions are restored
                // along with the content.
                fs::permissions(at("r.off"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
            }
            const auto before = entries();
            // Declared before fullDisk, so it is destroyed after the scope that installs it ends.
            DiskFullAfterOneFile disk;
            const ScopedFileSystemCalls fullDisk(disk);
            const auto result = run(command);
            EXPECT_EQ(result.status, 2) << command[0];
            // The reason comes first, then a second line on what became of the report: kept as it
            // was, or removed when it was new.
            EXPECT_EQ(result.err,
                      "marivelt-cli: The CSV file could not be written.\n\n"
                      "\"c.csv\": the file cannot be written: the disk is full.\n"
                      "marivelt-cli: The report r.off " +
                          std::string(reportExists ? "is left as it was.\n" : "was new and is removed.\n"))
                << command[0];
            // A new report is removed and no temporary file remains, so the folder matches the
            // snapshot.
            EXPECT_EQ(entries(), before) << command[0];
            if (reportExists) {
                EXPECT_EQ(contentOf(at("r.off")), "old report\r\n") << command[0];
                EXPECT_EQ(fs::status(at("r.off")).permissions(),
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
            }
        }
    }
}

// Empty names are refused, and so are two names for one file, whether through "./", "sub/..", a
// symbolic link, or a file that does not exist yet (new.off).
TEST_F(OutputFilesTest, EmptyOrSharedOutputNamesAreUsageErrors) {
    workspace.write("r.off", "old report\r\n");
    fs::create_directory(at("sub"));
    fs::create_symlink("r.off", at("link.off"));
    struct Case {
        std::string report;
        std::string csv;
        const char* expectedInError;
    };
    const Case cases[] = {
        {"r.off", "", "marivelt-cli: --csv needs a file name\n"},
        {"", "c.csv", "marivelt-cli: --out is required\n"},
        {"r.off", "./r.off", "marivelt-cli: --out and --csv name one file"},
        {"r.off", "sub/../r.off", "marivelt-cli: --out and --csv name one file"},
        {"link.off", "r.off", "marivelt-cli: --out and --csv name one file"},
        {"new.off", "sub/../new.off", "marivelt-cli: --out and --csv name one file"},
    };
    const auto before = entries();
    for (const auto& c : cases) {
        for (const auto& command : commandsWriting(c.report, c.csv)) {
            const auto result = run(command);
            EXPECT_EQ(result.status, 2) << command[0] << ' ' << c.csv;
            // rfind at position 0 checks only that the error starts with the expected text, so
            // more lines may follow.
            EXPECT_EQ(result.err.rfind(c.expectedInError, 0), 0u) << result.err;
            EXPECT_EQ(entries(), before) << command[0] << ' ' << c.csv;
        }
    }
    EXPECT_EQ(contentOf(at("r.off")), "old report\r\n");
    // stats writes no report, yet an empty --csv is refused there too.
    std::vector<std::string> stats = {"stats"};
    stats.insert(stats.end(), funds.begin(), funds.begin() + 6);
    stats.insert(stats.end(), {"--csv", ""});
    const auto result = run(stats);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind("marivelt-cli: --csv needs a file name\n", 0), 0u) << result.err;
}

}  // namespace
}  // namespace marivelt::testing
