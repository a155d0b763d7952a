#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace {

using namespace LVUserLogic;
using boost::gregorian::date;

// Groups every digit, so that any number written through a stream of the global locale would
// show a separator.
class EveryDigitGrouped : public std::numpunct<char> {
protected:
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\1"; }
};

// Makes a digit-grouping locale the program's global locale for one test.
class GroupingLocale {
public:
  GroupingLocale()
      : previous_M(std::locale::global(std::locale(std::locale(), new EveryDigitGrouped))) {}
  ~GroupingLocale() { std::locale::global(previous_M); }

private:
  std::locale previous_M;
};

TEST(FindingsDate, EnglishWeekdayDayMonthAndYear) {
  GroupingLocale grouping;
  EXPECT_EQ(Detail::date_text(date(2013, 12, 12)), "Thursday 12 December 2013");
  EXPECT_EQ(Detail::date_text(date(2014, 1, 5)), "Sunday 5 January 2014");
  EXPECT_EQ(Detail::date_text(date(2000, 2, 29)), "Tuesday 29 February 2000");
}

TEST(FindingsDate, TodayIsTheLocalDate) {
  GroupingLocale grouping;
  const std::string before = Detail::date_text(boost::gregorian::day_clock::local_day());
  const std::string today = today_text();
  const std::string after = Detail::date_text(boost::gregorian::day_clock::local_day());
  EXPECT_TRUE(today == before || today == after) << today;
  EXPECT_EQ(today.find(','), std::string::npos) << today;
}

} // namespace
