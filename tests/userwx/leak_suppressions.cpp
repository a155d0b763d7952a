// The font configuration cache of the toolkit's text rendering lives until the process ends and
// is never freed; the leak checker is told so here, in the program itself, so that it holds
// however the tests are started.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
