// The worst shapes each reader of outside input takes, at 1, 4 and 16 times a size: the time
// must grow no faster than the input (Google Benchmark fits the growth and prints it: "O(N)").

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "exposure/compound_file.h"
#include "exposure/exposure_check.h"
#include "exposure/exposure_lookout.h"
#include "platform/text_codec.h"
#include "tests/support/compound_file_builder.h"
#include "vault/list_file.h"

namespace {

// A jump list whose entries all start on one chain that loops back at its end (the chain's
// sectors and the entries grow together with `scale`).
std::string LoopingJumpList(int scale) {
    const int sectors = 256 * scale;
    std::vector<CompoundStream> streams = {
        {"large", std::string(static_cast<std::size_t>(sectors) * 512, 'x')}};
    for (int i = 0; i < 250 * scale; ++i) {
        streams.push_back({std::to_string(i), "y"});
    }
    BuiltCompoundFile built = BuildCompoundFile(streams);
    for (std::size_t i = 1; i < streams.size(); ++i) {
        Put32(built.bytes, built.entryAt[i] + 0x74, built.startOf[0]);
        Put32(built.bytes, built.entryAt[i] + 0x78, 64u << 20);
    }
    Put32(built.bytes,
          BuiltCompoundFile::FatEntryAt(built.startOf[0] + static_cast<std::uint32_t>(sectors) - 1),
          built.startOf[0]);
    return built.bytes;
}

void BM_JumpListLoopingSharedChain(benchmark::State& state) {
    const std::string file = LoopingJumpList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadCompoundStreams(file));
    }
    state.SetComplexityN(static_cast<int64_t>(file.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_JumpListLoopingSharedChain)->Arg(1)->Arg(4)->Arg(16)->Complexity();

void BM_ListFileLoneBreaks(benchmark::State& state) {
    const std::string entry = ToggleHighBit(std::string_view("C:\\a|*|Hidden"));
    const std::string file =
        entry + std::string(static_cast<std::size_t>(state.range(0)) * 100000, '\n') + entry;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseListBytes(file));
    }
    state.SetComplexityN(static_cast<int64_t>(file.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ListFileLoneBreaks)->Arg(1)->Arg(4)->Arg(16)->Complexity();

void BM_DropboxInfoManyPaths(benchmark::State& state) {
    std::string json = "{";
    for (int64_t i = 0; i < state.range(0) * 5000; ++i) {
        json += "\"path\": \"C:\\\\a\\u00e9\", \"path\" \"path\":";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(DropboxRootsFromInfo(json));
    }
    state.SetComplexityN(static_cast<int64_t>(json.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_DropboxInfoManyPaths)->Arg(1)->Arg(4)->Arg(16)->Complexity();

// The folders not asked about, as stored in the settings (one path a folder, each ended by a
// bar): read, then one folder asked about.
void BM_NotAskedAboutManyFolders(benchmark::State& state) {
    std::string stored;
    for (int64_t i = 0; i < state.range(0) * 5000; ++i) {
        stored += "C:\\Sync\\Folder " + std::to_string(i) + "|";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(NotAskedAbout(stored).Holds("C:\\Sync\\Folder 7"));
    }
    state.SetComplexityN(static_cast<int64_t>(stored.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stored.size()));
}
BENCHMARK(BM_NotAskedAboutManyFolders)->Arg(1)->Arg(4)->Arg(16)->Complexity();

}  // namespace
