#pragma once

#include <span>

// Least-squares fits of a polynomial-type curve to up to twenty points, through the
// normal equations solved by Gaussian elimination with partial pivoting.
namespace zv::support {

// Models, by Kind, and their coefficient counts:
//   1  y = C0 + C1·x                      2
//   2  y = C0 + C1·x + C2·x²              3
//   3  y = C0 + C1·x + C2·x² + C3·x³      4
//   4  y = C0 + C1·√x                     2
//
// Fits the first N points of X and Y (N is cut to the shorter array) and writes the
// coefficients to Coef, the entries beyond the model's count 0.  Returns true when the
// system is singular: an exactly zero pivot or diagonal stops the solve, and every
// coefficient that back substitution had not produced by then stays 0.  N = 0 is
// singular.  An unknown Kind, or Kind 4 with a negative x, is refused as singular with
// all coefficients 0.
bool GaussFit(int N, std::span<const double> X, std::span<const double> Y, double (&Coef)[4], int Kind);

// True when the slope of a straight-line fit (Kind 1) counts as flat, so that the line
// reaches no other value: a slope below 1e-9 in magnitude, a rise over the fitted x span
// below 1e-9 of the largest |y| (at least 1), or a slope that is not finite.  Points of
// equal y leave a slope of rounding noise (of the order of 1e-13), not 0, which would
// put the value where the line reaches another y at 1e12 and beyond.
bool IsFlatSlope(double slope, double xSpan, double yMagnitude);

} // namespace zv::support
