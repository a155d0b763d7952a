#!/usr/bin/env bash
# Runs cmake/CheckTestNamespaces.cmake on a small tree of test sources and headers, and expects it
# to name each source that keeps code outside its own namespace, file and line, and nothing else:
# code with no namespace, or before the namespace opens, or after it closes; an #include inside
# it; a namespace never closed; another file's namespace; code in a block of the program's
# namespace alone, or anything but a PrintTo in one before the source's own. A source of a program
# that is not compiled in batches needs none. And each header that keeps code at global scope, in
# an unnamed namespace or in one of the program's, the standard library's or GoogleTest's, or a
# using-directive at namespace scope, and none that keeps its code in a namespace of the tests' own.
#
#   bash test_namespaces_test.sh <source tree> <work folder>
set -euo pipefail
check=$1/cmake/CheckTestNamespaces.cmake
tree=$2/tree
rm -rf "$tree"

# plant <file>: the file, from standard input.
plant() {
  mkdir -p "$(dirname "$tree/$1")"
  cat >"$tree/$1"
}

plant tests/core/good_test.cpp <<'TEXT'
// Brackets, semicolons and backslashes, which CMake's lists read in their own ways.
#include <string>

namespace lvtest_file::good_test {

namespace {
const char text[] = "a\\b;[";
} // namespace

} // namespace lvtest_file::good_test
TEXT
# Before the namespace opens: comments of one or many lines, a macro continued over lines, and a
# block of the program's namespace for GoogleTest's PrintTo.
plant tests/core/printer_test.cpp <<'TEXT'
#include <ostream>
/* A comment
   int of_many_lines; */
#define TWO_LINES(x) \
  int x;

namespace LVCore {
void PrintTo(const Sum& sum_A, std::ostream* out_A) {}
// Over lines, with braces in its text.
void PrintTo(const Piece& piece_A,
             std::ostream* out_A) {
  *out_A << "}" << '{' << "\\\"}";
}
} // namespace LVCore

namespace lvtest_file::printer_test {
int helper();
} // namespace lvtest_file::printer_test
TEXT
plant tests/userwx/main.cpp <<'TEXT'
#include <gtest/gtest.h>

namespace lvtest_file::main {
int helper();
} // namespace lvtest_file::main

// main() itself stays global.
int main(int argc, char** argv) {
  using namespace lvtest_file::main;
  return helper();
}
TEXT
plant bench/userwx/main.cpp <<'TEXT'
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  return 0;
}
TEXT
# Headers that keep their code in namespaces of the tests' own, using-directives only within a
# function, and a namespace of the program's that a header of the program opens.
plant tests/support/good_support.h <<'TEXT'
#pragma once
/* A comment
   int of_many_lines; */
#include <string>

namespace lvtest {
using LVCore::WordSum;

namespace detail {
inline std::string braces() {
  using namespace std;
  return "}}";
}
} // namespace detail

class Helper {
public:
  void run() {
    using namespace std::literals;
  }
};

} // namespace lvtest
TEXT
plant bench/userwx/good_bench.h <<'TEXT'
#pragma once

namespace lvbench::generated {
int helper();
} // namespace lvbench::generated
TEXT
plant src/UserWx/Frame.h <<'TEXT'
#pragma once

namespace LVUserWx {
class Frame;
} // namespace LVUserWx
TEXT

# Programs of one source each.
for file in tests/program/probe.cpp tests/scripts/outcomes.cpp bench/maker/make.cpp; do
  plant "$file" <<'TEXT'
#include <string>

int helper() { return 1; }
TEXT
done

# Case: file|line|fault, planted below.
faults=(
  "tests/core/bare_test.cpp|3|code outside namespace lvtest_file::bare_test"
  "tests/core/appended_test.cpp|8|code outside namespace lvtest_file::appended_test"
  "tests/core/above_test.cpp|3|code outside namespace lvtest_file::above_test"
  "tests/core/included_test.cpp|5|#include inside namespace lvtest_file::included_test"
  "tests/core/unclosed_test.cpp|3|namespace lvtest_file::unclosed_test is not closed"
  "tests/core/copied_test.cpp|3|code outside namespace lvtest_file::copied_test"
  "tests/core/program_test.cpp|4|code in namespace LVCore before namespace lvtest_file::program_test"
  "tests/core/directive_test.cpp|4|code in namespace LVUserLogic before namespace lvtest_file::directive_test"
  "tests/core/helper_beside_test.cpp|8|code in namespace LVCore before namespace lvtest_file::helper_beside_test"
  "tests/support/global_support.h|5|code outside a named namespace of the tests' own"
  "tests/support/unnamed_support.h|3|code outside a named namespace of the tests' own"
  "bench/userwx/global_bench.h|3|code outside a named namespace of the tests' own"
  "tests/userwx/program_support.h|3|code in namespace LVUserWx, which is not the tests' own"
  "tests/core/standard_support.h|3|code in namespace std, which is not the tests' own"
  "tests/core/directive_support.h|5|using-directive at namespace scope"
  "tests/session/nested_directive_support.h|5|using-directive at namespace scope"
  "tests/userwx/helpers_test.cpp|3|code outside namespace lvtest_file::helpers_test"
  "bench/sum_bench.cpp|3|code outside namespace lvtest_file::sum_bench"
  "bench/userwx/view_bench.cpp|3|code outside namespace lvtest_file::view_bench"
)
for file in tests/core/bare_test.cpp tests/userwx/helpers_test.cpp bench/sum_bench.cpp \
  bench/userwx/view_bench.cpp; do
  plant "$file" <<'TEXT'
#include <string>

int helper() { return 1; }
TEXT
done
plant tests/core/appended_test.cpp <<'TEXT'
#include <string>

namespace lvtest_file::appended_test {
const char text[] = "[";
} // namespace lvtest_file::appended_test

// A test added after the namespace closed.
int helper() { return 1; }
TEXT
plant tests/core/above_test.cpp <<'TEXT'
#include <string>

using namespace std;

namespace lvtest_file::above_test {
} // namespace lvtest_file::above_test
TEXT
plant tests/core/included_test.cpp <<'TEXT'
#include <string>

namespace lvtest_file::included_test {

#include <vector>

} // namespace lvtest_file::included_test
TEXT
plant tests/core/unclosed_test.cpp <<'TEXT'
#include <string>

namespace lvtest_file::unclosed_test {
int helper();
TEXT
# A block copied from another source, before the source's own namespace.
plant tests/core/copied_test.cpp <<'TEXT'
#include <string>

namespace lvtest_file::good_test {
int helper();
} // namespace lvtest_file::good_test

namespace lvtest_file::copied_test {
} // namespace lvtest_file::copied_test
TEXT
plant tests/core/program_test.cpp <<'TEXT'
#include <string>

namespace LVCore {
int helper();
} // namespace LVCore
TEXT

# A using-directive in a block of the program's namespace, which reaches every later source of a
# unit that uses the namespace.
plant tests/core/directive_test.cpp <<'TEXT'
#include <string>

namespace LVUserLogic {
using namespace std;
} // namespace LVUserLogic

namespace lvtest_file::directive_test {
} // namespace lvtest_file::directive_test
TEXT
# A helper beside a PrintTo, which a later source's call finds by its argument's type.
plant tests/core/helper_beside_test.cpp <<'TEXT'
#include <string>

namespace LVCore {
void PrintTo(const Sum& sum_A, std::ostream* out_A) {
  *out_A << "{";
}

int helper(const Sum& sum_A);
} // namespace LVCore

namespace lvtest_file::helper_beside_test {
} // namespace lvtest_file::helper_beside_test
TEXT
plant tests/support/global_support.h <<'TEXT'
#pragma once
// A helper of every source after it.
#include <string>

inline int helper() { return 1; }
TEXT
plant tests/support/unnamed_support.h <<'TEXT'
#pragma once

namespace {
int helper();
} // namespace
TEXT
plant bench/userwx/global_bench.h <<'TEXT'
#pragma once

using namespace std;
TEXT
plant tests/userwx/program_support.h <<'TEXT'
#pragma once

namespace LVUserWx {
int helper(const Frame& frame_A);
} // namespace LVUserWx
TEXT
plant tests/core/standard_support.h <<'TEXT'
#pragma once

namespace std {
int helper();
} // namespace std
TEXT
plant tests/core/directive_support.h <<'TEXT'
#pragma once

namespace lvtest {

using namespace LVCore;

} // namespace lvtest
TEXT
plant tests/session/nested_directive_support.h <<'TEXT'
#pragma once
namespace LVSessionTest {
inline void helper() {}
namespace detail {
using namespace std::literals;
} // namespace detail
} // namespace LVSessionTest
TEXT

status=0
output=$(cmake -DLV_SOURCE_DIR="$tree" -P "$check" 2>&1) || status=$?
failed=0
if [ "$status" = 0 ]; then
  echo "FAIL: the check passes the planted faults:"$'\n'"$output" >&2
  failed=1
fi
expected=$(for fault in "${faults[@]}"; do
  IFS='|' read -r file line words <<<"$fault"
  echo "$file:$line: error: $words"
done | sort)
# Each fault's line up to its words, which may go on.
got=$(grep -E '^[a-z].*:[0-9]+: error: ' <<<"$output" | sort |
  sed -E 's/^(.*: error: (code outside|#include inside) namespace [a-z_:]+).*/\1/;
          s/^(.*: error: namespace [a-z_:]+ is not closed).*/\1/;
          s/^(.*: error: code in namespace [A-Za-z_:]+ before namespace [a-z_:]+).*/\1/')
if [ "$got" != "$expected" ]; then
  echo "FAIL: the check names"$'\n'"$got"$'\n'"where it should name"$'\n'"$expected" >&2
  echo "Its output:"$'\n'"$output" >&2
  failed=1
fi
exit "$failed"
