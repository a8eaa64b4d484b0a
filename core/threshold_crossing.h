// Where a soil column ends by a percentage of the overburden: the one
// crossing rule of every such column (the deformable layer below a shallow
// settlement point, the column below a pile tip).
#pragma once

namespace vantora {

// Where the ratio of the increment to the overburden falls to `perc` (in
// percent) between two levels: the fraction t of the way from the upper
// level (increment a0, overburden s0; ratio above `perc`) to the lower one
// (a1, s1; at or below it), with the increment and the overburden each
// taken linear in depth between them, as the settlement of the slice takes
// the increment. 100 |a| = perc s at the crossing, so the increment and the
// overburden taken at t give the percentage itself. 0 when the upper level
// is not above the percentage, 1 when the lower one is not at or below it
// (or not below the upper one).
double FrazioneSoglia(double a0, double s0, double a1, double s1, double perc);

}  // namespace vantora
