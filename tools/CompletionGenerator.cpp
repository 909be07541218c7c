// quelt-render-completion: writes quelt-render's bash completion from its option table, when the
// program is built; with --list, prints the table for the install's check.
//   quelt-render-completion TEMPLATE OUTPUT
//   quelt-render-completion --list

#include <cstdio>
#include <string>

#include "io/FileRead.h"
#include "io/FileWrite.h"
#include "tools/OptionCompletion.h"

int main(int argc, char* argv[])
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        const std::string listing = OptionTableListing();
        return std::fwrite(listing.data(), 1, listing.size(), stdout) == listing.size() ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: quelt-render-completion TEMPLATE OUTPUT | --list\n");
        return 1;
    }
    constexpr std::size_t kLargestTemplate = 1 << 20;
    std::string templateText;
    ReadError readError;
    if (!ReadFileStart(argv[1], kLargestTemplate, templateText, readError)) {
        std::fprintf(stderr, "quelt-render-completion: %s: %s\n", argv[1], ReadErrorReason(readError).c_str());
        return 1;
    }
    WriteError writeError;
    if (!WriteFileContents(argv[2], BashCompletion(templateText), writeError)) {
        std::fprintf(stderr, "quelt-render-completion: %s: %s\n", argv[2], WriteErrorReason(writeError).c_str());
        return 1;
    }
    return 0;
}
