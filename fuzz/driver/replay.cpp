// Replays fuzz inputs without libFuzzer: every file named on the command line, or every file in
// a named folder, is fed to LLVMFuzzerTestOneInput, once, or in each of N rounds with --rounds=N
// first (all of them in a round, then all again: what an input leaves behind meets the next ones
// and itself again, as in a fuzzing run). Each round ends with the line "round R of N: replayed
// K inputs" on standard output, which the replay tests look for. A named path that does not
// exist, or a run that replayed nothing, fails.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static int runFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

int main(int argc, char** argv) {
  int first = 1;
  int rounds = 1;
  if (argc > 1 && std::strncmp(argv[1], "--rounds=", 9) == 0) {
    rounds = std::atoi(argv[1] + 9);
    first = 2;
    if (rounds < 1) {
      std::fprintf(stderr, "no rounds in %s\n", argv[1]);
      return 1;
    }
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = first; i < argc; ++i) {
    std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> found;
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) found.push_back(e.path());
      std::sort(found.begin(), found.end());
      inputs.insert(inputs.end(), found.begin(), found.end());
    } else if (std::filesystem::exists(p)) {
      inputs.push_back(p);
    } else {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 1;
    }
  }
  int n = 0;
  for (int round = 1; round <= rounds; ++round) {
    LLVMFuzzerTestOneInput(nullptr, 0);
    int replayed = 0;
    for (const std::filesystem::path& p : inputs) replayed += runFile(p);
    std::printf("round %d of %d: replayed %d inputs\n", round, rounds, replayed);
    std::fflush(stdout);
    n += replayed;
  }
  if (n == 0) {
    std::fprintf(stderr, "no input replayed\n");
    return 1;
  }
  return 0;
}
