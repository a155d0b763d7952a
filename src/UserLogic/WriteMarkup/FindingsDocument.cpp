#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace LVUserLogic {

namespace Detail {

std::string date_text(const boost::gregorian::date& date_A) {
  // The date library's own name tables are English and never consult a locale; streaming the
  // date would go through the stream's facets instead.
  const auto parts = date_A.year_month_day();
  std::string text = date_A.day_of_week().as_long_string();
  text += ' ';
  text += decimal(parts.day);
  text += ' ';
  text += parts.month.as_long_string();
  text += ' ';
  text += decimal(parts.year);
  return text;
}

} // namespace Detail

std::string today_text() {
  return Detail::date_text(boost::gregorian::day_clock::local_day());
}

} // namespace LVUserLogic
