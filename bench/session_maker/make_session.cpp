// make_session NAME FILE
//
// Writes the generated investigation NAME (d400, s3200, ...: see bench/generated_session.h) as a
// session file, for opening it in the program (bench/time_to_first_paint.sh).
#include "src/Session/SessionFile.h"

#include "../generated_session.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_session d400|s3200|b55000|o40000|... FILE\n");
    return 2;
  }
  try {
    const auto [kind, sums] = lvbench::session_name(argv[1]);
    LVSession::save_session_file(argv[2],
                                 lvbench::generated_session(kind, sums, LV_SOURCE_DIR "/data"));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_session: %s\n", error.what());
    return 1;
  }
  return 0;
}
