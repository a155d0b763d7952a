// A library of the kind that a user's system may load into every program (LD_PRELOAD), which opens
// a file in its initialiser, before the program's main. It opens the file that
// LV_DESCRIPTOR_PROBE names, writes into it the descriptor it was given and what the standard
// descriptors 0, 1 and 2 then were, and ends the process: the program's start-up is not what it
// looks at.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[gnu::constructor]] void record_descriptor() {
  const char* const file = std::getenv("LV_DESCRIPTOR_PROBE");
  if (!file)
    return;
  const int descriptor = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor == -1)
    ::_exit(2);
  char line[512];
  int length = std::snprintf(line, sizeof line, "descriptor %d\n", descriptor);
  for (int stream = 0; stream <= 2; ++stream) {
    char link[32];
    char target[128] = "closed";
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", stream);
    if (const ssize_t got = ::readlink(link, target, sizeof target - 1); got >= 0)
      target[got] = '\0';
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                            "%d %s\n", stream, target);
  }
  const bool written = ::write(descriptor, line, static_cast<std::size_t>(length)) == length;
  ::close(descriptor);
  ::_exit(written ? 0 : 3);
}

} // namespace
