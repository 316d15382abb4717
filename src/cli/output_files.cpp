/*
 * Writes a command's report and its optional CSV file so that a failure leaves the report as it
 * was. The constructor fixes both paths and refuses one file named twice. prepare checks that both
 * files can be replaced and takes a FileBackup of the report; writeReport and then writeCsv
 * follow, and writeCsv restores that backup when the CSV cannot be written. File errors are told
 * on err under a heading and come back as false rather than as exceptions.
 */
#include "output_files.hpp"

#include "cli/options.hpp"
#include "engine/text_encoding.hpp"
#include "files/file_error.hpp"

#include <filesystem>

namespace marivelt::cli {
namespace {

void tellFailure(const char* heading, const FileError& error, std::ostream& err) {
    // A blank line parts the heading from the error's own text, which is passed through asUtf8
    // before it is written.
    err << "marivelt-cli: " << heading << "\n\n" << asUtf8(error.what()) << ".\n";
}

constexpr const char* kReportNotSaved = "The report could not be saved.";
constexpr const char* kCsvNotWritten = "The CSV file could not be written.";

}  // namespace

std::optional<std::string> csvTarget(const Arguments& parsed) {
    const auto file = parsed.option("--csv");
    // An empty value given to --csv is a usage fault, unlike leaving --csv out, which yields
    // nothing.
    if (file && file->empty()) {
        throw UsageError("--csv needs a file name");
    }
    return file;
}

bool writeCsvFile(const std::optional<std::string>& file, const std::optional<std::string>& content,
                  std::ostream& err) {
    if (!file) {
        return true;
    }
    try {
        if (!content) {
            throw FileError(FileError::Kind::CannotWrite, *file, 0, "the report shown has no results to export");
        }
        replaceFile(*file, *content);
    } catch (const FileError& error) {
        tellFailure(kCsvNotWritten, error, err);
        return false;
    }
    return true;
}

// csv_ is set in the initializer list so that the sameness check below can read it.
OutputFiles::OutputFiles(const Arguments& parsed) : csv_(csvTarget(parsed)) {
    report_ = requiredOption(parsed, "--out");
    if (csv_ && sameFile(report_, *csv_)) {
        throw UsageError("--out and --csv name one file; the report and the CSV file need a file each");
    }
}

std::string OutputFiles::writtenLines() const {
    std::string lines = "Report written to " + asUtf8(report_) + '\n';
    if (csv_) {
        lines += "CSV written to " + asUtf8(*csv_) + '\n';
    }
    return lines + '\n';
}

bool OutputFiles::prepare(std::ostream& err) {
    // heading follows the file being checked, so a failure names the right one; it goes back to
    // the report's heading before the existence test and the backup.
    const char* heading = kReportNotSaved;
    try {
        checkReplaceable(report_);
        if (csv_) {
            heading = kCsvNotWritten;
            checkReplaceable(*csv_);
        }
        heading = kReportNotSaved;
        // Through links, as the backup keeps the file the report leads to.
        std::error_code ignored;
        // The non-throwing exists gives false on an error, so a path that cannot be inspected
        // counts as new.
        reportIsNew_ = !std::filesystem::exists(report_, ignored);
        // The backup is taken before any write, so writeCsv can put the report back.
        keptReport_.emplace(report_);
    } catch (const FileError& error) {
        tellFailure(heading, error, err);
        return false;
    }
    return true;
}

bool OutputFiles::writeReport(const std::string& content, std::ostream& err) {
    try {
        replaceFile(report_, content);
    } catch (const FileError& error) {
        tellFailure(kReportNotSaved, error, err);
        return false;
    }
    return true;
}

bool OutputFiles::writeCsv(const std::optional<std::string>& content, std::ostream& err) {
    // writeCsvFile returns true when no CSV was asked for, and the report then stands as written.
    if (writeCsvFile(csv_, content, err)) {
        return true;
    }
    try {
        // keptReport_ is dereferenced without a check, so prepare must have succeeded before this
        // call.
        keptReport_->restore();
        err << "marivelt-cli: The report " << asUtf8(report_)
            << (reportIsNew_ ? " was new and is removed.\n" : " is left as it was.\n");
    } catch (const FileError& error) {
        tellFailure("The report could not be put back as it was.", error, err);
    }
    return false;
}

}  // namespace marivelt::cli
