// Writes the seeds a fuzzing run starts from that are too large to keep in the repository: the
// shapes that once made a reader's work grow faster than its input, at about 1 MiB.
//   fuzz_seeds <jump_list|list_file|dropbox_info|settings_values> <folder>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "tests/support/compound_file_builder.h"

namespace {

void Write(const std::string& folder, const char* name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

// Entries by the thousand made to start on one chain of 1,024 sectors that loops back at its
// end, each claiming 64 MB.
std::string LoopingJumpList() {
    std::vector<CompoundStream> streams = {{"large", std::string(1024 * 512, 'x')}};
    for (int i = 0; i < 1000; ++i) {
        streams.push_back({std::to_string(i), "y"});
    }
    BuiltCompoundFile built = BuildCompoundFile(streams);
    for (std::size_t i = 1; i < streams.size(); ++i) {
        Put32(built.bytes, built.entryAt[i] + 0x74, built.startOf[0]);
        Put32(built.bytes, built.entryAt[i] + 0x78, 64u << 20);
    }
    Put32(built.bytes, BuiltCompoundFile::FatEntryAt(built.startOf[0] + 1023), built.startOf[0]);
    return built.bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <target> <folder>\n");
        return 2;
    }
    const std::string target = argv[1];
    const std::string folder = argv[2];
    if (target == "jump_list") {
        Write(folder, "looping_shared_chain", LoopingJumpList());
    } else if (target == "list_file") {
        const std::string entry = ToggleHighBit(std::string_view("C:\\a|*|Hidden"));
        Write(folder, "lone_breaks", entry + std::string(400000, '\n') + entry);
        std::string joined;
        for (int i = 0; i < 40000; ++i) {
            joined += entry + "\r";
        }
        Write(folder, "entries_on_one_line", joined);
    } else if (target == "dropbox_info") {
        std::string json = "{";
        for (int i = 0; i < 20000; ++i) {
            json += "\"path\": \"C:\\\\a\\u00e9\", \"path\" \"path\":";
        }
        Write(folder, "many_paths", json);
    } else if (target == "settings_values") {
        std::string stored;
        for (int i = 0; i < 20000; ++i) {
            stored += "C:\\Sync\\Folder " + std::to_string(i) + "|";
        }
        Write(folder, "many_folders", stored);
    } else {
        std::fprintf(stderr, "fuzz_seeds: no target %s\n", target.c_str());
        return 2;
    }
    return 0;
}
