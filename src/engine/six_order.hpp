#pragma once

#include <array>

namespace marivelt {

// Calls exchange(a, b) for the twelve exchanges of a fixed sorting network
// of six places, in their order: each exchange puts the pair in order, and
// after the last the six are in order. The bounds of the searches order six
// coefficients millions of times, where an insertion sort's branches go
// astray; an exchange written without a branch does not.
template <typename Exchange>
inline void sortingNetworkOfSix(Exchange&& exchange) {
    exchange(0, 5), exchange(1, 3), exchange(2, 4);
    exchange(1, 2), exchange(3, 4);
    exchange(0, 3), exchange(2, 5);
    exchange(0, 1), exchange(2, 3), exchange(4, 5);
    exchange(1, 2), exchange(3, 4);
}

// The places of six values by increasing value.
inline std::array<int, 6> placesByIncreasingValue(std::array<double, 6> value) {
    std::array<int, 6> place{0, 1, 2, 3, 4, 5};
    auto exchange = [&](int a, int b) {
        const bool swap = value[b] < value[a];
        const double low = swap ? value[b] : value[a];
        const double high = swap ? value[a] : value[b];
        const int lowPlace = swap ? place[b] : place[a];
        const int highPlace = swap ? place[a] : place[b];
        value[a] = low, value[b] = high, place[a] = lowPlace, place[b] = highPlace;
    };
    sortingNetworkOfSix(exchange);
    return place;
}

}  // namespace marivelt
