#include "funds_import.hpp"

#include "app/messages.hpp"
#include "engine/text_utils.hpp"
#include "files/file_error.hpp"
#include "files/fund_file_name.hpp"
#include "files/fund_list_file.hpp"
#include "files/text_file.hpp"

#include <cctype>
#include <list>
#include <map>
#include <stdexcept>

namespace marivelt {
namespace {

std::string counted(std::size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// The years kept and the years left out older and newer than those kept.
struct YearCounts {
    std::size_t kept = 0;
    std::size_t older = 0;
    std::size_t newer = 0;

    void add(const ImportedReturns& returns) {
        kept += returns.years.size();
        for (const auto& year : returns.leftOut) {
            if (returns.years.empty() || year.year < returns.years.back().year) {
                ++older;
            } else {
                ++newer;
            }
        }
    }

    std::string text() const {
        std::string text = counted(kept, "year") + " kept";
        if (older > 0) {
            text += ", " + std::to_string(older) + (older == 1 ? " older year" : " older years") + " left out";
        }
        if (newer > 0) {
            text += ", " + std::to_string(newer) + (newer == 1 ? " newer year" : " newer years") + " left out";
        }
        return text;
    }
};

// Puts every file written back as it was, when a later one fails; the
// first failure to put one back is thrown in place of `cause`.
void restoreAll(std::list<FileBackup>& kept) {
    std::optional<FileError> failure;
    for (auto& backup : kept) {
        try {
            backup.restore();
        } catch (const FileError& error) {
            failure = failure.value_or(error);
        }
    }
    if (failure) {
        throw *failure;
    }
}

}  // namespace

std::string symbolFromHeader(std::string_view header) {
    std::string symbol;
    for (const char c : header) {
        if (std::isalnum(static_cast<unsigned char>(c)) && symbol.size() < kFundSymbolLength) {
            symbol += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    symbol.resize(kFundSymbolLength, 'X');
    return symbol;
}

std::string yearsKeptText(const ImportedReturns& returns) {
    YearCounts counts;
    counts.add(returns);
    return counts.text();
}

FundsImport::FundsImport(std::filesystem::path workingDirectory, NumberFormat numberFormat)
    : workingDirectory_(std::move(workingDirectory)), numberFormat_(std::move(numberFormat)) {}

FundToImport FundsImport::newFund(std::string source, const std::string& name, ImportedReturns returns,
                                  const std::string& typeCode) const {
    FundToImport fund{std::move(source),
                      ReturnsImporter(workingDirectory_, numberFormat_),
                      {name, typeCode, symbolFromHeader(name)}};
    fund.returns.use(std::move(returns));
    return fund;
}

void FundsImport::readFiles(const std::vector<std::filesystem::path>& csvFiles, const std::string& typeCode) {
    funds_.clear();
    std::vector<FundToImport> funds;
    for (const auto& file : csvFiles) {
        funds.push_back(newFund(quotedText(file.filename().string(), kQuotedPathLength), file.stem().string(),
                                readYearlyReturnsCsvFile(file), typeCode));
    }
    funds_ = std::move(funds);
}

void FundsImport::readWide(const std::filesystem::path& csvFile, const std::string& typeCode) {
    funds_.clear();
    std::vector<FundToImport> funds;
    for (auto& column : readWideReturnsCsvFile(csvFile)) {
        funds.push_back(
            newFund("column " + quotedText(column.header), column.header, std::move(column.returns), typeCode));
    }
    funds_ = std::move(funds);
}

std::optional<std::size_t> FundsImport::fundNamed(std::string_view name) const {
    for (std::size_t k = 0; k < funds_.size(); ++k) {
        const std::string& source = funds_[k].source;
        if (source == "column " + quotedText(name) || source == quotedText(name, kQuotedPathLength)) {
            return k;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FundsImport::fault() const {
    if (funds_.empty()) {
        return "No fund has been read.";
    }
    std::map<std::string, std::string> sourceOfFile;
    for (const auto& fund : funds_) {
        if (const auto fault = fund.returns.fieldFault(fund.fields)) {
            return "The fund of " + fund.source + ": " + *fault;
        }
        const auto [earlier, added] = sourceOfFile.emplace(fund.returns.fileName(fund.fields), fund.source);
        if (!added) {
            return "The funds of " + earlier->second + " and " + fund.source + " would both be written to \"" +
                   earlier->first + "\": give them names or symbols of their own.";
        }
    }
    return std::nullopt;
}

std::vector<std::string> FundsImport::fileNames() const {
    std::vector<std::string> names;
    for (const auto& fund : funds_) {
        names.push_back(fund.returns.fileName(fund.fields));
    }
    return names;
}

std::string FundsImport::statusText() const {
    YearCounts counts;
    for (const auto& fund : funds_) {
        counts.add(fund.returns.returns());
    }
    return (funds_.size() > 1 ? counted(funds_.size(), "fund") + ": " : std::string()) + counts.text();
}

std::optional<std::vector<std::filesystem::path>> FundsImport::save(
    const ReplaceQuestion& replace, const std::optional<std::filesystem::path>& list) const {
    if (fault()) {
        throw std::logic_error("funds are saved only when their fields are without fault");
    }
    const auto names = fileNames();
    std::vector<std::filesystem::path> targets;
    for (const auto& name : names) {
        targets.push_back(workingDirectory_ / name);
    }
    if (list) {
        targets.push_back(*list);
    }
    for (const auto& target : targets) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error)) &&
            !replace(target.filename().string())) {
            return std::nullopt;
        }
    }
    for (const auto& target : targets) {
        checkReplaceable(target);
    }
    std::list<FileBackup> kept;
    std::vector<std::filesystem::path> written;
    try {
        for (const auto& fund : funds_) {
            kept.emplace_back(workingDirectory_ / fund.returns.fileName(fund.fields));
            written.push_back(fund.returns.write(fund.fields));
        }
        if (list) {
            kept.emplace_back(*list);
            writeFundList(*list, names);
        }
    } catch (const FileError&) {
        restoreAll(kept);
        throw;
    }
    return written;
}

std::optional<std::vector<std::filesystem::path>> FundsImport::saveAsking(UserInterface& ui) const {
    if (const auto fault = this->fault()) {
        showWarning(ui, *fault);
        return std::nullopt;
    }
    const auto askToReplace = [&ui](const std::string& name) {
        return ui.showMessage({"\"" + name + "\" exists already.  Replace it?", MessageButtons::YesNo,
                               MessageIcon::Question, kApplicationTitle}) == MessageAnswer::Yes;
    };
    try {
        return save(askToReplace);
    } catch (const FileError& error) {
        showWarning(ui, failureText("The fund data files could not be written.", error));
        return std::nullopt;
    }
}

}  // namespace marivelt
