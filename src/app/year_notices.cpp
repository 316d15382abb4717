#include "year_notices.hpp"

namespace marivelt {
namespace {

// Each loaded slot's year labels, newest first, as its file holds them.
std::vector<std::vector<std::string>> slotLabels(const MainState& state) {
    std::vector<std::vector<std::string>> labels(6);
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < state.yearCounts[i]; ++k) {
            labels[i].push_back(state.fundTable.at(i, k).yearLabel);
        }
    }
    return labels;
}

// The sentences on the six funds' years.
std::vector<std::string> yearSentences(const MainState& state) {
    if (!state.allSixLoaded) {
        return {kPickSixFundsNotice};
    }
    const auto labels = slotLabels(state);
    const CommonYears& window = state.commonWindow;
    if (auto unaligned = unalignedYearsSentence(window, labels); !unaligned.empty()) {
        return {unaligned, kPairedByLineSentence};
    }
    if (auto none = noSharedYearSentence(window, labels); !none.empty()) {
        return {none};
    }
    if (auto different = differentYearsSentence(window, labels); !different.empty()) {
        return {different, fundsEndSentence(labels)};
    }
    return {};
}

// The notice's sentences, the headline first.
std::vector<std::string> noticeSentences(const MainState& state) {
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
        text += (text.empty() ? "" : " ") + sentence;
    }
    return {text};
}

std::string figuresNoticeHeadline(const MainState& state) {
    const auto sentences = noticeSentences(state);
    return sentences.empty() ? std::string() : sentences.front();
}

std::string noSharedYearNotice(const MainState& state) {
    return noSharedYearSentence(state.commonWindow, slotLabels(state));
}

}  // namespace marivelt
