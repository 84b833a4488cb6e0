#pragma once
// Number and text conversions with the semantics the suite's stored data relies on.
#include <QString>
#include <cstdint>

namespace platform {

// Rounds to the nearest whole number, halves to the even neighbour.
long long roundHalfEven(double value);

// The low 16 bits of value as a signed 16-bit integer: the wrap of 16-bit arithmetic.
std::int16_t wrap16(long long value);

// Numeric parse of settings text: the leading number of the text, blanks ignored;
// empty or non-numeric text reads as 0. Accepts a sign, a decimal point, an exponent
// and the &H (hex) and &O (octal) prefixes.
double valOf(const QString& text);

// valOf rounded half to even and clamped into the range of int.
int intOf(const QString& text);

}  // namespace platform
