/*
 * Builds the notice beside the main window's Year column. The dropped settings come first, then
 * sentences about the six funds' years. The public functions join these into one notice, take the
 * first sentence as a headline, or give the no-shared-year sentence alone. All of them read the
 * slot year labels gathered from the fund table.
 */
#include "year_notices.hpp"

#include "app/year_range.hpp"

namespace marivelt {
namespace {

// Each loaded slot's year labels, newest first, as its file holds them.
std::vector<std::vector<std::string>> slotLabels(const MainState& state) {
    // There are always six lists, one per slot; a slot with a year count of 0 gives an empty list.
    std::vector<std::vector<std::string>> labels(6);
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < state.yearCounts[i]; ++k) {
            labels[i].push_back(state.fundTable.at(i, k).yearLabel);
        }
    }
    return labels;
}

// When the figures use fewer years than the six funds share: "The figures
// use 1994–1998, the years chosen of the 1992–2000 all six hold."
std::string chosenYearsSentence(const MainState& state) {
    const auto shown = spanOf(state.commonWindow);
    const auto shared = spanOf(state.sharedWindow);
    // Nothing is said when either window has no calendar span, or when the figures already use
    // every shared year.
    if (!shown || !shared || *shown == *shared) {
        return {};
    }
    return "The figures use " + spanText(*shown) + ", the years chosen of the " + spanText(*shared) +
           " all six hold.";
}

// The sentences on the six funds' years.
std::vector<std::string> yearSentences(const MainState& state) {
    // Before all six funds are loaded, the pick-six notice is the only year sentence.
    if (!state.allSixLoaded) {
        return {kPickSixFundsNotice};
    }
    const auto labels = slotLabels(state);
    const CommonYears& shared = state.sharedWindow;
    std::vector<std::string> sentences;
    // The too-few-years sentence comes first and is kept alongside whichever case below applies.
    if (const auto few = fewYearsPhrase(state.commonYears); !few.empty()) {
        sentences.push_back(fewYearsSentence(few));
    }
    // At most one of these cases is used, the first that gives text: unaligned years plus the
    // line-pairing sentence, then no shared year, then a chosen range short of the shared years,
    // then funds ending in different years.
    if (auto unaligned = unalignedYearsSentence(shared, labels); !unaligned.empty()) {
        sentences.insert(sentences.end(), {unaligned, kPairedByLineSentence});
    } else if (auto none = noSharedYearSentence(shared, labels); !none.empty()) {
        sentences.push_back(none);
    } else if (const auto chosen = chosenYearsSentence(state); !chosen.empty()) {
        sentences.push_back(chosen);
        if (auto ends = fundsEndSentence(labels); !ends.empty()) {
            sentences.push_back(ends);
        }
    } else if (auto different = differentYearsSentence(shared, labels); !different.empty()) {
        sentences.insert(sentences.end(), {different, fundsEndSentence(labels)});
    }
    return sentences;
}

// The notice's sentences, the headline first.
std::vector<std::string> noticeSentences(const MainState& state) {
    // The dropped settings start the list, so the first of them becomes the headline whenever any
    // were dropped.
    std::vector<std::string> sentences = state.droppedSettings;
    const auto years = yearSentences(state);
    sentences.insert(sentences.end(), years.begin(), years.end());
    return sentences;
}

}  // namespace

std::vector<std::string> figuresNotices(const MainState& state) {
    const auto sentences = noticeSentences(state);
    if (sentences.empty()) {
        return {};
    }
    std::string text;
    for (const auto& sentence : sentences) {
        // The sentences are joined with single spaces into one string, so the result never holds
        // more than one notice.
        text += (text.empty() ? "" : " ") + sentence;
    }
    return {text};
}

std::string figuresNoticeHeadline(const MainState& state) {
    const auto sentences = noticeSentences(state);
    // The headline is the first dropped setting if there is one; otherwise it is the first year
    // sentence.
    return sentences.empty() ? std::string() : sentences.front();
}

std::string noSharedYearNotice(const MainState& state) {
    return noSharedYearSentence(state.sharedWindow, slotLabels(state));
}

}  // namespace marivelt
