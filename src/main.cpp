// Placeholder until the terminal console lands.
#include <cstdio>

int main() {
  std::fputs("olvarine: not built yet\n", stderr);
  return 1;
}
