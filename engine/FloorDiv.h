// FloorDiv: integer division rounded towards minus infinity, for counting
// whole days, nodes or eras from a minute number before or after an epoch.
//
// FloorDiv(a, b)
//   Given:     a   any integer
//              b   the divisor, greater than 0
//   Returned:      the largest q with q * b <= a: FloorDiv(-1, 1440) is -1
//                  where C++'s a / b gives 0
//
// Notes:
//  1. Exact for every a and every b > 0 (integer arithmetic); checked against
//     the floor of the exact quotient in tests/engine/test_time_scales.cpp.
#pragma once

namespace Rechn {

constexpr long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && (a < 0)); }

} // namespace Rechn
