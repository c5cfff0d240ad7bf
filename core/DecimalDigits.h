#pragma once

#include <QString>

namespace core {

// The digits integer + fraction rounded to `places` decimals, half away from
// zero, read from the digits themselves and never through binary floating
// point (462.562505 must round up). The result has no point: its last
// `places` digits are the decimals, and a carry may add a leading "1"
// ("9", "96", 1 gives "100").
QString RoundDigits(const QString &integer, const QString &fraction, int places);

} // namespace core
