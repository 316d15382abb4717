#pragma once

namespace marivelt {

// Where the searches' bounds on a subset and on a prefix stop being
// trusted; both must agree, or one could cut what the other keeps.
//
// Beyond this size of a yearly return (percent) the bounds are not trusted.
inline constexpr double kLargestBoundedReturn = 1e6;
// The tangent needs growth factors well above 0, where their logarithms
// change slowly: every row's must be at least this.
inline constexpr double kLowestTangentFactor = 0.01;

}  // namespace marivelt
