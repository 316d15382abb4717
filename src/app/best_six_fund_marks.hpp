#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace marivelt {

// What a best-six search may do with one fund of its list.
enum class FundMark {
    MayBeChosen,  // the search picks it or not
    Kept,         // every row holds it
    LeftOut,      // no row holds it
};

// The "Funds" table of the best-six dialog: the funds of the chosen list,
// each with its mark. The marks are kept by file name, so that a list read
// again, or another list holding the same funds, shows them marked alike.
class BestSixFundMarks {
public:
    struct Fund {
        std::string fileName;      // as the list names it
        std::string readableName;  // the fund name part of the file name
        FundMark mark = FundMark::MayBeChosen;
    };

    // Marks the funds of these names, before any list is shown. A name
    // both kept and left out is kept.
    void setMarked(std::vector<std::string> kept, std::vector<std::string> leftOut);

    // Shows the funds of a list, in its order, each marked as before. A
    // marked fund the list does not hold is no longer marked; the returned
    // note names those funds, and is empty when there are none.
    std::string showFunds(const std::vector<std::string>& fileNames);

    // Shows the funds of the list file as showFunds does. A file that
    // cannot be read as a list (a name still being typed) shows no funds
    // and keeps every mark for the next list; the note is then empty.
    std::string showList(const std::filesystem::path& listFile);

    // Gives the fund of row `row` of the table this mark, and every row of
    // the same file with it; a row past the end changes nothing.
    void mark(int row, FundMark mark);

    const std::vector<Fund>& funds() const { return funds_; }
    // The kept and the left-out funds' file names, in the list's order
    // when a list is shown.
    const std::vector<std::string>& kept() const { return kept_; }
    const std::vector<std::string>& leftOut() const { return leftOut_; }

private:
    void collectMarks();

    std::vector<Fund> funds_;
    std::vector<std::string> kept_;
    std::vector<std::string> leftOut_;
};

}  // namespace marivelt
