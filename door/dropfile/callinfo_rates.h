#pragma once
// CALLINFO.BBS gives the connect rate as a one-digit code, read into the
// rate's text and written back as its code; a rate outside the table is
// read and written as it stands.

#include <array>
#include <string>
#include <string_view>

namespace vyndar {

struct CallInfoRate {
  std::string_view code;
  std::string_view rate;
};

constexpr std::array<CallInfoRate, 6> CALLINFO_RATES = {{
    {"0", "2400"},
    {"1", "300"},
    {"2", "1200"},
    {"3", "9600"},
    {"4", "19200"},
    {"5", "LOCAL"},
}};

inline std::string RateOfCallInfoCode(std::string_view code) {
  for (const CallInfoRate& row : CALLINFO_RATES) {
    if (row.code == code) return std::string(row.rate);
  }
  return std::string(code);
}

inline std::string CallInfoCodeOfRate(std::string_view rate) {
  for (const CallInfoRate& row : CALLINFO_RATES) {
    if (row.rate == rate) return std::string(row.code);
  }
  return std::string(rate);
}

}  // namespace vyndar
