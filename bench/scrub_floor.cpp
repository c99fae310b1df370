// The least any program can do against bench_secret_exposure: with only the C library loaded, it
// blanks its arguments as the first thing main does and ends. What it measures is the kernel's
// exec and the loader's work for a small program, the earliest a launcher could scrub.

#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::memset(argv[i], 0, std::strlen(argv[i]));
  return 0;
}
