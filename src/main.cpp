#include <cstdio>

// Placeholder entry point until the application shell lands.
int main() {
  std::puts("qel: the client shell is not built yet");
  return 0;
}
