/*
 * Keeps the kept and left-out marks of a best-six list by file name and rebuilds the funds table
 * from them. setMarked seeds the marks, showFunds and showList lay them over a list's names, and
 * mark changes rows. After each of these three table changes, collectMarks rebuilds kept_ and
 * leftOut_ from funds_, so once a list is shown the table decides the marks.
 */
#include "best_six_fund_marks.hpp"

#include "files/file_error.hpp"
#include "files/fund_file_name.hpp"
#include "files/fund_list_file.hpp"

#include <algorithm>

namespace marivelt {
namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "Not in this list, so no longer kept or left out: "A.mfd", "B.mfd"."
std::string droppedNote(const std::vector<std::string>& dropped) {
    if (dropped.empty()) {
        return {};
    }
    std::string note = "Not in this list, so no longer kept or left out: ";
    for (std::size_t k = 0; k < dropped.size(); ++k) {
        note.append(k == 0 ? "" : ", ");
        note.append(quotedText(dropped[k]));
    }
    note.push_back('.');
    return note;
}

}  // namespace

void BestSixFundMarks::setMarked(std::vector<std::string> kept, std::vector<std::string> leftOut) {
    // A name in both lists stays kept only.
    std::erase_if(leftOut, [&kept](const std::string& name) { return holds(kept, name); });
    kept_ = std::move(kept);
    leftOut_ = std::move(leftOut);
    // Clears any earlier table, so old rows are not shown against the new marks.
    funds_.clear();
}

std::string BestSixFundMarks::showFunds(const std::vector<std::string>& fileNames) {
    funds_.clear();
    for (const auto& name : fileNames) {
        const FundMark mark = holds(kept_, name)      ? FundMark::Kept
                              : holds(leftOut_, name) ? FundMark::LeftOut
                                                      : FundMark::MayBeChosen;
        funds_.push_back({name, readableFundName(name), mark});
    }
    // Collected before collectMarks, which rebuilds the marks from funds_ alone and so forgets
    // these names. For example, kept {"A.mfd"} over a list without it gives a note naming "A.mfd"
    // and leaves kept_ empty.
    std::vector<std::string> dropped;
    for (const auto* marked : {&kept_, &leftOut_}) {
        for (const auto& name : *marked) {
            if (!holds(fileNames, name) && !holds(dropped, name)) {
                dropped.push_back(name);
            }
        }
    }
    collectMarks();
    return droppedNote(dropped);
}

std::string BestSixFundMarks::showList(const std::filesystem::path& listFile) {
    std::vector<std::string> names;
    try {
        names = readFundList(listFile);
    } catch (const FileError&) {
        funds_.clear();
        return {};
    }
    return showFunds(names);
}

void BestSixFundMarks::mark(int row, FundMark mark) {
    if (row < 0 || row >= static_cast<int>(funds_.size())) {
        return;
    }
    // A list may name a file twice; the search marks funds by name.
    const std::string name = funds_[row].fileName;
    for (Fund& fund : funds_) {
        if (fund.fileName == name) {
            fund.mark = mark;
        }
    }
    collectMarks();
}

// Each name appears once even when the list repeats it, in the order of its first row.
void BestSixFundMarks::collectMarks() {
    kept_.clear();
    leftOut_.clear();
    for (const Fund& fund : funds_) {
        if (fund.mark == FundMark::Kept && !holds(kept_, fund.fileName)) {
            kept_.push_back(fund.fileName);
        } else if (fund.mark == FundMark::LeftOut && !holds(leftOut_, fund.fileName)) {
            leftOut_.push_back(fund.fileName);
        }
    }
}

}  // namespace marivelt
