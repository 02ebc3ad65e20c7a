// The fuzz targets' own main where libFuzzer is not there (GCC's sanitizer build): every seed first, then
// seeded random mutations of the seeds until the time or the run count is spent. It has no coverage
// feedback, so it finds less than libFuzzer in ./fuzz.sh, but it is built with the rest of the tree and
// replays the same inputs for the same seed, so a crash it finds is found again by the same command.
//   fuzz_NAME [-max_total_time=S] [-runs=N] [-seed=N] [-max_len=N] [other -flags, ignored] SEEDS...
// SEEDS are files or folders of files; the input that crashes is in ARTIFACT (-artifact_prefix=) + "last".
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

struct Options {
    double seconds = 5.0;
    long runs = -1;
    uint32_t seed = 1;
    size_t maxLength = 65536;
    std::string artifactPrefix;
    std::vector<std::filesystem::path> seeds;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* flag) -> const char* {
            const std::string prefix = std::string(flag) + "=";
            return argument.rfind(prefix, 0) == 0 ? argv[i] + prefix.size() : nullptr;
        };
        if (const char* seconds = value("-max_total_time")) {
            options.seconds = std::atof(seconds);
        } else if (const char* runs = value("-runs")) {
            options.runs = std::atol(runs);
        } else if (const char* seed = value("-seed")) {
            options.seed = static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
        } else if (const char* length = value("-max_len")) {
            options.maxLength = std::strtoul(length, nullptr, 10);
        } else if (const char* prefix = value("-artifact_prefix")) {
            options.artifactPrefix = prefix;
        } else if (argument.rfind('-', 0) != 0) {
            options.seeds.emplace_back(argument);
        }
    }
    return options;
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Bytes> ReadSeeds(const std::vector<std::filesystem::path>& places) {
    std::vector<Bytes> seeds;
    for (const std::filesystem::path& place : places) {
        if (std::filesystem::is_directory(place)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(place)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
            // Sorted, so the same seed mutates the same inputs on every file system.
            std::sort(files.begin(), files.end());
            for (const std::filesystem::path& file : files) {
                seeds.push_back(ReadFile(file));
            }
        } else if (std::filesystem::is_regular_file(place)) {
            seeds.push_back(ReadFile(place));
        }
    }
    return seeds;
}

// The edits that break files the way disks, networks and players do, and the values parsers trip on.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : random_(seed) {}

    Bytes Mutate(const std::vector<Bytes>& seeds, size_t maxLength) {
        Bytes input = seeds[Below(seeds.size())];
        const size_t edits = 1 + Below(8);
        for (size_t i = 0; i < edits; ++i) {
            Edit(input, seeds);
        }
        if (input.size() > maxLength) {
            input.resize(maxLength);
        }
        return input;
    }

private:
    size_t Below(size_t bound) { return bound == 0 ? 0 : static_cast<size_t>(random_() % bound); }

    void Edit(Bytes& input, const std::vector<Bytes>& seeds) {
        static const uint8_t Interesting[] = {0,   1,   0x7f, 0x80, 0xff, '"', '\\', '{', '}', '[', ']',
                                              ',', ':', '<',  '>',  '&',  '-', '.',  'e', '9', '\n'};
        const size_t at = Below(input.size() + 1);
        switch (Below(7)) {
        case 0: // a flipped bit
            if (!input.empty()) {
                input[Below(input.size())] ^= static_cast<uint8_t>(1u << Below(8));
            }
            break;
        case 1: // a byte a parser cares about
            if (!input.empty()) {
                input[Below(input.size())] = Interesting[Below(sizeof(Interesting))];
            }
            break;
        case 2: // cut short
            input.resize(at);
            break;
        case 3: { // a run removed
            const size_t length = Below(input.size() - std::min(at, input.size()) + 1);
            input.erase(input.begin() + static_cast<long>(at),
                        input.begin() + static_cast<long>(at + length));
            break;
        }
        case 4: // a byte inserted
            input.insert(input.begin() + static_cast<long>(at), Interesting[Below(sizeof(Interesting))]);
            break;
        case 5: { // a piece of the input repeated, as nesting and long lists come about
            if (input.empty()) {
                break;
            }
            const size_t from = Below(input.size());
            const size_t length = 1 + Below(std::min<size_t>(input.size() - from, 64));
            const Bytes piece(input.begin() + static_cast<long>(from),
                              input.begin() + static_cast<long>(from + length));
            for (size_t times = 1 + Below(16); times > 0; --times) {
                input.insert(input.begin() + static_cast<long>(std::min(at, input.size())), piece.begin(),
                             piece.end());
            }
            break;
        }
        default: { // a piece of another seed spliced in
            const Bytes& other = seeds[Below(seeds.size())];
            if (other.empty()) {
                break;
            }
            const size_t from = Below(other.size());
            const size_t length = 1 + Below(other.size() - from);
            input.insert(input.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                         other.begin() + static_cast<long>(from + length));
            break;
        }
        }
    }

    std::mt19937 random_;
};

// Kept on disk before each run: a sanitizer ends the process, and this is what it was given.
void KeepLastInput(const std::string& prefix, const Bytes& input) {
    if (prefix.empty()) {
        return;
    }
    std::ofstream out(prefix + "last", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    std::vector<Bytes> seeds = ReadSeeds(options.seeds);
    if (seeds.empty()) {
        std::cerr << "no seed inputs in the folders given\n";
        return 2;
    }
    for (const Bytes& seed : seeds) {
        KeepLastInput(options.artifactPrefix, seed);
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    }
    Mutator mutator(options.seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
    long runs = 0;
    while ((options.runs < 0 || runs < options.runs) && std::chrono::steady_clock::now() < end) {
        const Bytes input = mutator.Mutate(seeds, options.maxLength);
        KeepLastInput(options.artifactPrefix, input);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::cout << seeds.size() << " seeds and " << runs << " mutations of them (seed " << options.seed
              << ") ran clean\n";
    return 0;
}
