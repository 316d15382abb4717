#pragma once

#include "cli/arguments.hpp"
#include "files/text_file.hpp"

#include <optional>
#include <ostream>
#include <string>

namespace marivelt::cli {

// The file --csv names, when it names one. Throws UsageError when it is empty.
std::optional<std::string> csvTarget(const Arguments& parsed);

// Writes `content` to the CSV file --csv names, when it names one; nothing
// is the report shown having no results to export. False, with the reason
// told, when the file cannot be written.
bool writeCsvFile(const std::optional<std::string>& file, const std::optional<std::string>& content, std::ostream& err);

// The report (--out) and the CSV file (--csv) of a search, written all or
// none: both files are checked before either is written, and when the CSV
// file cannot be written after the report was, the report is put back as
// it was, or removed when it is new.
class OutputFiles {
public:
    // Throws UsageError when --out is missing or empty, --csv is empty, or
    // both name one file.
    explicit OutputFiles(const Arguments& parsed);

    const std::string& report() const { return report_; }
    const std::optional<std::string>& csv() const { return csv_; }

    // What a command prints first once it has written its files: "Report
    // written to REPORT", "CSV written to CSV" when --csv named one, each
    // on a line, and a blank line.
    std::string writtenLines() const;

    // Checks that both files can be written and keeps the report as it
    // stands. False, with the reason told, when either cannot be.
    bool prepare(std::ostream& err);

    // Replaces the report, after prepare. False, with the reason told,
    // when it cannot be written; it is then as it was.
    bool writeReport(const std::string& content, std::ostream& err);

    // Writes the CSV file, when one was asked for, once the report has been
    // written. False, with the reason told, when it cannot be written; the
    // report is then put back as it was, or removed when it is new, and
    // the user is told which.
    bool writeCsv(const std::optional<std::string>& content, std::ostream& err);

private:
    std::string report_;
    std::optional<std::string> csv_;
    std::optional<FileBackup> keptReport_;
    bool reportIsNew_ = false;  // no file stood at the report's path before the command
};

}  // namespace marivelt::cli
